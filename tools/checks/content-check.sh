#!/usr/bin/env bash
# The shipped content must load without a problem, and the check command must report a broken
# tree with exit status 1 and bad usage with 2.
set -euo pipefail
build="$1"
tool="$build/app/wightmoor-content/wightmoor-content"

"$tool" check content

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/units"
printf '{"type": "Template", "components": [{"type": "NoSuchComponent"}]}\n' >"$tmp/units/zombie.json"
set +e
out=$("$tool" check "$tmp" 2>/dev/null)
status=$?
set -e
expected='units/zombie.json: $.components[0].type: unknown component type "NoSuchComponent"'
if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
  echo "check of a broken tree: expected status 1 and '$expected', got $status and '$out'" >&2
  exit 1
fi
# A field the game never acts on is a warning that names the field; the check still passes.
warn=$(mktemp -d)
trap 'rm -rf "$tmp" "$warn"' EXIT
mkdir -p "$warn/templates"
printf '{"type": "Template", "components": [{"type": "CA_ModifyPlayerStats", "fields": {"Key": "k", "StartingLevel": 0, "MaxEssence": 50}}]}\n' >"$warn/templates/boon.json"
set +e
out=$("$tool" check "$warn" 2>/dev/null)
status=$?
set -e
expected='templates/boon.json: $.components[0].fields.MaxEssence: warning: CA_ModifyPlayerStats.MaxEssence has no effect: no part of the game applies this modifier; only GraveyardSize acts'
if [ "$status" -ne 0 ] || [ "$out" != "$expected" ]; then
  echo "check of a field without effect: expected status 0 and '$expected', got $status and '$out'" >&2
  exit 1
fi
for args in "" "frobnicate" "check a b" "check $tmp/missing"; do
  set +e
  # shellcheck disable=SC2086
  "$tool" $args >/dev/null 2>&1
  status=$?
  set -e
  if [ "$status" -ne 2 ]; then
    echo "wightmoor-content $args: expected status 2, got $status" >&2
    exit 1
  fi
done
echo "content check: ok"

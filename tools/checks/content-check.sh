#!/usr/bin/env bash
# The shipped content must load without a problem, and the check command must report a broken
# tree with exit status 1 and bad usage with 2.
set -euo pipefail
build="$1"
tool="$build/app/wightmoor-content/wightmoor-content"

"$tool" check content

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/units" "$tmp/scenes" "$tmp/empty"
printf '{"type": "Scene", "objects": []}\n' >"$tmp/scenes/game.json"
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
# A folder the game would refuse (nothing in it, so no scene to start in) is not clean.
set +e
out=$("$tool" check "$tmp/empty" 2>/dev/null)
status=$?
set -e
expected="$tmp/empty: \$: no content in the folder (no .json files)
scenes/game.json: \$: missing: the game starts in this scene"
if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
  echo "check of an empty folder: expected status 1 and '$expected', got $status and '$out'" >&2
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

#!/usr/bin/env bash
# The shipped content must load without a problem, and the check command must report a broken
# tree with exit status 1, a field that acts on nothing and content nothing uses with a warning
# (status 0) and bad usage with 2. The shipped content must not draw a warning either: a file
# nothing uses is art or data a player never sees.
set -euo pipefail
build="$1"
tool="$build/app/wightmoor-content/wightmoor-content"

set +e
shipped=$("$tool" check content)
status=$?
set -e
if [ "$status" -ne 0 ] || [ -n "$shipped" ]; then
  printf 'check of the shipped content: expected no problem and no warning, got:\n%s\n' "$shipped" >&2
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# expect_check WHAT FILE JSON STATUS OUTPUT: a folder holding the game's scene and one file of
# JSON, checked.
expect_check() {
  local what="$1" file="$2" json="$3" want_status="$4" want_out="$5"
  local dir="$tmp/$what"
  mkdir -p "$dir/$(dirname "$file")" "$dir/scenes"
  printf '{"type": "Scene", "objects": []}\n' >"$dir/scenes/game.json"
  printf '%s\n' "$json" >"$dir/$file"
  set +e
  out=$("$tool" check "$dir" 2>/dev/null)
  status=$?
  set -e
  if [ "$status" -ne "$want_status" ] || [ "$out" != "$want_out" ]; then
    echo "check of $what: expected status $want_status and '$want_out', got $status and '$out'" >&2
    exit 1
  fi
}

expect_check "a broken tree" units/zombie.json \
  '{"type": "Template", "components": [{"type": "NoSuchComponent"}]}' 1 \
  'units/zombie.json: $.components[0].type: unknown component type "NoSuchComponent"
units/zombie.json: $: warning: units/zombie is never used: nothing the game'"'"'s scenes reach names it'
expect_check "a field without effect" templates/boon.json \
  '{"type": "Template", "components": [{"type": "CA_ModifyPlayerStats", "fields": {"Key": "k", "StartingLevel": 0, "MaxEssence": 50}}]}' 0 \
  'templates/boon.json: $.components[0].fields.MaxEssence: warning: CA_ModifyPlayerStats.MaxEssence has no effect: no part of the game applies this modifier; only GraveyardSize acts
templates/boon.json: $: warning: templates/boon is never used: nothing the game'"'"'s scenes reach names it'

# Content nothing uses: the scene names a unit (by its picture's frame too), that unit's template
# names it back; a second unit and its template name only each other, so neither is used, and a
# sprite that nobody shows is unused as well.
dir="$tmp/unused"
mkdir -p "$dir/scenes" "$dir/units" "$dir/templates" "$dir/sprites"
printf '{"type": "Scene", "objects": [{"name": "Shown", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "sprites/used#0"}}]}, {"name": "Boss", "components": [{"type": "Unit", "fields": {"UnitData": "units/used"}}]}]}\n' >"$dir/scenes/game.json"
for u in used lonely; do
  printf '{"type": "SO_Unit", "Key": "%s", "UnitTemplate": "templates/%s"}\n' "$u" "$u" >"$dir/units/$u.json"
  printf '{"type": "Template", "components": [{"type": "Unit", "fields": {"UnitData": "units/%s"}}]}\n' "$u" >"$dir/templates/$u.json"
done
for s in used idle; do printf '{"type": "Sprite", "palette": {"k": "#000000"}, "rows": ["k"]}\n' >"$dir/sprites/$s.json"; done
set +e
out=$("$tool" check "$dir" 2>/dev/null)
status=$?
set -e
expected="sprites/idle.json: \$: warning: sprites/idle is never used: nothing the game's scenes reach names it
templates/lonely.json: \$: warning: templates/lonely is never used: nothing the game's scenes reach names it
units/lonely.json: \$: warning: units/lonely is never used: nothing the game's scenes reach names it"
if [ "$status" -ne 0 ] || [ "$out" != "$expected" ]; then
  echo "check of unused content: expected status 0 and '$expected', got $status and '$out'" >&2
  exit 1
fi

# A folder the game would refuse (nothing in it, so no scene to start in) is not clean.
mkdir -p "$tmp/empty"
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

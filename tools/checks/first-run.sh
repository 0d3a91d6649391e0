#!/usr/bin/env bash
# A new player's whole first run on the shipped content, tapped in by an input script
# (first-run.input): the intro, the guided first battle with every tutorial step done by hand,
# the boss beaten, the results and back to the title screen. Every step must find what it
# taps, the battle must be won within the script's frames, and the save must hold the first
# win.
set -euo pipefail
build="$1"
game="$build/app/wightmoor/wightmoor"
here="$(dirname "$0")"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

set +e
out=$("$game" --headless --input "$here/first-run.input" --data-dir "$tmp" 2>&1)
status=$?
set -e
fail() {
  echo "first run: $1" >&2
  echo "$out" >&2
  exit 1
}
[ "$status" -eq 0 ] || fail "the game exited with $status"
if grep -q "step skipped" <<<"$out"; then fail "a step found nothing to tap"; fi
grep -q "^game: TitleScreen" <<<"$out" || fail "the run did not end on the title screen"
grep -q '"WantedLevel": 1,' "$tmp/WightmoorSave" || fail "the save does not hold the first win: $(cat "$tmp/WightmoorSave")"
echo "first run: ok"

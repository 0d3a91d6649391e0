#!/usr/bin/env bash
# Bot battles of the shipped game under the sanitizers, a few seeds and every strategy: each must
# end with exit code 0 and without a sanitizer's report or a leak. Battles at the highest crisis
# are short (the champion falls in under a minute of battle time); one first battle is played
# to its win. Bounded to a few minutes on 2 cores. The argument is the build folder.
set -euo pipefail
build="${1:-build/sanitize}"
game="$build/app/wightmoor/wightmoor"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
runs=0
play() {  # name, save text (empty: a new player), then the game's options
  local name="$1" save="$2"
  shift 2
  mkdir -p "$work/$name"
  if [ -n "$save" ]; then printf '%s' "$save" >"$work/$name/WightmoorSave"; fi
  if ! "$game" --headless --autoplay --content content --data-dir "$work/$name" "$@" >"$work/$name.out" 2>"$work/$name.err"; then
    tail -40 "$work/$name.err" >&2
    echo "bot soak: FAILED: $name ($*) exited with an error" >&2
    exit 1
  fi
  if grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|engine invariant broken' "$work/$name.err"; then
    grep -E -A20 'ERROR: (Address|Leak)Sanitizer|runtime error:|engine invariant broken' "$work/$name.err" | head -60 >&2
    echo "bot soak: FAILED: $name ($*) has a sanitizer's report" >&2
    exit 1
  fi
  if ! grep -q '^battle 1: \(won\|lost\)' "$work/$name.out"; then
    cat "$work/$name.out" >&2
    echo "bot soak: FAILED: $name ($*) finished no battle" >&2
    exit 1
  fi
  runs=$((runs + 1))
}
hopeless='{"WantedLevel": 20, "CrisisLevel": 15, "CrisisLevelDefeated": 14}'
seed=11
for strategy in greedy level random; do
  for round in 1 2; do
    play "crisis-$strategy-$round" "$hopeless" --strategy "$strategy" --seed "$seed"
    seed=$((seed + 1))
  done
done
play first-battle "" --strategy level --seed 5
echo "bot soak: ok ($runs battles)"

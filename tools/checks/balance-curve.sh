#!/usr/bin/env bash
# A coarse guard on the difficulty curve: a few whole battles at the first wanted level and at
# the last, played headless by the simulator. The first must still be won nearly always (at
# least 80 %), the last must not turn easy (at most 60 %). The bounds catch a broken curve, not
# a tuned figure; content/BALANCE.md has the full measurement.
set -euo pipefail
build="$1"
sim="$build/app/wightmoor-sim/wightmoor-sim"
seeds=5
jobs=$(nproc 2>/dev/null || echo 2)

# win_percent LEVEL: the whole-number win rate of the battles of LEVEL, seeds 1 to $seeds.
win_percent() {
  local out wins battles status=0
  out=$("$sim" run --wanted "$1" --seeds "$seeds" --jobs "$jobs" --json 2>/dev/null) || status=$?
  if [ "$status" -ne 0 ]; then
    echo "balance check: the battles of wanted level $1 ended with status $status: $out" >&2
    exit 1
  fi
  wins=$(sed -n 's/.*"wins":\([0-9]*\).*/\1/p' <<<"$out")
  battles=$(sed -n 's/.*"battles":\([0-9]*\).*/\1/p' <<<"$out")
  if [ -z "$wins" ] || [ -z "$battles" ] || [ "$battles" -eq 0 ]; then
    echo "balance check: the battles of wanted level $1 gave no result: $out" >&2
    exit 1
  fi
  echo $((100 * wins / battles))
}

first=$(win_percent 1)
# A level beyond the last battle plays the last one.
top=$(win_percent 1000)
echo "win rate over $seeds battles: wanted level 1 $first %, the last wanted level $top %"
if [ "$first" -lt 80 ]; then
  echo "balance check: wanted level 1 is won $first % of the time, below 80 %" >&2
  exit 1
fi
if [ "$top" -gt 60 ]; then
  echo "balance check: the last wanted level is won $top % of the time, above 60 %" >&2
  exit 1
fi

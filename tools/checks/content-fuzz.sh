#!/usr/bin/env bash
# Fuzzes the JSON reader and the content loader for a bounded time with libFuzzer, when clang is
# here (tools/deps.sh installs it). Seeds come from fuzz/corpus; new finds stay in a scratch copy.
# CONTENT_FUZZ_SECONDS sets the time (default 30).
set -euo pipefail
cxx=""
for c in clang++-14 clang++; do
  if command -v "$c" >/dev/null 2>&1; then cxx="$c"; break; fi
done
if [ -z "$cxx" ]; then
  echo "content fuzz: skipped (no clang)"
  exit 0
fi
if [ ! -f build/fuzz/build.ninja ]; then
  cmake --preset fuzz -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
fi
cmake --build build/fuzz --target content_fuzz -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp fuzz/corpus/* "$work/"
mkdir -p fuzz-artifacts
build/fuzz/fuzz/content_fuzz "$work" -max_total_time="${CONTENT_FUZZ_SECONDS:-30}" -max_len=8192 \
  -artifact_prefix=fuzz-artifacts/ 2>"$work/log" || {
  tail -60 "$work/log" >&2
  echo "content fuzz: FAILED (the crashing input is in fuzz-artifacts/)" >&2
  exit 1
}
echo "content fuzz: ok ($(grep -o 'Done [0-9]* runs' "$work/log" | grep -o '[0-9]*' || echo '?') runs)"

#!/usr/bin/env bash
# Runs every benchmark program of the build, one after the other, on one core.
set -euo pipefail
dir=$1
export QT_QPA_PLATFORM=offscreen
shopt -s nullglob
status=0
for b in "$dir"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  taskset -c 0 "$b" --benchmark_counters_tabular=true || status=1
done
exit $status

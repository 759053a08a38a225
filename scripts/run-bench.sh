#!/usr/bin/env bash
# Runs every benchmark program of the build, one after the other, on one core,
# in a private session (see private-session.sh): the whole-process start-up
# needs a credential store for its silent login.
set -euo pipefail
dir=$(cd "$1" && pwd)
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
exec bash "$root/scripts/private-session.sh" bash -c '
  shopt -s nullglob
  status=0
  for b in "$1"/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    taskset -c 0 "$b" --benchmark_counters_tabular=true || status=1
  done
  exit $status
' run-bench "$dir"

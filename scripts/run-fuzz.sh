#!/usr/bin/env bash
# Runs each fuzzer for a bounded time over its seed corpus.
set -euo pipefail
dir=$1
secs=${FUZZ_SECONDS:-60}
shopt -s nullglob
for f in "$dir"/fuzz/fuzz_*; do
  [ -f "$f" ] && [ -x "$f" ] || continue
  name=$(basename "$f"); name=${name#fuzz_}
  corpus=tests/fuzz/corpus/$name
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "== $name for ${secs}s"
  "$f" -max_total_time="$secs" -timeout=5 -rss_limit_mb=2048 "$work"
  rm -rf "$work"
done

#!/usr/bin/env bash
# Runs each fuzzer for a bounded time (FUZZ_SECONDS, 60 by default) over its
# seed corpus, one after the other: the whole run takes that many seconds per
# fuzzer. It runs in a private session (see private-session.sh), so that a
# login a fuzzer reads goes to a throw-away Secret Service, never the user's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${ORVALEN_SECRET_SERVICE:-}" ]; then
  exec bash "$root/scripts/private-session.sh" bash "$root/scripts/run-fuzz.sh" "$(cd "$1" && pwd)"
fi
dir=$1
secs=${FUZZ_SECONDS:-60}
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
shopt -s nullglob
fuzzers=()
for f in "$dir"/fuzz/fuzz_*; do [ -f "$f" ] && [ -x "$f" ] && fuzzers+=("$f"); done
echo "${#fuzzers[@]} fuzzers for ${secs}s each: $(( ${#fuzzers[@]} * secs ))s in all"
for f in "${fuzzers[@]}"; do
  name=$(basename "$f"); name=${name#fuzz_}
  corpus=$root/tests/fuzz/corpus/$name
  work=$(mktemp -d)
  [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "== $name for ${secs}s"
  "$f" -max_total_time="$secs" -timeout=5 -rss_limit_mb=2048 "$work"
  rm -rf "$work"
done

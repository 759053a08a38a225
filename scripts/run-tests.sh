#!/usr/bin/env bash
# Runs the whole suite through CTest in a private session (see
# private-session.sh): a throw-away HOME and a fresh Secret Service.
set -euo pipefail
build=$(cd "$1" && pwd)
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ORVALEN_SOURCE_DIR="$root"
jobs=${CTEST_JOBS:-$(nproc)}
exec bash "$root/scripts/private-session.sh" ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"

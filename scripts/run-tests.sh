#!/usr/bin/env bash
# Runs the whole suite through CTest inside a private D-Bus session with a
# fresh, unlocked Secret Service, in a throw-away HOME so that nothing of the
# user's own keyring or data folder is touched.
set -euo pipefail
build=$(cd "$1" && pwd)
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
run=$(mktemp -d /tmp/orvalen-test.XXXXXX)
trap 'rm -rf "$run"' EXIT
mkdir -p "$run/home" "$run/runtime"
chmod 700 "$run/runtime"
export HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime"
export XDG_DATA_HOME="$run/home/.local/share" XDG_CONFIG_HOME="$run/home/.config"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ORVALEN_SOURCE_DIR="$root"
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
jobs=${CTEST_JOBS:-$(nproc)}
exec dbus-run-session -- bash -c '
  set -euo pipefail
  printf "orvalen-test" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
  # Wait until the Secret Service owns its bus name (asking the name itself
  # would auto-start a second, locked daemon).
  for i in $(seq 1 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done
  export ORVALEN_SECRET_SERVICE=1
  build=$1 jobs=$2; shift 2
  ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
' run-tests "$build" "$jobs" "$@"

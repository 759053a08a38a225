#!/usr/bin/env bash
# Runs a command in a throw-away HOME, on the offscreen platform, inside a
# private D-Bus session with a fresh, unlocked Secret Service, so that nothing
# of the user's own keyring or data folder is touched. The command sees
# ORVALEN_SECRET_SERVICE=1 once the service is up.
set -euo pipefail
run=$(mktemp -d /tmp/orvalen-session.XXXXXX)
trap 'rm -rf "$run"' EXIT
mkdir -p "$run/home" "$run/runtime"
chmod 700 "$run/runtime"
export HOME="$run/home" XDG_RUNTIME_DIR="$run/runtime"
export XDG_DATA_HOME="$run/home/.local/share" XDG_CONFIG_HOME="$run/home/.config"
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
dbus-run-session -- bash -c '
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
  "$@"
' private-session "$@"

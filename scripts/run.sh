#!/usr/bin/env bash
# Starts the built program; says how to run it when there is no display.
set -euo pipefail
bin=$1
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the program needs a desktop session." >&2
  echo "To run it on a virtual display:" >&2
  echo "  xvfb-run -a $bin" >&2
  exit 1
fi
exec "$bin"

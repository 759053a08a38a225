#!/usr/bin/env bash
# Starts the built program many times, each from a home of its own, and tells
# how every start ended: from a fresh home (nothing there yet) and from a
# filled one (a database with events, a remembered login without a password).
# Each start quits by itself once its main window has painted, or once it
# waits at a window for a person (the login, a message that says why), as
# ORVALEN_EXIT_AFTER_FIRST_PAINT has it; it is stopped after a time-out
# otherwise.
# Runs in a private session (see private-session.sh) on the offscreen platform.
#
#   bash scripts/start-trials.sh [BUILD_DIR] [STARTS] [TIMEOUT_SECONDS] [BUSY_LOOPS]
#
# BUILD_DIR defaults to build/release, STARTS to 200 of each kind, the time-out
# to 60 s a start; BUSY_LOOPS (default 0) adds that many busy processes for as
# long as the trials run, as load beside whatever else the machine runs.
# A start that reached no window keeps its output under the folder named at
# the end.
# Needs sqlite3 (the test packages) to fill the database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
starts=${2:-200}
limit=${3:-60}
loops=${4:-0}
bin=$build/bin/orvalen
template=$build/share/orvalen/IniFiles/Data.orvalendb
[ -x "$bin" ] || { echo "no program at $bin: build the target orvalen first" >&2; exit 2; }
[ -f "$template" ] || { echo "no template database at $template" >&2; exit 2; }
command -v sqlite3 > /dev/null || { echo "sqlite3 is needed to fill the database" >&2; exit 2; }

# The trials run inside a private session, with its Secret Service: the
# filled home's silent login reads the remembered password from it.
if [ -z "${ORVALEN_SECRET_SERVICE:-}" ]; then
  exec bash "$root/scripts/private-session.sh" bash "$0" "$build" "$starts" "$limit" "$loops"
fi

# An office monitor's screen, as the tests have it.
platform="offscreen:configfile=$root/tests/support/offscreen-screen.json"
keep=$(mktemp -d /tmp/orvalen-start-trials.XXXXXX)
work=$(mktemp -d)
busy=()
stop_load() { for p in "${busy[@]}"; do kill "$p" 2> /dev/null || true; done; }
trap 'stop_load; rm -rf "$work"' EXIT
# Bounded in time whatever happens to this script.
for ((i = 0; i < loops; i++)); do
  timeout 3600 sh -c 'while :; do :; done' &
  busy+=($!)
done

# The filled home: the template with 2,000 events of the super user around
# today, and a silent login.
filled=$work/filled
data="$filled/.local/share/Orvalen Data/IniFiles"
mkdir -p "$data"
cp "$template" "$data/Data.orvalendb"
sqlite3 "$data/Data.orvalendb" "
  WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
  INSERT INTO EV01_EVENTI (EV01_ID_AN02, EV01_TITOLO, EV01_DATAINI, EV01_ORAINI, EV01_DATAFIN, EV01_ORAFIN,
                           EV01_COLORE, EV01_DESCRIZIONE)
  SELECT 1, 'Event ' || i, date('now', '-180 days', (i % 365) || ' days') || ' 09:00:00', '09:00',
         date('now', '-180 days', (i % 365) || ' days') || ' 10:00:00', '10:00', '&c3366CC', 'Notes ' || i
  FROM n;"
printf 'SUPER\n\n0\n' > "$data/Login.ini"

run_kind() {
  local kind=$1 n rc home out=$work/out err=$work/err painted=0 silent=0 line at
  local -A status=() waiting=()
  for ((n = 1; n <= starts; n++)); do
    home=$work/home
    rm -rf "$home"
    mkdir -p "$home"
    if [ "$kind" = filled ]; then cp -a "$filled/." "$home/"; fi
    set +e
    env HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
      XDG_CACHE_HOME="$home/.cache" ORVALEN_EXIT_AFTER_FIRST_PAINT=1 QT_QPA_PLATFORM="$platform" \
      timeout -k 5 "$limit" "$bin" < /dev/null > "$out" 2> "$err"
    rc=$?
    set -e
    status[$rc]=$((${status[$rc]:-0} + 1))
    at=$(grep -m1 '^waiting at ' "$out" || true)
    if grep -qx painted "$out"; then
      painted=$((painted + 1))
    elif [ -n "$at" ]; then
      waiting[$at]=$((${waiting[$at]:-0} + 1))
    else
      if [ ! -s "$out" ] && [ ! -s "$err" ]; then silent=$((silent + 1)); fi
      mkdir -p "$keep/$kind-$n"
      cp "$out" "$keep/$kind-$n/stdout"
      cp "$err" "$keep/$kind-$n/stderr"
      echo "$rc" > "$keep/$kind-$n/status"
    fi
  done
  line="$kind home: $starts starts, $painted painted the main window, $silent ended with no output"
  for rc in $(printf '%s\n' "${!status[@]}" | sort -n); do
    case $rc in
      124) line+=", timed out after $limit s: ${status[$rc]}" ;;
      137) line+=", killed after the time-out: ${status[$rc]}" ;;
      *) line+=", exit status $rc: ${status[$rc]}" ;;
    esac
  done
  echo "$line"
  for at in "${!waiting[@]}"; do echo "  ${waiting[$at]} stopped $at"; done
}

echo "load at the start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
run_kind fresh
run_kind filled
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ -n "$(ls -A "$keep")" ]; then
  echo "the starts that reached no window kept their output in $keep"
else
  rmdir "$keep"
fi

#!/usr/bin/env bash
# End-to-end: the real viewer under Xvfb leaves no log-in in the semaphore files when it is told
# to stop by a hang-up (the user logs out) or when its display goes away (the X server dies and
# Qt ends the process with exit()).
# Usage: e2e_display_loss.sh STAMKIJKER KORVELGEN
set -euo pipefail
viewer=$1
korvelgen=$2

work=$(mktemp -d)
xvfb_pid=""
viewer_pid=""
cleanup() {
  [ -n "$viewer_pid" ] && kill -9 "$viewer_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The viewer reads its family and settings from its own folder.
cp "$viewer" "$work/stamkijker"
"$korvelgen" sample "$work" > /dev/null
# Qt and its font libraries keep some memory until exit; leaks are not this test's subject.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
unset QT_QPA_PLATFORM

semaphores() { find "$work" -maxdepth 1 -name '*.@S@' | sort; }

# Starts Xvfb on a free display and the viewer on it; returns once the main window shows (the
# family is open and logged in by then).
start() {
  rm -f "$work/display"
  mkfifo "$work/display"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5> "$work/display" \
    > "$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local display
  read -r -t 30 display < "$work/display"
  export DISPLAY=":$display"
  "$work/stamkijker" > "$work/viewer.log" 2>&1 &
  viewer_pid=$!
  xdotool search --sync --onlyvisible --name "Genealogie van de Familie Korvel" > /dev/null
  if [ -z "$(semaphores)" ]; then
    echo "the viewer made no semaphore file: nothing to log out of" >&2
    exit 1
  fi
}

# Waits for the viewer to end, then checks that every log-in was undone.
check_logged_out() {
  local what=$1 status=0
  wait "$viewer_pid" || status=$?
  viewer_pid=""
  local left
  left=$(semaphores)
  if [ -n "$left" ]; then
    echo "$what: the viewer (status $status) left its log-in in:" >&2
    echo "$left" >&2
    cat "$work/viewer.log" >&2
    exit 1
  fi
  echo "e2e: $what: the viewer ended with status $status and logged out"
}

start
kill -HUP "$viewer_pid"
check_logged_out "hang-up"
kill "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

start
kill -9 "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
check_logged_out "display lost"

#!/usr/bin/env bash
# End-to-end run of the real viewer: starts `stamkijker` under Xvfb next to a copy of the sample
# family, walks it with navigation keys sent by xdotool, ends it with Ctrl+X and checks the
# person it saved against the person the command-line companion reaches with the same steps.
# Usage: e2e_viewer.sh STAMKIJKER STAMKIJKER_CLI KORVELGEN
set -euo pipefail
viewer=$1
cli=$2
korvelgen=$3

work=$(mktemp -d)
xvfb_pid=""
viewer_pid=""
cleanup() {
  [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The viewer reads its family and settings from its own folder.
cp "$viewer" "$work/stamkijker"
"$korvelgen" sample "$work" > /dev/null

# A free display number: Xvfb writes the one it took to the descriptor given, once it is ready.
mkfifo "$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5> "$work/display" \
  > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display < "$work/display"
export DISPLAY=":$display"
unset QT_QPA_PLATFORM
# Qt and its font libraries keep some memory until exit; leaks are not this test's subject.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"

"$work/stamkijker" > "$work/viewer.log" 2>&1 &
viewer_pid=$!
window=$(xdotool search --sync --onlyvisible --name "Genealogie van de Familie Korvel" | head -n1)
xdotool windowfocus --sync "$window"

# Person 1, then: oldest child (Down), next brother or sister (Right), father (Up), next record
# (Page Down).
steps=(Kind VolgendeBroerZus Vader Volgende)
for key in Down Right Up Next; do
  xdotool key --window "$window" "$key"
done
# The viewer ends on the key press: its window may be gone before xdotool sends the releases.
# Whether it ended, and how, is checked below.
xdotool key --window "$window" ctrl+x 2>/dev/null || true

status=0
wait "$viewer_pid" || status=$?
viewer_pid=""
if [ "$status" -ne 0 ]; then
  echo "the viewer ended with $status" >&2
  cat "$work/viewer.log" >&2
  exit 1
fi

expected=$("$cli" subject "$work" 1 "${steps[@]}" | tail -n1 |
  sed -E 's/.*"Refno":([0-9-]+).*/\1/')
saved=$(sed -n 's/^Persoon_Refno=//p' "$work/Stamkijker.ini")
if [ "$saved" != "$expected" ]; then
  echo "saved person $saved, expected $expected" >&2
  cat "$work/Stamkijker.ini" >&2
  exit 1
fi
echo "e2e: the viewer walked to person $saved and saved it"

#!/usr/bin/env bash
# The start-up probe ends like the program: no log-in is left in the family's semaphore files.
# Usage: probe_logs_out.sh VIEWER_START_PROBE KORVELGEN
set -euo pipefail
probe=$1
korvelgen=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$korvelgen" sample "$work" > /dev/null
# Qt and its font libraries keep some memory until exit; leaks are not this test's subject.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
QT_QPA_PLATFORM=offscreen "$probe" "$work"
left=$(find "$work" -maxdepth 1 -name '*.@S@')
if [ -n "$left" ]; then
  echo "log-ins left behind:" $left >&2
  exit 1
fi

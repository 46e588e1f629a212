#!/usr/bin/env bash
# Started with no display, the repair utility says so in one line and ends
# with status 1, instead of aborting.
set -uo pipefail
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: status $status: $output" >&2; exit 1; }
[ "$output" = "ProjectKelmor: no display to show the window on (DISPLAY is not set)." ] ||
  { echo "FAIL: said: $output" >&2; exit 1; }
echo "PASS"

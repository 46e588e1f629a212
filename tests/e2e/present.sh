#!/usr/bin/env bash
# Frames between ticks paced by the display's vertical blank through the X
# server's Present extension, on a private 1920 x 1080 X server (Xvfb offers
# Present with a refresh of 60 a second), the game on a busy level with fire
# held and busy loops on every core.
#   present.sh PROGRAM FRAME-TIMES-TOOL SCENARIO
# Scenarios:
#   predicted-none          predicted motion, unscaled: the window shows far
#                           more than 20 frames a second, and they reach it as
#                           pixmaps shown at the vertical blank
#   smooth-fit              smooth motion scaled to fit on a server that
#                           draws in software: as many frames, each drawn
#                           after a vertical blank the server told of
#   smooth-fit-aside        the same where scaled frames go as pixmaps of
#                           their own (VANTOR_SCALED_ASIDE=1, as on a server
#                           that draws with a GPU): each shown at the
#                           vertical blank, and a paused frame's pixels as
#                           the frames drawn at once show them
#   smooth-without-present  smooth in fit where Present is not to be used
#                           (VANTOR_NO_PRESENT=1): as many frames, none of them
#                           paced by Present
#   tick                    tick mode keeps its one frame a tick, copied at once
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
frame_times=$2
scenario=$3
export XVFB_SCREEN=1920x1080
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=busy-load.sh
. "$here/busy-load.sh"

case $scenario in
smooth-fit) motion=smooth scale=fit; export VANTOR_SCALED_ASIDE=0 ;;
smooth-fit-aside) motion=smooth scale=fit; export VANTOR_SCALED_ASIDE=1 ;;
predicted-none) motion=predicted scale=none ;;
smooth-without-present) motion=smooth scale=fit; export VANTOR_NO_PRESENT=1 ;;
tick) motion=tick scale=fit ;;
*) fail "no scenario $scenario" ;;
esac
# The start picture's middle on the title in each way of scaling.
case $scale in
none) start_at="233 487" ;;
fit) start_at="568 685" ;;
esac

work=$(mktemp -d)
on_exit 'rm -rf "$work"'
mkdir "$work/Levels" "$work/User"
awk -f "$here/../figures/busy-level.awk" >"$work/Levels/LevVTR1.lvl"
printf '1\r\n10' >"$work/User/Userdata.usd"

start_xvfb
on_exit stop_busy_load
start_program ProjectVantor "$work" "$program" --mute --scale="$scale" --motion="$motion"
focus Form2
# shellcheck disable=SC2086
click_at $start_at
wait_until_gone Form2
focus Form1
game=$(wait_for_window Form1) || fail "no game window"
start_busy_load
xdotool keydown space
on_exit 'xdotool keyup space 2>/dev/null'
seconds=5
line=$("$frame_times" "$game" "$seconds") || fail "frame_times could not watch the game window"
echo "$scale $motion: $line"
counts='^([0-9.]+) frames/s;.*; ([0-9.]+)/s presented, ([0-9.]+)/s paced$'
[[ $line =~ $counts ]] || fail "frame_times wrote no counts: $line"
shown=${BASH_REMATCH[1]} presented=${BASH_REMATCH[2]} paced=${BASH_REMATCH[3]}
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }
case $scenario in
predicted-none)
  ! below "$shown" 30 || fail "only $shown frames a second shown in $motion"
  ! below "$presented" 30 || fail "only $presented frames a second shown at the vertical blank, of $shown"
  ;;
smooth-fit)
  ! below "$shown" 30 || fail "only $shown frames a second shown in $motion"
  ! below "$paced" 30 || fail "only $paced frames a second paced by the vertical blank, of $shown"
  [ "$presented" = 0.0 ] || fail "$presented scaled frames a second went as pixmaps on a server that draws in software"
  ;;
smooth-fit-aside)
  ! below "$shown" 30 || fail "only $shown frames a second shown in $motion"
  ! below "$presented" 30 || fail "only $presented scaled frames a second shown at the vertical blank, of $shown"
  [ "$paced" = 0.0 ] || fail "$paced scaled frames a second drawn at once though they were to go as pixmaps"
  ;;
smooth-without-present)
  ! below "$shown" 30 || fail "only $shown frames a second shown in $motion without Present"
  [ "$presented $paced" = "0.0 0.0" ] || fail "$presented and $paced frames a second went through Present though it was not to be used"
  ;;
tick)
  below "$shown" 22 || fail "$shown frames a second in tick mode, more than one a tick"
  ! below "$shown" 10 || fail "only $shown frames a second in tick mode"
  [ "$presented $paced" = "0.0 0.0" ] || fail "$presented and $paced frames a second went through Present in tick mode"
  ;;
esac
if [ "$scenario" = smooth-fit-aside ]; then
  # Paused, the window keeps the last frame the server showed from its pixmap;
  # exposed all over, it is drawn again at once from the shared memory.
  xdotool keyup space key p
  sleep 1
  screenshot "$work/shown.png"
  xrefresh
  sleep 1
  screenshot "$work/drawn-again.png"
  differ=$(compare -metric AE "$work/shown.png" "$work/drawn-again.png" null: 2>&1) || true
  [ "$differ" = 0 ] || fail "$differ pixels of the paused frame shown from its pixmap differ from the same frame drawn at once"
fi
stop_busy_load || true
kill -0 "$APP_PID" || fail "the game ended while it played"

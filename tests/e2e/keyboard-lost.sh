#!/usr/bin/env bash
# End-to-end tests of the game losing the keyboard to another program's
# window under a window manager, with busy loops on every core: a key held in
# the game and let go in the other window, or while another program has
# grabbed the keyboard for a moment, is let go in the game too.
#   keyboard-lost.sh PROGRAM SCENARIO [KEYBOARD-GRAB]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
# shellcheck source=screens.sh
. "$here/screens.sh"
# shellcheck source=busy-load.sh
. "$here/busy-load.sh"

program=$1
scenario=$2
grabber=${3:-}

TITLE_WINDOW=Form2
GAME_WINDOW=Form1
OTHER_WINDOW=other-program

work=$(mktemp -d)
on_exit 'rm -rf "$work"'
mkdir "$work/Levels" "$work/User"
# One enemy parked at the bottom right: the level never ends and nothing is hit.
printf '%s\r\n' 1200 600 100 0 0 0 0 0 0 -1 >"$work/Levels/LevVTR1.lvl"
printf '1\r\n10\r\n' >"$work/User/Userdata.usd"
shot=$work/screen.png
# The player's settings file: none but for the scenarios that need one.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/vantor"
case $scenario in
pause-when-inactive) printf '[game]\npause-when-inactive=true\n' >"$XDG_CONFIG_HOME/vantor/vantor.conf" ;;
esac

E2E_WM=${E2E_WM:-openbox}
start_xvfb
on_exit stop_busy_load

# The other program: a small window in the bottom-right corner, away from
# the ship and its row of shots.
start_program xmessage "$work" xmessage -name "$OTHER_WINDOW" -title "$OTHER_WINDOW" -geometry 300x80-0-0 "another program"
other=$(wait_for_window "$OTHER_WINDOW") || fail "no window of another program"

start_program ProjectVantor "$work" "$program"
focus "$TITLE_WINDOW"
click_at 233 487
wait_until_gone "$TITLE_WINDOW"
game=$(wait_for_window "$GAME_WINDOW") || fail "no game window"
focus_window "$game"
wait_for_screen frame_shown

# ship_top FILE: the top row of the ship's hull in its start column.
ship_top() {
  convert "$1" -crop 100x700+30+0 +repage -colorspace Gray -threshold 25% -scale '1x700!' \
    -depth 8 txt:- | awk -F'[,:() ]+' 'NR > 1 && !found && $3 + 0 > 40 { found = 1; print $2 }'
}

play_area_still() { ! play_area_changes 1; }

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# hold_then_switch KEY: holds KEY in the game for a while, gives the keyboard
# to the other program and lets KEY go there. Sets HELD_MS to the time from
# the press until the other window had the keyboard.
hold_then_switch() {
  local pressed
  pressed=$(now_ms)
  xdotool keydown "$1"
  sleep 0.6
  xdotool windowactivate --sync "$other"
  wait_until "$E2E_WAIT" e2e_focus_is "$other" || fail "the other program does not take the keyboard"
  HELD_MS=$(($(now_ms) - pressed))
  xdotool keyup "$1"
}

# grab_while_held KEY [--repeat-held]: holds KEY in the game until the server
# repeats it; another program then grabs the keyboard for 20 ms, as a
# screenshot key does, and KEY is let go while it has it. Qt tells the game
# nothing of a grab that short: only the server's focus events do.
grab_while_held() {
  [ -n "$grabber" ] || fail "no program to grab the keyboard with"
  xdotool keydown "$1"
  # Past the server's auto-repeat delay of 660 ms.
  sleep 1
  "$grabber" ${2:+"$2"} 20 >"$work/grab.out" || fail "the other program could not grab the keyboard"
  grep -qx ungrabbed "$work/grab.out" || fail "the other program did not give the keyboard back"
}

# ship_stands_still: the ship stood still once its key was let go, and keeps
# standing. Sets STOPPED and LATER to where it stood, LATER a second after.
ship_stands_still() {
  # The game may learn of the release a little after the server sent it.
  sleep 0.5
  screenshot "$shot"
  STOPPED=$(ship_top "$shot")
  sleep 1
  screenshot "$shot"
  LATER=$(ship_top "$shot")
  echo "ship from $from to $STOPPED, then $LATER"
  [ -n "$STOPPED" ] || fail "no ship in its start column once Down was let go"
  [ "$LATER" = "$STOPPED" ] || fail "the ship runs on after its key was let go elsewhere: $STOPPED, then $LATER"
  [ $((STOPPED - from)) -ge 10 ] || fail "Down held did not move the ship"
}

# down_steers_again: once the game has the keyboard again, Down moves the ship on from LATER.
down_steers_again() {
  local again
  xdotool keydown Down
  sleep 0.5
  xdotool keyup Down
  sleep 0.3
  screenshot "$shot"
  again=$(ship_top "$shot")
  [ "$again" -gt "$LATER" ] || fail "Down no longer moves the ship once the game has the keyboard again"
}

back_to_the_game() {
  xdotool windowactivate --sync "$game" 2>/dev/null || true
  focus_window "$game"
}

case $scenario in
hold-down)
  start_busy_load
  screenshot "$shot"
  from=$(ship_top "$shot")
  [ -n "$from" ] || fail "no ship in its start column"
  hold_then_switch Down
  ship_stands_still
  echo "Down held ${HELD_MS} ms"
  # 10 px a tick of 50 ms while the key was down, and one tick more at most.
  [ $((STOPPED - from)) -le $((HELD_MS / 5 + 10)) ] ||
    fail "the ship moved $((STOPPED - from)) px in the $HELD_MS ms the key was held"
  back_to_the_game
  down_steers_again
  ;;

hold-space)
  start_busy_load
  hold_then_switch space
  # The lasers fired before the switch fly off the screen within 1.5 s
  # (40 px a tick); repeat fire would keep adding new ones near the ship.
  sleep 2.5
  screenshot "$shot"
  lasers=$(laser_starts "$shot" | tr '\n' ' ')
  [ -z "$lasers" ] || fail "repeat fire goes on after the keyboard went elsewhere: lasers at $lasers"
  ;;

# Another program grabs the keyboard while Down is held and the key is let go
# during the grab: its release goes to the other program. With
# grab-after-repeat the game reads one more repeat of Down together with the
# loss of the keyboard.
grab | grab-after-repeat)
  start_busy_load
  screenshot "$shot"
  from=$(ship_top "$shot")
  [ -n "$from" ] || fail "no ship in its start column"
  if [ "$scenario" = grab ]; then
    grab_while_held Down
  else
    grab_while_held Down --repeat-held
  fi
  ship_stands_still
  e2e_focus_is "$game" || fail "the game did not get the keyboard back after the grab"
  down_steers_again
  ;;

pause-when-inactive)
  start_busy_load
  wait_until "$E2E_WAIT" frame_running || fail "the game does not run"
  xdotool windowactivate --sync "$other"
  wait_until "$E2E_WAIT" e2e_focus_is "$other" || fail "the other program does not take the keyboard"
  # The game may learn of the switch a little after the server made it.
  sleep 0.5
  play_area_still || fail "the game goes on while another program has the keyboard"
  back_to_the_game
  play_area_still || fail "the game goes on by itself once it has the keyboard again"
  xdotool key p
  wait_until "$E2E_WAIT" frame_running || fail "the pause key does not resume the game"

  # The game's own box does not pause it: a level that ends at once, then a
  # number the next level's file does not hold, read after Enter.
  printf '%s\r\n' -90 600 100 0 -20 0 0 0 0 -1 >"$work/Levels/LevVTR1.lvl"
  printf '%s\r\n' 1200 600 1x0 0 0 0 0 0 0 -1 >"$work/Levels/LevVTR2.lvl"
  xdotool key Escape
  focus "$TITLE_WINDOW"
  start_picture
  focus_window "$game"
  # The level-end picture stops the frames until Enter.
  wait_until "$E2E_WAIT" play_area_still || fail "the first level does not end"
  xdotool key Return
  expect_box_up Projectvantor
  close_box_to Projectvantor "$game"
  wait_until "$E2E_WAIT" frame_running || fail "the game does not run after its own box"
  ;;

*)
  fail "no scenario $scenario"
  ;;
esac

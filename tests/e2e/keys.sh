#!/usr/bin/env bash
# End-to-end tests of the keyboard on a private X server, with busy loops on
# every core: held keys, Shift with Alt, other keyboard layouts, and keys
# bound in the settings file or chosen in the settings window.
#   keys.sh PROGRAM SCENARIO [SETTINGS_WINDOW]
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
settings_window=${3:-}

# Every lookup of the program's windows goes through these names.
TITLE_WINDOW=Form2
GAME_WINDOW=Form1

work=$(mktemp -d)
on_exit 'rm -rf "$work"'
mkdir "$work/Levels" "$work/User"
# One enemy parked at the bottom right: the level never ends and nothing is hit.
printf '%s\r\n' 1200 600 100 0 0 0 0 0 0 -1 >"$work/Levels/LevVTR1.lvl"
shot=$work/screen.png
# The player's settings file binds other keys in some scenarios.
export XDG_CONFIG_HOME=$work/config
mkdir -p "$XDG_CONFIG_HOME/vantor"
case $scenario in
hold-x-as-laser) printf '[keys]\nlaser=x\n' ;;
hold-d-as-right) printf '[keys]\nright=d\n' ;;
torpedo-ctrl) printf '[keys]\ntorpedo=Control_L\n' ;;
# As the settings window wrote it while the Russian layout was active.
up-written-in-ru) printf '[keys]\nup=Cyrillic_tse\n' ;;
# The window in English, driven by its English mnemonics whatever the layout.
up-chosen-in-ru | up-chosen-in-ru-us) printf '[game]\nlanguage=en\n' ;;
*) : ;;
esac >"$XDG_CONFIG_HOME/vantor/vantor.conf"

start_xvfb
on_exit stop_busy_load


# Starts the game from the title at level 1 of 10 and waits for its first frames.
start_playing() {
  # Ends in a line break, which the game does not write: a save shows.
  printf '1\r\n10\r\n' >"$work/User/Userdata.usd"
  start_program ProjectVantor "$work" "$program"
  focus "$TITLE_WINDOW"
  click_at 233 487
  wait_until_gone "$TITLE_WINDOW"
  focus "$GAME_WINDOW"
  WHY="no frame with the full health bar"
  wait_for_screen frame_shown
}

# The server must really auto-repeat a key that xdotool holds down, or the
# held-key checks would prove nothing: counts the presses a test window gets,
# then gives the keyboard back to the game.
expect_auto_repeat() {
  xset r on
  local game_pid=$APP_PID presses
  start_program xev "$work" xev -geometry 100x100+0+0 -event keyboard
  focus "Event Tester"
  xdotool keydown space
  sleep 1.2
  xdotool keyup space
  sleep 0.2
  stop_program "$APP_PID" || true
  APP_PID=$game_pid
  presses=$(grep -c '^KeyPress' "$E2E_LOGS/xev.log" || true)
  [ "$presses" -ge 5 ] || fail "the X server does not auto-repeat a held key ($presses presses)"
  focus "$GAME_WINDOW"
}


# hull_right FILE: the rightmost column of the ship's hull at its start height.
hull_right() {
  convert "$1" -crop 1100x25+0+237 +repage -colorspace Gray -threshold 25% -scale '1100x1!' \
    -depth 8 txt:- | awk -F'[,:() ]+' 'NR > 1 && $3 + 0 > 128 { right = $1 } END { print right + 0 }'
}

pause() { xdotool key p; }

# hull_at TOP: the ship's hull lies across the rows from TOP on (25 of them).
hull_at() {
  [ "$(convert "$shot" -crop 1100x25+0+"$1" +repage -colorspace Gray -threshold 25% -scale '1100x1!' \
    -depth 8 txt:- | awk -F'[,:() ]+' 'NR > 1 && $3 + 0 > 128 { n++ } END { print n + 0 }')" -ge 20 ]
}

# The ship at the top edge, and no longer at its start height.
ship_at_top() {
  screenshot "$shot"
  hull_at 37 && ! hull_at 237
}

# expect_up_key LAYOUTS KEYSYM PAUSE_KEYSYM: with the X keyboard set to LAYOUTS
# (the first active), the key that writes KEYSYM, held, takes the ship from
# its start to the top; the arrows no longer do. The level is restarted first
# (PAUSE_KEYSYM pauses; Enter restarts it), so the ship starts at its start height.
expect_up_key() {
  setxkbmap -layout "$1"
  xdotool key "$3"
  restart_level
  wait_until "$E2E_WAIT" frame_running || fail "$1: play does not go on after Enter"
  xdotool keydown Up
  sleep 1.5
  xdotool keyup Up
  screenshot "$shot"
  hull_at 237 || fail "$1: the Up arrow still moves the ship up"
  xdotool keydown "$2"
  sleep 1.5
  xdotool keyup "$2"
  wait_for_screen ship_at_top || fail "$1: $2 held for 1.5 s does not take the ship up"
}

# choose_up_in_the_settings_window LAYOUTS KEYSYM: the settings window, its
# Up button pressed, takes the key that writes KEYSYM with the X keyboard set
# to LAYOUTS (the first active), and saves.
choose_up_in_the_settings_window() {
  start_program vantor-settings "$work" "$settings_window"
  focus "Vantor settings"
  xdotool key alt+u
  setxkbmap -layout "$1"
  xdotool key "$2"
  setxkbmap -layout us
  xdotool key Return
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "vantor-settings ended with status $EXIT_STATUS"
}

# The progress file holds level 1 of 10 as the game writes it.
progress_saved() {
  printf '1\r\n10' | cmp -s - "$work/User/Userdata.usd"
}

# restart_level: Enter in a pause restarts the level, with a full shot pool
# and six torpedoes, and saves it.
restart_level() {
  printf '1\r\n10\r\n' >"$work/User/Userdata.usd"
  xdotool key Return
  wait_until "$E2E_WAIT" progress_saved || fail "Enter in a pause does not restart the level"
}

# expect_pause_key KEYSYM: the key that writes KEYSYM pauses play and resumes
# it. A still screen would prove nothing on a busy machine, so the pause shows
# by Enter, which restarts and saves the level only while play is stopped.
expect_pause_key() {
  printf '1\r\n10\r\n' >"$work/User/Userdata.usd"
  xdotool key "$1" key Return
  wait_until "$E2E_WAIT" progress_saved || fail "the $1 key does not pause: Enter saves nothing"
  # Paused and resumed: the frame tick runs again.
  xdotool key "$1" key "$1"
  wait_until "$E2E_WAIT" frame_running || fail "the $1 key does not resume"
}

# hold_laser KEY: held, the laser's key fires one laser every 200 px of flight.
hold_laser() {
  start_busy_load
  start_playing
  expect_auto_repeat
  # A try can fail without any fault of the keys: a starved frame timer that
  # skips a tick shortens one gap by 40 px. Three tries, one must be clean.
  local failures=() try lasers gaps clean gap
  for try in 1 2 3; do
    # Paused with the key still down, the picture keeps the lasers as they flew.
    xdotool keydown "$1"
    sleep 1.6
    pause
    xdotool keyup "$1"
    sleep 0.5
    screenshot "$shot"
    lasers=$(laser_starts "$shot" | tr '\n' ' ')
    gaps=$(laser_gaps "$shot")
    echo "try $try: lasers at $lasers"
    clean=$([ "$(wc -w <<<"$gaps")" -ge 3 ] && echo yes || echo no)
    for gap in $gaps; do
      [ "$gap" -ge 120 ] && [ "$gap" -le 280 ] || clean=no
    done
    [ "$clean" = yes ] && return 0
    failures+=("try $try: lasers at $lasers")
    restart_level
  done
  fail "held $1 does not give one laser every 200 px: ${failures[*]}"
}

# hold_right KEY: held for 3 s, the key for right moves the ship 10 px a tick.
hold_right() {
  start_busy_load
  start_playing
  expect_auto_repeat
  local from to
  from=$(hull_right "$shot")
  xdotool keydown "$1"
  sleep 3
  pause
  xdotool keyup "$1"
  sleep 0.5
  screenshot "$shot"
  to=$(hull_right "$shot")
  echo "the ship moved $((to - from)) px"
  [ $((to - from)) -ge 540 ] || fail "the ship moved $((to - from)) px in 3 s with $1 held, not 600"
}

# torpedoes_after KEY WHAT: KEY pressed once in play; the gauge keeps WHAT cells.
torpedoes_after() {
  local cells
  xdotool key "$1"
  sleep 1.5
  pause
  sleep 0.3
  screenshot "$shot"
  cells=$(torpedo_cells "$shot")
  [ "$cells" = "$2" ] || fail "after $1: $cells torpedo cells, not $2"
  pause
}

case $scenario in
hold-space) hold_laser space ;;
hold-x-as-laser) hold_laser x ;;
hold-right) hold_right Right ;;
hold-d-as-right) hold_right d ;;

torpedo-ctrl)
  start_busy_load
  start_playing
  # Ctrl fires one torpedo; Alt, the default torpedo key, is free then.
  torpedoes_after Control_L 5
  torpedoes_after Alt_L 5
  ;;

shift-alt)
  start_busy_load
  start_playing
  # Alt pressed and released with Shift down, either key first.
  for order in "shift alt" "alt shift"; do
    read -r first second <<<"$order"
    xdotool keydown "$first" keydown "$second" keyup alt keyup shift
    # Stuck repeat fire would place a laser every 250 ms meanwhile.
    sleep 1.5
    pause
    sleep 0.3
    screenshot "$shot"
    cells=$(torpedo_cells "$shot")
    [ "$cells" = 5 ] || fail "$first, then $second: $cells torpedo cells, not 5"
    lasers=$(laser_starts "$shot" | tr '\n' ' ')
    [ -z "$lasers" ] || fail "$first, then $second: repeat fire goes on (lasers at $lasers)"
    restart_level
  done
  ;;

layout-ru)
  start_busy_load
  start_playing
  expect_pause_key p
  # The layout changes while the game runs.
  setxkbmap ru
  expect_pause_key Cyrillic_ze
  ;;

layout-us-ru)
  start_busy_load
  start_playing
  expect_pause_key p
  setxkbmap -layout us,ru -option grp:caps_toggle
  # Caps Lock makes the Russian group the active one.
  xdotool key ISO_Next_Group
  expect_pause_key Cyrillic_ze
  ;;

up-written-in-ru)
  start_busy_load
  start_playing
  expect_up_key us w p
  expect_up_key ru Cyrillic_tse Cyrillic_ze
  ;;

# W chosen for Up in the settings window, once with the Russian layout
# alone, once as the active one of two: the window writes its Latin letter,
# and the key is Up in either layout.
up-chosen-in-ru | up-chosen-in-ru-us)
  start_busy_load
  layouts=ru
  [ "$scenario" = up-chosen-in-ru ] || layouts=ru,us
  choose_up_in_the_settings_window "$layouts" Cyrillic_tse
  grep -qx 'up=w' "$XDG_CONFIG_HOME/vantor/vantor.conf" ||
    fail "the window did not write up=w: $(cat "$XDG_CONFIG_HOME/vantor/vantor.conf")"
  start_playing
  expect_up_key "$layouts" Cyrillic_tse Cyrillic_ze
  expect_up_key us w p
  ;;

*)
  fail "no scenario $scenario"
  ;;
esac
echo "ok: $scenario"

#!/usr/bin/env bash
# End-to-end tests of vantor-settings on a private X server, driven with the
# keyboard alone.
#   settings_window.sh SETTINGS GAME ASSETS SCENARIO
# Scenarios:
#   save          the display mode, the torpedo key and the music changed and
#                 saved: the file holds them and nothing else new, keeps its other lines,
#                 and the game starts in that display mode and fires a torpedo
#                 with the new key
#   hand-edit     the language set by hand in the file while the window is
#                 open: the window's save keeps it, though it shows another
#   conflict      a key given to two actions: Enter saves nothing until the
#                 default keys are restored, which leaves the file as it was
#   read-only     a settings file without write permission in a folder that
#                 cannot be written: the box says why, the file is unchanged
#   not-a-folder  a file where the settings folder belongs: the same
#   language      no language in the file: the window is Russian, as the
#                 game; language=en: it is English
# Every scenario but the last drives the English window by its mnemonics.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
settings=$1
game=$2
assets=$3
scenario=$4
# shellcheck source=../e2e/xvfb.sh
. "$here/../e2e/xvfb.sh"
# shellcheck source=../e2e/screens.sh
. "$here/../e2e/screens.sh"

work=$(mktemp -d)
on_exit 'chmod -R u+w "$work"; rm -rf "$work"'
export XDG_CONFIG_HOME=$work/config
folder=$XDG_CONFIG_HOME/vantor
file=$folder/vantor.conf
log=$E2E_LOGS/vantor-settings.log
mkdir -p "$folder"
printf '; my own\n[display]\nscale=none\nbrightness=3\n\n[game]\nlanguage=en\n\n[later]\nx=1\n' >"$file"

start_xvfb
if [ "$scenario" != language ]; then
  start_program vantor-settings "$work" "$settings"
  focus "Vantor settings"
fi

# Alt+Y goes to the display mode, Down makes it integer; Alt+T waits for the
# torpedo's key, Control_L is it; Alt+K turns the music off and on, Tab goes
# to its volume, End makes it 100, Alt+K turns the music off; Enter saves.
# A mnemonic clicks its box a moment after the key, and a second press
# within that moment makes one click of the two: each waits for the last.
change_and_save() {
  xdotool key alt+y Down alt+t Control_L alt+k
  sleep 1
  xdotool key alt+k
  sleep 1
  xdotool key Tab End alt+k
  sleep 1
  xdotool key Return
}

# listing: every path under the work folder with its bytes' checksum.
listing() {
  (cd "$work" && find . -print0 | sort -z | xargs -0 -I{} sh -c 'printf "%s " "{}"; [ -f "{}" ] && md5sum <"{}" || echo' )
}

e2e_saved_by_return() {
  xdotool key Return
  wait_until 2 e2e_ended "$APP_PID"
}

has_line() {
  grep -qxF -- "$1" "$file" || fail "the saved file has no line '$1': $(cat "$file")"
}

e2e_said() {
  grep -qF -- "$1" "$log"
}

# The dialog stays after a refused save; its box names the reason (also on
# standard error, which the test reads) and Enter closes it; Escape closes
# the dialog. Nothing under the work folder changed.
expect_refused() {
  local before reason=$1 dialog box
  before=$(listing)
  dialog=$(wait_for_window "Vantor settings") || fail "no settings window"
  change_and_save
  box=$(wait_for_window "Settings not saved") || fail "no box told of the refused save"
  wait_until "$E2E_WAIT" e2e_focus_is "$box" || fail "the box does not have the keyboard"
  wait_until "$E2E_WAIT" e2e_said "could not be saved to $file: $reason" ||
    fail "no reason '$reason' was given: $(cat "$log")"
  wait_until "$E2E_WAIT" e2e_box_closed_by_return "Settings not saved" || fail "Enter does not close the box"
  # Without a window manager nobody hands the keyboard back to the dialog.
  focus_window "$dialog"
  xdotool key Escape
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "vantor-settings ended with status $EXIT_STATUS"
  [ "$(listing)" = "$before" ] || fail "a refused save changed files: $(diff <(echo "$before") <(listing))"
}

e2e_settings_window() {
  xdotool search --onlyvisible --classname vantor-settings 2>/dev/null | head -n 1 | grep .
}

# expect_title TITLE: vantor-settings, started, shows a window of that title
# (its UTF-8 name as the window manager reads it); Escape closes it.
expect_title() {
  local id name
  start_program vantor-settings "$work" "$settings"
  id=$(wait_until "$E2E_WAIT" e2e_settings_window) || fail "no settings window"
  name=$(xprop -id "$id" _NET_WM_NAME)
  [ "$name" = "_NET_WM_NAME(UTF8_STRING) = \"$1\"" ] || fail "the window is not named '$1': $name"
  focus_window "$id"
  xdotool key Escape
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "vantor-settings ended with status $EXIT_STATUS"
}

# The title's background at its place in integer mode on 1920 x 1080: whole
# scale 1, centred at (448, 156). Sets WHY.
title_centred() {
  local error
  screenshot "$work/shot.png"
  convert "$work/shot.png" -crop 1024x416+448+156 +repage "$work/shown.png"
  convert "$assets/title-background.jpg" -crop 1024x416+0+0 +repage "$work/picture.png"
  error=$(compare -metric RMSE "$work/shown.png" "$work/picture.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  WHY="the title background at (448, 156) differs from its picture by $error (RMSE)"
  awk -v e="$error" 'BEGIN { exit !(e != "" && e < 0.08) }'
}

# torpedoes_left COUNT: the game's gauge shows COUNT torpedoes.
torpedoes_left() {
  screenshot "$work/shot.png"
  [ "$(torpedo_cells "$work/shot.png" 310 140)" = "$1" ]
}

case $scenario in
save)
  change_and_save
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "vantor-settings ended with status $EXIT_STATUS"
  for line in "; my own" "[display]" "scale=integer" "brightness=3" "[later]" "x=1" "[keys]" "torpedo=Control_L" \
    "[sound]" "music=false" "music-volume=100"; do
    has_line "$line"
  done
  # Only what the player changed is written.
  ! grep -qE '^(laser|screen|volume)=' "$file" || fail "the save wrote settings nobody changed: $(cat "$file")"
  for key in scale language; do
    [ "$(grep -c "^$key=" "$file")" -eq 1 ] || fail "$key is in the file more than once: $(cat "$file")"
  done
  [ -z "$(find "$folder" -name '.*')" ] || fail "the save left files behind: $(ls -a "$folder")"
  # The game reads the file without a word and shows its title scaled.
  mkdir "$work/Levels" "$work/User"
  # One enemy parked at the bottom right: the level never ends and nothing is hit.
  printf '%s\r\n' 1200 600 100 0 0 0 0 0 0 -1 >"$work/Levels/LevVTR1.lvl"
  printf '1\r\n10' >"$work/User/Userdata.usd"
  start_program ProjectVantor "$work" "$game"
  wait_for_screen title_centred
  ! grep -q "vantor.conf" "$E2E_LOGS/ProjectVantor.log" || fail "the game complained: $(cat "$E2E_LOGS/ProjectVantor.log")"
  # Played, Ctrl fires one of the six torpedoes. The frame lies at (310, 140).
  focus Form2
  click_at $((448 + 233)) $((156 + 487))
  focus Form1
  wait_for_screen torpedoes_left 6
  xdotool key Control_L
  wait_for_screen torpedoes_left 5
  sleep 1
  torpedoes_left 5 || fail "one press of Ctrl fired more than one torpedo"
  ;;
hand-edit)
  sed -i 's/^language=en$/language=ru/' "$file"
  change_and_save
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "vantor-settings ended with status $EXIT_STATUS"
  for line in "scale=integer" "torpedo=Control_L" "[game]" "language=ru" "brightness=3"; do
    has_line "$line"
  done
  ;;
conflict)
  # Space, the laser's key, for the torpedo too: Enter cannot save. Alt+F
  # restores the default keys, a moment after the key (a mnemonic clicks its
  # button so): Enter is pressed again until it saves.
  before=$(cat "$file")
  xdotool key alt+t space Return alt+f
  wait_until "$E2E_WAIT" e2e_saved_by_return || fail "Enter does not save once the default keys are back"
  wait_for_exit
  [ "$(cat "$file")" = "$before" ] || fail "a save with nothing changed changed the file: $(cat "$file")"
  ;;
replays-off)
  # The replays' check box has no mnemonic: Alt+W twice leaves the pause box
  # as it was, with the focus on it (a mnemonic clicks its box a moment after
  # the key); Tab goes on to the replays' box, on by default, and Space clears
  # it; then Enter saves.
  xdotool key alt+w
  sleep 1
  xdotool key alt+w
  sleep 1
  xdotool key Tab space
  sleep 1
  xdotool key Return
  wait_for_exit
  [ "$EXIT_STATUS" -eq 0 ] || fail "vantor-settings ended with status $EXIT_STATUS"
  has_line "replays=false"
  ! grep -q "pause-when-inactive" "$file" || fail "the pause box was changed too: $(cat "$file")"
  ;;
read-only)
  chmod a-w "$file" "$folder"
  expect_refused "File access denied"
  ;;
not-a-folder)
  rm -r "$folder"
  echo "not a folder" >"$folder"
  expect_refused "Its folder $folder cannot be made"
  ;;
language)
  sed -i '/^language=/d' "$file"
  expect_title "Настройки Vantor"
  printf '[game]\nlanguage=en\n' >>"$file"
  expect_title "Vantor settings"
  ;;
*)
  fail "no scenario $scenario"
  ;;
esac
echo ok

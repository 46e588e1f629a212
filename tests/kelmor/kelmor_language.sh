#!/usr/bin/env bash
# The real repair utility speaks the language of the game's settings file: its
# button's caption is the one the English option gives, not the Russian one.
source "$(dirname "$0")/kelmor_e2e.sh"

mkdir "$WORK/User"
export XDG_CONFIG_HOME=$AUX/config
mkdir -p "$XDG_CONFIG_HOME/vantor"

# e2e_button_painted FILE: the button, caption and all, once its caption is painted.
e2e_button_painted() {
  local x y
  read -r x y < <(client_origin)
  screenshot "$AUX/window.png"
  convert "$AUX/window.png" -crop "${BUTTON_WIDTH}x${BUTTON_HEIGHT}+$((x + BUTTON_LEFT))+$((y + BUTTON_TOP))" +repage "$1"
  [ "$(convert "$1" -colorspace gray -threshold 30% -negate -format '%[fx:mean > 0.02]' info:)" = 1 ]
}

# button_with SETTINGS OPTION...: the utility started with that settings file
# and those options; leaves its button in $AUX/button-$RUN.png.
RUN=0
button_with() {
  RUN=$((RUN + 1))
  printf '%b' "$1" >"$XDG_CONFIG_HOME/vantor/vantor.conf"
  shift
  start_program ProjectKelmor "$WORK" "$KELMOR" "$@"
  KELMOR_WINDOW=$(wait_for_window "$MAIN_WINDOW") || fail "the window $MAIN_WINDOW did not appear"
  wait_until "$E2E_WAIT" e2e_button_painted "$AUX/button-$RUN.png" || fail "no caption on the button"
  stop_program "$APP_PID" || true
  wait_until_gone "$MAIN_WINDOW"
}

differing() {
  compare -metric AE "$1" "$2" null: 2>&1 || true
}

button_with '' --language=en
button_with '[game]\nlanguage=en\n'
button_with ''
english=$(differing "$AUX/button-1.png" "$AUX/button-2.png")
russian=$(differing "$AUX/button-3.png" "$AUX/button-2.png")
echo "the caption from the file differs from the English one in $english pixels, from the Russian one in $russian"
[ "${english%% *}" = 0 ] || fail "the caption from the file is not the English one"
[ "${russian%% *}" -gt 100 ] || fail "the English and the Russian captions look alike"
echo "PASS"

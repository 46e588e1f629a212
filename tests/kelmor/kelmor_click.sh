#!/usr/bin/env bash
# The real repair utility: its window as it appears, and a click on its button
# that writes level 1 of 10, once and again.
source "$(dirname "$0")/kelmor_e2e.sh"

mkdir "$WORK/User"
start_kelmor

# Where it was designed, at its designed outer size, frame included where a
# window manager draws one.
outer_geometry() {
  local x y width height left right top bottom
  read -r x y width height < <(xwininfo -id "$KELMOR_WINDOW" | awk '/Absolute upper-left X|Absolute upper-left Y|Width|Height/ { printf "%s ", $NF } END { print "" }')
  read -r left right top bottom < <(frame_extents "$KELMOR_WINDOW")
  geometry="$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
  [ "$geometry" = "204 230 696 480" ]
}
wait_until "$E2E_WAIT" outer_geometry || fail "window at x y width height $geometry"
names=$(xprop -id "$KELMOR_WINDOW" WM_NAME WM_CLASS | tr '\n' ' ')
[ "$names" = 'WM_NAME(STRING) = "Kelmor" WM_CLASS(STRING) = "vantor-repair", "Kelmor" ' ] || fail "window names: $names"

# The window is painted: button-face grey, with the caption on the button.
# The caption's extent is that of its dark pixels; the threshold keeps the
# focus frame of the focused button out of them.
read -r client_x client_y < <(client_origin)
window_painted() {
  screenshot "$AUX/window.png"
  WHY="the window is not button-face grey"
  [ "$(pixel_at "$AUX/window.png" $((client_x + 10)) $((client_y + 10)))" = "240,240,240" ] || return 1
  extent=$(convert "$AUX/window.png" -crop "${BUTTON_WIDTH}x${BUTTON_HEIGHT}+$((client_x + BUTTON_LEFT))+$((client_y + BUTTON_TOP))" +repage \
    -colorspace gray -threshold 30% -negate -trim -format '%w %h %X %Y' info:)
  read -r width height left top <<<"$extent"
  WHY="no caption on the button"
  [ "$width" -gt 1 ] && [ "$height" -gt 1 ]
}
wait_for_screen window_painted

# The caption is drawn whole: its dark pixels span most of the button and stay
# clear of the button's edges, where a cut caption would run into them.
left=${left#+} top=${top#+}
echo "caption: ${width}x${height} at $left,$top in the button"
[ "$width" -ge 400 ] || fail "the caption is only $width pixels wide"
[ "$left" -ge 3 ] && [ $((left + width)) -le $((BUTTON_WIDTH - 3)) ] || fail "the caption touches the button's sides"
[ "$top" -ge 2 ] && [ $((top + height)) -le $((BUTTON_HEIGHT - 2)) ] || fail "the caption touches the button's top or bottom"

click_button
expect_bytes "$WORK/User/Userdata.usd" 310d0a3130
expect_no_box
expect_running

# A longer file of the game's is cut to the same five bytes by the next click.
printf '4\r\n10\r\nmore\r\n' >"$WORK/User/Userdata.usd"
click_button
expect_bytes "$WORK/User/Userdata.usd" 310d0a3130
expect_no_box
expect_running
# The button has the keyboard from the start: Space presses it, and so does Enter.
for key in space Return; do
  printf 'x' >"$WORK/User/Userdata.usd"
  focus_window "$KELMOR_WINDOW"
  xdotool key "$key"
  expect_bytes "$WORK/User/Userdata.usd" 310d0a3130
done
expect_no_box

[ "$(ls -A "$WORK")" = "User" ] && [ "$(ls -A "$WORK/User")" = "Userdata.usd" ] || fail "other files were created"
echo "PASS"

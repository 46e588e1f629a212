#!/usr/bin/env bash
# The real repair utility under a file-size limit of three bytes, below the
# five it writes: it starts and paints its window, and its button shows the
# error box, leaving the old progress byte for byte with nothing beside it.
source "$(dirname "$0")/kelmor_e2e.sh"

mkdir "$WORK/User"
printf '7\r\n3' >"$WORK/User/Userdata.usd"
# Only the utility runs under the limit, and with the limit's signal at its
# default whatever this test inherited; screenshots and tools run without it.
start_program ProjectKelmor "$WORK" env --default-signal=XFSZ prlimit --fsize=3 "$KELMOR"
KELMOR_WINDOW=$(wait_for_window "$MAIN_WINDOW") || fail "the window $MAIN_WINDOW did not appear"

read -r client_x client_y < <(client_origin)
window_painted() {
  screenshot "$AUX/window.png"
  WHY="the window is not button-face grey"
  [ "$(pixel_at "$AUX/window.png" $((client_x + 10)) $((client_y + 10)))" = "240,240,240" ]
}
wait_for_screen window_painted

click_button
expect_box "under the limit"
expect_bytes "$WORK/User/Userdata.usd" 370d0a33
[ "$(ls -A "$WORK")" = User ] || fail "beside the User folder: $(ls -A "$WORK")"
[ "$(ls -A "$WORK/User")" = Userdata.usd ] || fail "beside the progress file: $(ls -A "$WORK/User")"
close_box
expect_running
echo "PASS"

#!/usr/bin/env bash
# The real repair utility when the save fails: each failure shows the error
# box titled "Projectkelmor", changes nothing, and the window stays open for
# the next click, which repairs the file once the cause is gone.
source "$(dirname "$0")/kelmor_e2e.sh"

start_kelmor

# No User folder: nothing is created.
click_button
expect_box "without a User folder"
[ -z "$(ls -A "$WORK")" ] || fail "created: $(ls -A "$WORK")"
expect_running
close_box
expect_running

# A read-only progress file is left as it is, although we run as root.
mkdir "$WORK/User"
printf '7\r\n3' >"$WORK/User/Userdata.usd"
chmod 444 "$WORK/User/Userdata.usd"
click_button
expect_box "for a read-only file"
expect_bytes "$WORK/User/Userdata.usd" 370d0a33
close_box
chmod 644 "$WORK/User/Userdata.usd"

# The game holding the file open for reading.
start_reader
click_button
expect_box "while the game holds the file"
expect_bytes "$WORK/User/Userdata.usd" 370d0a33
close_box
stop_reader
[ "$READER_SAID" = "level 7 of 3" ] || fail "the game did not read the file as it was"

# The program went on: now the click repairs the file.
click_button
expect_bytes "$WORK/User/Userdata.usd" 310d0a3130
expect_no_box
expect_running
echo "PASS"

# shellcheck shell=bash
# Sourced by every end-to-end test script (with no arguments of its own, so
# that it sees the script's). Gives:
#   - a process group of its own for the test: its X server, window manager
#     and programs stop however the test ends, killed by ctest included;
#   - a time limit that ends the test with a screenshot and its logs;
#   - a private X server of 1920 x 1080 (start_xvfb);
#   - programs started with a log of their own (start_program);
#   - waits that look again until something has happened, for a bounded
#     time (wait_until and the wait_for_* helpers), never a fixed pause;
#   - fail: prints the programs' logs and keeps a screenshot of the moment.
#
# Environment (set by the test registration, see e2e_test in CMake):
#   E2E_TIME_LIMIT  seconds the scenario may run before it is stopped (80)
#   E2E_ARTIFACTS   folder for the failure screenshots (a new one in /tmp)
#   E2E_WAIT        seconds any single wait may take (30)
#   XVFB_SCREEN     the private X server's screen size (1920x1080)

# --- The test's own process group -------------------------------------------

# stop_group ID: TERM to every process of the group, KILL to what is left
# after 5 s.
e2e_stop_group() {
  kill -TERM -- "-$1" 2>/dev/null || return 0
  local deadline=$((EPOCHSECONDS + 5))
  while kill -0 -- "-$1" 2>/dev/null; do
    [ "$EPOCHSECONDS" -lt "$deadline" ] || { kill -KILL -- "-$1" 2>/dev/null; return 0; }
    sleep 0.05
  done
}

# e2e_watch GROUP LIMIT: runs outside the test's process tree, reading a pipe
# that only the watching shell writes to. The pipe closing without "done"
# means that shell died (ctest kills a test that overruns its time-out with
# SIGKILL, which no trap sees): the group is stopped then. After LIMIT seconds
# the scenario is sent TERM, so that it fails with its screenshot and logs,
# and what still runs 10 s later is stopped.
e2e_watch() {
  local said="" status=0
  trap '' INT HUP
  read -r -t "$2" said || status=$?
  if [ "$status" -gt 128 ]; then
    kill -TERM "$1" 2>/dev/null
    status=0
    read -r -t 10 said || status=$?
  fi
  [ "$status" -eq 0 ] && [ "$said" = "done" ] && return 0
  e2e_stop_group "$1"
}

# Runs the calling script again as the leader of a new session and watches it.
e2e_run_in_own_group() {
  local group status=0 lifeline
  E2E_IN_GROUP=1 setsid bash "$0" "$@" &
  group=$!
  # The watcher is started in the background of a process substitution that
  # ends at once, so that it no longer belongs to this shell's tree.
  exec {lifeline}> >(exec 3<&0; (e2e_watch "$group" "${E2E_TIME_LIMIT:-80}" <&3 >/dev/null 2>&1 &))
  trap 'e2e_stop_group "$group"; exit 143' TERM INT HUP
  trap '' PIPE
  wait "$group" || status=$?
  e2e_stop_group "$group"
  { echo "done" >&"$lifeline"; } 2>/dev/null || true
  exit "$status"
}

if [ -z "${E2E_IN_GROUP:-}" ]; then
  e2e_run_in_own_group "$@"
fi

# --- Clean-up, logs and failure reports ------------------------------------

E2E_WAIT=${E2E_WAIT:-30}
E2E_ON_EXIT=()
E2E_LOGS=$(mktemp -d)

# on_exit COMMAND: runs COMMAND (a string, evaluated) when the test ends,
# the last registered first. Scripts use it instead of a trap on EXIT.
on_exit() {
  E2E_ON_EXIT+=("$1")
}

e2e_exit() {
  local status=$? i
  set +e
  for ((i = ${#E2E_ON_EXIT[@]} - 1; i >= 0; i--)); do
    eval "${E2E_ON_EXIT[$i]}"
  done
  rm -rf "$E2E_LOGS"
  exit "$status"
}
trap e2e_exit EXIT
trap 'fail "stopped after the time limit of ${E2E_TIME_LIMIT:-80} s"' TERM

# fail MESSAGE: reports the failure with every program's log and a screenshot
# of the screen as it is now, then ends the test.
fail() {
  trap - TERM
  echo "FAIL: $*" >&2
  local log shot
  for log in "$E2E_LOGS"/*.log; do
    [ -s "$log" ] || continue
    echo "---- log of $(basename "$log" .log)" >&2
    tail -n 200 "$log" >&2
  done
  if [ -n "${DISPLAY:-}" ] && [ -n "${XVFB_PID:-}" ]; then
    mkdir -p "${E2E_ARTIFACTS:=$(mktemp -d /tmp/e2e-failure.XXXXXX)}"
    shot=$E2E_ARTIFACTS/$(basename "$0" .sh)-$(date +%Y%m%d-%H%M%S)-$$.png
    if import -window root "$shot" 2>/dev/null; then
      echo "---- screenshot at the failure: $shot" >&2
    else
      echo "---- no screenshot could be taken" >&2
    fi
  fi
  exit 1
}

# --- Bounded waits -----------------------------------------------------------

# wait_until SECONDS COMMAND...: runs COMMAND until it succeeds, looking again
# every 0.1 s; gives up after SECONDS. Succeeds at once when it already holds.
wait_until() {
  local deadline=$((EPOCHSECONDS + $1))
  shift
  until "$@"; do
    [ "$EPOCHSECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# --- The X server ------------------------------------------------------------

# start_xvfb: a private X server; DISPLAY points at it until the test ends.
start_xvfb() {
  local fifo number=""
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # XVFB_ARGS: more options, such as "-extension MIT-SHM" for a server without shared memory.
  # shellcheck disable=SC2086
  # -noreset: by default the server resets whenever its last client leaves,
  # and a client connecting meanwhile is refused; a test's short-lived
  # clients (xdotool, xprop) would make that happen at random moments.
  Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1920x1080}x24" -nolisten tcp -noreset ${XVFB_ARGS:-} 3>"$fifo" >"$E2E_LOGS/Xvfb.out" 2>&1 &
  XVFB_PID=$!
  on_exit stop_xvfb
  # The server writes its display number once it accepts clients.
  read -r -t "$E2E_WAIT" number <"$fifo" || true
  rm -f "$fifo"
  [ -n "$number" ] || { cat "$E2E_LOGS/Xvfb.out" >&2; XVFB_PID=; fail "Xvfb did not start within $E2E_WAIT s"; }
  export DISPLAY=":$number"
  # A desktop's DPI setting, as a high-density screen would have it.
  [ -z "${E2E_XFT_DPI:-}" ] || echo "Xft.dpi: $E2E_XFT_DPI" | xrdb -merge
  case ${E2E_WM:-none} in
  none) ;;
  openbox) start_openbox ;;
  *) fail "no window manager $E2E_WM" ;;
  esac
}

e2e_wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_openbox: a light window manager that frames, stacks and focuses the
# windows as desktops do; the test chooses it with E2E_WM=openbox.
start_openbox() {
  openbox --sm-disable >"$E2E_LOGS/openbox.log" 2>&1 &
  on_exit "kill $! 2>/dev/null"
  wait_until "$E2E_WAIT" e2e_wm_running || fail "openbox did not start within $E2E_WAIT s"
}

stop_xvfb() {
  [ -z "${APP_PID:-}" ] || stop_program "$APP_PID"
  [ -n "${XVFB_PID:-}" ] || return 0
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
}

# --- Programs ------------------------------------------------------------------

# start_program NAME FOLDER COMMAND...: runs COMMAND in FOLDER with its output
# in the log NAME (shown when the test fails) and sets APP_PID. It is stopped
# when the test ends.
start_program() {
  local name=$1 folder=$2
  shift 2
  (cd "$folder" && exec "$@") >>"$E2E_LOGS/$name.log" 2>&1 &
  APP_PID=$!
  on_exit "stop_program $APP_PID"
}

stop_program() {
  kill "$1" 2>/dev/null && wait "$1" 2>/dev/null
  return 0
}

e2e_ended() {
  ! kill -0 "$1" 2>/dev/null
}

# wait_for_exit [PID]: waits for the program (APP_PID by default) to end and
# sets EXIT_STATUS to its status. Not for a command substitution: only this
# shell can wait for its own children.
wait_for_exit() {
  local pid=${1:-$APP_PID}
  wait_until "$E2E_WAIT" e2e_ended "$pid" || fail "the program is still running after $E2E_WAIT s"
  EXIT_STATUS=0
  wait "$pid" || EXIT_STATUS=$?
  [ "$pid" != "${APP_PID:-}" ] || APP_PID=
}

# --- Windows -------------------------------------------------------------------

# find_windows NAME: the ids of the visible windows named NAME, one a line.
# Every lookup of a window by its name goes through here.
# A window whose role is NAME counts too: the game's two windows share the
# program's name as their title and are told apart by their roles.
find_windows() {
  local id
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true
  for id in $(xdotool search --onlyvisible --classname . 2>/dev/null); do
    [ "$(xprop -id "$id" WM_WINDOW_ROLE 2>/dev/null)" != "WM_WINDOW_ROLE(STRING) = \"$1\"" ] || echo "$id"
  done
}

e2e_window_shown() {
  local id
  id=$(find_windows "$1" | head -n 1)
  [ -n "$id" ] && echo "$id"
}

e2e_window_gone() {
  [ -z "$(find_windows "$1")" ]
}

# wait_for_window NAME: prints the id of the first visible window named NAME.
wait_for_window() {
  wait_until "$E2E_WAIT" e2e_window_shown "$1" && return 0
  echo "no window named $1 within $E2E_WAIT s" >&2
  return 1
}

# wait_until_gone NAME: no visible window of that name is left.
wait_until_gone() {
  wait_until "$E2E_WAIT" e2e_window_gone "$1" || fail "window $1 is still shown after $E2E_WAIT s"
}

e2e_has_focus() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
  xdotool windowfocus "$1" 2>/dev/null
  return 1
}

# focus_window ID: gives the window the keyboard and waits until it has it.
focus_window() {
  xdotool windowfocus "$1" 2>/dev/null
  wait_until "$E2E_WAIT" e2e_has_focus "$1" || fail "window $1 does not take the keyboard"
}

# focus NAME: waits for the window named NAME and gives it the keyboard.
focus() {
  local id
  id=$(wait_for_window "$1") || fail "no window $1"
  focus_window "$id"
}

e2e_pointer_at() {
  [ "$(xdotool getmouselocation 2>/dev/null | cut -d' ' -f1-2)" = "x:$1 y:$2" ]
}

# click_at X Y: moves the pointer, waits until the server has it there, clicks.
# (The pointer is not asked to move with --sync: a move to where it already
# is never ends that wait.)
click_at() {
  xdotool mousemove "$1" "$2"
  wait_until "$E2E_WAIT" e2e_pointer_at "$1" "$2" || fail "the pointer did not reach ($1, $2)"
  xdotool click 1
}

# --- Boxes -------------------------------------------------------------------

e2e_focus_is() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# frame_extents ID: the frame a window manager put around the window,
# "left right top bottom"; "0 0 0 0" with none.
frame_extents() {
  local extents
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.* = //p' | tr -d ',')
  echo "${extents:-0 0 0 0}"
}

# expect_box_up NAME: the box titled NAME is up, has the keyboard without being
# given it, is centred on the screen and lies on top: its area on screen is
# mostly its own light face. Sets BOX_ID.
expect_box_up() {
  local x y width height left right top bottom light
  BOX_ID=$(wait_for_window "$1") || fail "no box $1"
  wait_until "$E2E_WAIT" e2e_focus_is "$BOX_ID" || fail "the box $1 does not have the keyboard"
  read -r x y width height < <(xwininfo -id "$BOX_ID" | awk '/Absolute upper-left X|Absolute upper-left Y|Width|Height/ { printf "%s ", $NF } END { print "" }')
  read -r left right top bottom < <(frame_extents "$BOX_ID")
  local centre_x=$(((x - left + x + width + right) / 2)) centre_y=$(((y - top + y + height + bottom) / 2))
  # Within a title bar's height: a window manager frames the box after it is placed.
  [ "$centre_x" -ge 955 ] && [ "$centre_x" -le 965 ] && [ "$centre_y" -ge 520 ] && [ "$centre_y" -le 560 ] ||
    fail "the box $1 is centred at ($centre_x, $centre_y), not on the screen's centre"
  screenshot "$E2E_LOGS/box.png"
  light=$(convert "$E2E_LOGS/box.png" -crop "${width}x${height}+$x+$y" +repage -colorspace Gray -threshold 80% -format '%[fx:mean]' info:)
  awk -v l="$light" 'BEGIN { exit !(l > 0.6) }' || fail "the box $1 is not on top: only $light of its area is light"
}

# close_box_to NAME OWNER: Enter, sent to whatever has the keyboard, closes the
# box titled NAME; then the window OWNER (an id) has the keyboard again.
# The program may learn that the box has the keyboard a moment after the X
# server says so, and a key pressed in between is lost: Enter is pressed again
# while the box stays.
e2e_box_closed_by_return() {
  xdotool key Return
  wait_until 2 e2e_window_gone "$1"
}

close_box_to() {
  wait_until "$E2E_WAIT" e2e_box_closed_by_return "$1" || fail "Enter does not close the box $1"
  wait_until "$E2E_WAIT" e2e_focus_is "$2" || fail "the keyboard did not come back to window $2 after the box $1"
}

# --- Screens and files -------------------------------------------------------------

# screenshot FILE: the whole screen.
screenshot() {
  import -window root "$1"
}

# pixel_at FILE X Y: prints the colour at (X, Y) of a screenshot as "r,g,b".
pixel_at() {
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]\n' info:
}

# pixels_are FILE CHECK...: each CHECK is "X Y r,g,b WHAT"; one ImageMagick
# run reads them all. On a mismatch sets WHY and fails.
pixels_are() {
  local file=$1 format="" check x y want what got i=0
  shift
  for check in "$@"; do
    read -r x y _ <<<"$check"
    format+="%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]\n"
  done
  mapfile -t got < <(convert "$file" -format "$format" info:)
  for check in "$@"; do
    read -r x y want what <<<"$check"
    [ "${got[$i]:-}" = "$want" ] || { WHY="$what: pixel ($x, $y) is ${got[$i]:-unreadable}, expected $want"; return 1; }
    i=$((i + 1))
  done
}

# expect_pixels FILE CHECK...: as pixels_are, failing the test on a mismatch.
expect_pixels() {
  pixels_are "$@" || fail "$WHY"
}

# wait_for_screen PREDICATE...: runs PREDICATE (which takes its own
# screenshot) until it holds; fails with WHY, which the predicate may set.
wait_for_screen() {
  WHY="$*"
  wait_until "$E2E_WAIT" "$@" || fail "not shown within $E2E_WAIT s: $WHY"
}

# hex_of FILE: the file's bytes in hexadecimal, e.g. "310d0a3130".
hex_of() {
  od -An -v -tx1 "$1" | tr -d ' \n'
}

e2e_file_holds() {
  [ -f "$1" ] && [ "$(hex_of "$1")" = "$2" ]
}

# wait_for_bytes FILE HEX WHAT: waits for FILE to hold exactly the bytes HEX.
wait_for_bytes() {
  wait_until "$E2E_WAIT" e2e_file_holds "$1" "$2" ||
    fail "$3: $1 holds '$([ -f "$1" ] && hex_of "$1")', not '$2'"
}

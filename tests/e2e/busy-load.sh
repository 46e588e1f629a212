#!/usr/bin/env bash
# Keeps every core busy, to show the timing faults a quiet machine hides.
#   busy-load.sh COMMAND...   runs COMMAND with a busy loop on every core
# or, sourced: start_busy_load [COUNT] ... stop_busy_load

# start_busy_load [COUNT]: COUNT busy loops (one a core by default). Each
# runs in a session of its own: the scheduler shares the processor between
# sessions first, and loops in the caller's session would only compete with
# the caller. From a script only: with job control setsid would fork.
start_busy_load() {
  local i
  for ((i = 0; i < ${1:-$(nproc)}; i++)); do
    setsid bash -c 'while :; do :; done' </dev/null >/dev/null 2>&1 &
    BUSY_PIDS+=("$!")
  done
}

# stop_busy_load: ends the loops start_busy_load started, and only those.
stop_busy_load() {
  [ ${#BUSY_PIDS[@]} -gt 0 ] || return 0
  kill "${BUSY_PIDS[@]}" 2>/dev/null
  wait "${BUSY_PIDS[@]}" 2>/dev/null
  BUSY_PIDS=()
}

BUSY_PIDS=()
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  [ $# -gt 0 ] || { echo "usage: $0 COMMAND..." >&2; exit 2; }
  trap stop_busy_load EXIT
  trap 'exit 143' TERM INT HUP
  start_busy_load
  status=0
  "$@" || status=$?
  exit "$status"
fi

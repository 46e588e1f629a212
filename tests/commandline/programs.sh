#!/usr/bin/env bash
# The command line of a built program, with no display at all: --version and
# --help answer, and a typo ends it with status 2 before any window could open.
#   programs.sh PROGRAM VERSION
set -euo pipefail
program=$1
version=$2
name=${program##*/}
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

out=$("$program" --version) || fail "--version ended with status $?"
[ "$out" = "$name $version" ] || fail "--version printed '$out'"

out=$("$program" --help) || fail "--help ended with status $?"
[ "$(head -n 1 <<<"$out")" = "Usage: $name [OPTION]..." ] || fail "--help printed '$out'"

status=0
err=$("$program" --bogus 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with status $status"
[ "$(head -n 1 <<<"$err")" = "$name: unknown option '--bogus'" ] || fail "an unknown option printed '$err'"

# A language it does not speak: one line naming it, whichever way it is written.
for arguments in "--language=de" "--language de" "--language=EN"; do
  status=0
  # shellcheck disable=SC2086
  err=$("$program" $arguments 2>&1 >/dev/null) || status=$?
  value=${arguments#--language[= ]}
  [ "$status" -eq 2 ] || fail "$arguments ended with status $status"
  [ "$err" = "$name: '$value' is not a value of --language (one of ru, en)" ] || fail "$arguments printed '$err'"
done
grep -q -- "--language=LANG" <<<"$("$program" --help)" || fail "--help does not tell of --language"

# Without a mistake the same program goes on as far as looking for a display.
for language in ru en; do
  status=0
  err=$("$program" -reverse --language=$language 2>&1) || status=$?
  [ "$status" -eq 1 ] || fail "with --language=$language and no display it ended with status $status"
done
status=0
err=$("$program" -reverse 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "with no display it ended with status $status"
grep -q "no display" <<<"$err" || fail "with no display it printed '$err'"
echo "ok: $name"

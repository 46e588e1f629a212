#!/usr/bin/env bash
# The Russian translation covers every text of the settings window: lupdate,
# run over the window's sources, finds nothing new, nothing gone and nothing
# untranslated in the file kept in the repository.
#   translation_complete.sh LUPDATE SOURCE_ROOT
set -euo pipefail
lupdate=$1
root=$2
kept=$root/src/settingswindow/translations/vantor-settings_ru.ts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$kept" "$work/updated.ts"
"$lupdate" -silent -locations none -no-obsolete -I "$root/src" "$root/src/settingswindow" -ts "$work/updated.ts"
if ! diff -u "$kept" "$work/updated.ts"; then
  echo "the translation does not match the window's texts; update it with:" >&2
  echo "  $lupdate -locations none -no-obsolete -I src src/settingswindow -ts ${kept#"$root"/}" >&2
  exit 1
fi
if grep -n 'type="unfinished"' "$kept"; then
  echo "texts above have no Russian translation yet" >&2
  exit 1
fi
echo ok

#!/usr/bin/env bash
# artgen_same_bytes.sh ARTGEN ASSETS ICONS: two runs of the artwork generator
# write the same pictures, those of every language, byte for byte the ones built
# into the game and the menu icons shipped beside it.
set -euo pipefail
generator=$1
assets=$2
icons=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
for run in a b; do
  mkdir -p "$work/$run/assets" "$work/$run/icons"
  "$generator" "$work/$run/assets" --icons "$work/$run/icons" 2>/dev/null
done
compare() { # compare FOLDER_IN_RUN SHIPPED_FOLDER PATTERN...
  local folder=$1 shipped=$2 count=0 file name
  shift 2
  for pattern in "$@"; do
    for file in "$work/a/$folder"/$pattern; do
      name=$(basename "$file")
      cmp "$file" "$work/b/$folder/$name" || { echo "FAIL: $name differs between two runs" >&2; exit 1; }
      cmp "$file" "$shipped/$name" || { echo "FAIL: $shipped/$name is not what the generator writes" >&2; exit 1; }
      count=$((count + 1))
    done
  done
  local kept=0
  for pattern in "$@"; do
    for file in "$shipped"/$pattern; do
      [ ! -e "$file" ] || kept=$((kept + 1))
    done
  done
  [ "$count" -eq "$kept" ] || { echo "FAIL: $count pictures written to $folder, $shipped holds $kept" >&2; exit 1; }
  echo "ok: $count pictures in $folder, the same bytes on every run"
}
compare assets "$assets" '*.png' '*.jpg'
compare icons "$icons" '*.png'

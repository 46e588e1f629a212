#!/usr/bin/env bash
# musicgen_same_bytes.sh MUSICGEN MUSIC_DIR: two runs of the music generator
# write the same modules, byte for byte the ones shipped under assets/music.
set -euo pipefail
generator=$1
music=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b"
"$generator" "$work/a"
"$generator" "$work/b"
count=0
for file in "$work"/a/*.xm; do
  name=$(basename "$file")
  cmp "$file" "$work/b/$name" || { echo "FAIL: $name differs between two runs" >&2; exit 1; }
  cmp "$file" "$music/$name" || { echo "FAIL: assets/music/$name is not what the generator writes" >&2; exit 1; }
  count=$((count + 1))
done
[ "$count" -eq 11 ] || { echo "FAIL: $count pieces written, not the title's and ten levels'" >&2; exit 1; }
[ "$count" -eq "$(ls "$music"/*.xm | wc -l)" ] || { echo "FAIL: assets/music holds pieces the generator does not write" >&2; exit 1; }
echo "ok: $count pieces, the same bytes on every run"

#!/usr/bin/env bash
# soundgen_same_bytes.sh SOUNDGEN ASSETS: two runs of the sound generator
# write the same files, byte for byte the ones built into the game.
set -euo pipefail
generator=$1
assets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b"
"$generator" "$work/a"
"$generator" "$work/b"
count=0
for file in "$work"/a/*.wav; do
  name=$(basename "$file")
  cmp "$file" "$work/b/$name" || { echo "FAIL: $name differs between two runs" >&2; exit 1; }
  cmp "$file" "$assets/$name" || { echo "FAIL: assets/$name is not what the generator writes" >&2; exit 1; }
  count=$((count + 1))
done
[ "$count" -eq "$(ls "$assets"/*.wav | wc -l)" ] || { echo "FAIL: $count effects written, assets hold others" >&2; exit 1; }
echo "ok: $count effects, the same bytes on every run"

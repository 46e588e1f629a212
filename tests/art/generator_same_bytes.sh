#!/usr/bin/env bash
# generator_same_bytes.sh GENERATOR FOLDER EXTENSION [COUNT]: two runs of a
# generator write the same files, byte for byte the *.EXTENSION files shipped
# in FOLDER, and no others (COUNT of them, where given).
set -euo pipefail
generator=$1
shipped=$2
extension=$3
expected=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/a" "$work/b"
"$generator" "$work/a"
"$generator" "$work/b"
count=0
for file in "$work"/a/*."$extension"; do
  name=$(basename "$file")
  cmp "$file" "$work/b/$name" || { echo "FAIL: $name differs between two runs" >&2; exit 1; }
  cmp "$file" "$shipped/$name" || { echo "FAIL: $shipped/$name is not what the generator writes" >&2; exit 1; }
  count=$((count + 1))
done
[ -z "$expected" ] || [ "$count" -eq "$expected" ] || { echo "FAIL: $count files written, not $expected" >&2; exit 1; }
[ "$count" -eq "$(ls "$shipped"/*."$extension" | wc -l)" ] || { echo "FAIL: $shipped holds files the generator does not write" >&2; exit 1; }
echo "ok: $count files, the same bytes on every run"

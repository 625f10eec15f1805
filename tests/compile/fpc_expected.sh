#!/bin/sh
# Writes NAME.out for every program of this directory that prints: its
# output when built with fpc -Mtp, an independent compiler of the dialect.
# Run by hand after a program is added or changed; needs fpc.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for source in "$here"/*.pas; do
  name=$(basename "$source" .pas)
  cp "$source" "$work/"
  (cd "$work" && fpc -Mtp "$name.pas" >/dev/null && ./"$name" </dev/null >"$name.out")
  if [ -s "$work/$name.out" ]; then cp "$work/$name.out" "$here/"; fi
done

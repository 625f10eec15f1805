#!/bin/sh
# Translates each program of this directory with velt -C, compiles it with
# gcc and clang against the run-time headers, links it with libveltgraph and
# libveltrt, runs it with Graph in memory (VELT_GRAPH=headless) and compares
# what it prints with <name>.out, worked out by hand.  A Graph program must
# also leave its final screen as a PNG (VELT_GRAPH_PNG).
# Arguments: velt, the headers' directory, libveltgraph.a, libveltrt.a, the
# unit symbol files' directory, the flags the libraries were built with.
set -e
velt=$1 include=$2 graphlib=$3 rtlib=$4 data=$5 extra=$6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
for source in "$here"/*.pas; do
  name=$(basename "$source" .pas)
  cp "$source" .
  if ! "$velt" "$name" -C -Q "-S$data/" >velt.log; then
    echo "$name: velt failed"; cat velt.log; status=1; continue
  fi
  for cc in gcc clang; do
    # shellcheck disable=SC2086
    if ! $cc -std=gnu17 -Wall -Werror=implicit-function-declaration -Werror=incompatible-pointer-types \
        -Werror=int-conversion $extra -I"$include" "$name.c" "$graphlib" "$rtlib" -lm -o "$name"; then
      echo "$name: $cc failed"; status=1; continue
    fi
    rm -f "$name.png"
    if ! VELT_GRAPH=headless VELT_GRAPH_PNG="$work/$name.png" ./"$name" </dev/null >"$name.txt"; then
      echo "$name ($cc): exit status $?"; status=1
    fi
    if ! diff -u "$here/$name.out" "$name.txt"; then
      echo "$name ($cc): output differs"; status=1
    fi
    if grep -qi 'uses.*graph' "$source" && ! head -c 8 "$name.png" 2>/dev/null | grep -q PNG; then
      echo "$name ($cc): no PNG written"; status=1
    fi
  done
done
exit $status

#!/bin/sh
# Translates each program of this directory with velt -C, compiles it with
# gcc and clang against the run-time headers, links it with libveltgraph and
# libveltrt, runs it with Graph in memory (VELT_GRAPH=headless) and compares
# what it prints with <name>.out, worked out by hand.  A Graph program must
# also leave its final screen as a PNG (VELT_GRAPH_PNG).
# Arguments: those of ../common.sh.
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common.sh"
status=0
for source in "$here"/*.pas; do
  for cc in gcc clang; do
    build "$source" $cc || { status=1; continue; }
    rm -f "$name.png"
    if ! VELT_GRAPH=headless VELT_GRAPH_PNG="$work/$name.png" ./"$name" </dev/null >"$name.txt"; then
      echo "$name ($cc): exit status $?"; status=1
    fi
    if ! diff -u "$here/$name.out" "$name.txt"; then
      echo "$name ($cc): output differs"; status=1
    fi
    if grep -qi 'uses.*graph' "$source"; then
      if head -c 8 "$name.png" 2>/dev/null | grep -q PNG; then keep "$name.png"; else
        echo "$name ($cc): no PNG written"; status=1
      fi
    fi
  done
done
exit $status

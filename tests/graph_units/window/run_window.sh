#!/bin/sh
# The window path of Graph: a translated Graph program runs once in memory
# and once under Xvfb with an SDL window; the window must open, and the
# picture read back from it must be the PNG of the run in memory, byte for
# byte.  Skipped (exit 77) where Xvfb or SDL2 is not installed.
# Arguments: velt, the headers' directory, libveltgraph.a, libveltrt.a, the
# unit symbol files' directory, the flags the libraries were built with.
set -e
velt=$1 include=$2 graphlib=$3 rtlib=$4 data=$5 extra=$6
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed (Debian package xvfb)"; exit 77
fi
if ! ldconfig -p 2>/dev/null | grep -q 'libSDL2-2.0.so.0'; then
  echo "skipped: libSDL2-2.0.so.0 is not installed (Debian package libsdl2-2.0-0)"; exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$here/../programs/gdraw.pas" .
"$velt" gdraw -C -Q "-S$data/" >velt.log
# shellcheck disable=SC2086
gcc -std=gnu17 $extra -I"$include" gdraw.c "$graphlib" "$rtlib" -lm -o gdraw
VELT_GRAPH=headless VELT_GRAPH_PNG="$work/memory.png" ./gdraw >memory.txt
# SDL and X11 keep memory to the end: no leak report for this run.
ASAN_OPTIONS=detect_leaks=0 VELT_GRAPH_VERBOSE=1 VELT_GRAPH_WAIT=0 VELT_GRAPH_PNG="$work/window.png" \
  xvfb-run -a -s "-screen 0 1280x1024x24" ./gdraw >window.txt 2>window.err || {
  echo "the run under Xvfb failed"; cat window.err; exit 1; }
cat window.err
grep -q '^Graph: window 640x480, scale 1$' window.err || { echo "no window was opened"; exit 1; }
grep -q 'read back from the window$' window.err || { echo "the PNG did not come from the window"; exit 1; }
cmp memory.txt window.txt
cmp memory.png window.png
echo "window path: the picture shown equals the picture in memory"

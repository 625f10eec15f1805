#!/bin/sh
# The window path of Graph: a translated Graph program runs once in memory
# and once under Xvfb with an SDL window; the window must open, and the
# picture read back from it must be the PNG of the run in memory, byte for
# byte; keys typed into it (with xdotool, where installed) reach Crt's
# ReadKey.  Skipped (exit 77) where Xvfb or SDL2 is not installed.
# Arguments: those of ../common.sh.
set -e
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
  echo "skipped: xvfb-run or xauth is not installed (Debian packages xvfb, xauth)"; exit 77
fi
if ! ldconfig -p 2>/dev/null | grep -q 'libSDL2-2.0.so.0'; then
  echo "skipped: libSDL2-2.0.so.0 is not installed (Debian package libsdl2-2.0-0)"; exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../common.sh"
build "$here/../programs/gdraw.pas" gcc
VELT_GRAPH=headless VELT_GRAPH_PNG="$work/memory.png" ./gdraw >memory.txt
# SDL and X11 keep memory to the end: no leak report for this run.
ASAN_OPTIONS=detect_leaks=0 VELT_GRAPH_VERBOSE=1 VELT_GRAPH_WAIT=0 VELT_GRAPH_PNG="$work/window.png" \
  timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" ./gdraw >window.txt 2>window.err || {
  echo "the run under Xvfb failed"; cat window.err; exit 1; }
cat window.err
grep -q '^Graph: window 640x480, scale 1$' window.err || { echo "no window was opened"; exit 1; }
grep -q 'read back from the window$' window.err || { echo "the PNG did not come from the window"; exit 1; }
cmp memory.txt window.txt
cmp memory.png window.png
keep window.png
echo "window path: the picture shown equals the picture in memory"
# Keys: typed into the window with xdotool, read by Crt's ReadKey.
if command -v xdotool >/dev/null 2>&1; then
  build "$here/gkeys.pas" gcc
  # A program that never gets its keys is stopped after 30 seconds.
  ASAN_OPTIONS=detect_leaks=0 VELT_GRAPH_WAIT=0 timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    timeout 30 ./gkeys >keys.txt 2>keys.err &
    program=$!
    window=$(timeout 20 xdotool search --sync --name "640 x 480 VGA" | head -n 1)
    [ -n "$window" ] && xdotool windowfocus --sync "$window" key a Left
    wait $program' || { echo "the key run under Xvfb failed"; cat keys.err; exit 1; }
  test "$(cat keys.txt)" = "97 0 75" || { echo "ReadKey gave: $(cat keys.txt)"; exit 1; }
  echo "keys typed into the window reach ReadKey"
else
  echo "keys not tried: xdotool is not installed (Debian package xdotool)"
fi

#!/bin/sh
# The Graph example as the README builds it, run without a display: it
# must say what it drew and leave its picture as a PNG of 640 x 480.
# Arguments: those of common.sh.
set -e
here=$(cd "$(dirname "$0")" && pwd)
. "$here/common.sh"
build "$here/../../examples/landscape.pas"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY VELT_GRAPH_PNG="$work/landscape.png" ./landscape)
test "$out" = "Drew a 640x480 picture in 16 colours."
# PNG signature, then IHDR with width 640 (0x280) and height 480 (0x1e0)
test "$(od -An -tx1 -N24 landscape.png | tr -d ' \n')" = 89504e470d0a1a0a0000000d4948445200000280000001e0
keep landscape.png
echo "landscape.png: 640 x 480"

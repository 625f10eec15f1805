#!/bin/sh
# The Graph example against an installation in a scratch prefix, built
# with pkg-config's flags for velt alone: it links (libveltgraph comes with
# them), does not depend on SDL2 at link time, and draws in memory.
#   installed_check.sh BUILD_DIR SOURCE_DIR [CFLAGS]
set -eu
build=$1 src=$2 cflags=${3:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
export PKG_CONFIG_PATH="$scratch/prefix/lib/pkgconfig"
flags=$(pkg-config --cflags --libs velt)
cd "$scratch"
cp "$src/examples/landscape.pas" .
"$scratch/prefix/bin/velt" landscape -C -Q >/dev/null
# shellcheck disable=SC2086
cc $cflags -std=gnu17 landscape.c $flags -o landscape
if ldd ./landscape | grep -q SDL; then echo "landscape is linked with SDL2"; exit 1; fi
out=$(env -u DISPLAY -u WAYLAND_DISPLAY VELT_GRAPH_PNG="$scratch/landscape.png" ./landscape)
test "$out" = "Drew a 640x480 picture in 16 colours."
test -s landscape.png
echo "installed: pkg-config's flags build the Graph example, without SDL2 at link time"

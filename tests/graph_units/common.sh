# Sourced by the shell tests of the Graph, Strings, WinDos and Overlay
# units: the arguments they all take, a scratch directory to work in, and
# the step they all begin with.
# Arguments: velt, the headers' directory, libveltgraph.a, libveltrt.a, the
# unit symbol files' directory, the flags the libraries were built with.
velt=$1 include=$2 graphlib=$3 rtlib=$4 data=$5 extra=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# build SOURCE [CC]: SOURCE copied here, translated with -C and compiled with
# CC (default cc) into ./NAME, linked with both libraries.
build() {
  name=$(basename "$1" .pas)
  cp "$1" .
  "$velt" "$name" -C -Q "-S$data/" >velt.log || { echo "$name: velt failed"; cat velt.log; return 1; }
  # shellcheck disable=SC2086
  ${2:-cc} -std=gnu17 -Wall -Werror=implicit-function-declaration -Werror=incompatible-pointer-types \
    -Werror=int-conversion $extra -I"$include" "$name.c" "$graphlib" "$rtlib" -lm -o "$name" ||
    { echo "$name: ${2:-cc} failed"; return 1; }
}

# keep PNG: a copy for a person to look at, in VELT_GRAPH_PICTURES when set.
keep() {
  [ -z "${VELT_GRAPH_PICTURES:-}" ] || { mkdir -p "$VELT_GRAPH_PICTURES" && cp "$1" "$VELT_GRAPH_PICTURES/"; }
}

#!/bin/sh
# Counts, over a directory of DOS-era programs (default ../shared/corpus/dusty
# beside the source tree), how many translate under -C without an error
# diagnostic (exit 0 and no "Error:" or "Fatal:" line) and how many of those
# compile and link against the run-time library.  Each program is translated
# in a scratch copy of its own directory, so its include files and units are
# found.  Arguments: velt, the support header's directory, libveltrt.a, the
# unit symbol files' directory, the corpus directory.
velt=$1 include=$2 library=$3 data=$4 corpus=${5:-$(dirname "$0")/../../../shared/corpus/dusty}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
programs=0 translated=0 built=0
for source in $(find "$corpus" -iname '*.pas' | sort); do
  grep -qi '^[[:space:]]*program\b\|^[[:space:]]*begin' "$source" || continue
  grep -qi '^[[:space:]]*unit\b' "$source" && continue
  programs=$((programs + 1))
  rm -rf "$work/d" && cp -r "$(dirname "$source")" "$work/d" && cd "$work/d" || continue
  name=$(basename "$source")
  base=$(echo "${name%.*}" | tr 'A-Z' 'a-z')
  if timeout 20 "$velt" "$name" -C -Q "-S$data/" >velt.log 2>&1 && ! grep -q 'Error:\|Fatal:' velt.log; then
    translated=$((translated + 1))
    if timeout 60 gcc -std=gnu17 -w -I"$include" "$base.c" "$library" -lm -o prog >/dev/null 2>&1; then
      built=$((built + 1))
    fi
  fi
  cd "$work"
done
echo "$programs programs, $translated translate under -C without error, $built of those compile and link"

#!/bin/sh
# Counts, over a corpus of DOS-era programs (default ../shared/corpus/dusty
# beside the source tree), how many programs (files with a PROGRAM line; the
# others are units or included parts) translate under -C without an
# error diagnostic (exit 0, no "Error:" or "Fatal:" line) and how many of
# those compile and link against the run-time library.  Each project (a
# folder of the corpus root) is copied to a scratch place; its units are
# translated first, in passes repeated while more of them translate (they
# use each other), their symbol files collected with the shipped ones and
# their C compiled; then each program is translated, compiled and linked
# with the units that compiled.  Arguments: velt, the support header's
# directory, libveltrt.a, the shipped unit symbol files' directory, the
# corpus directory.
velt=$1 include=$2 library=$3 data=$4 corpus=${5:-$(dirname "$0")/../../../shared/corpus/dusty}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
programs=0 translated=0 built=0

translates() {  # translates $1 in its folder with -C; true without an error
  (cd "$(dirname "$1")" || exit 1
    timeout 20 "$velt" "$(basename "$1")" -C -Q "-S$work/syms/" >velt.log 2>&1
    status=$?
    [ $status -le 1 ] || [ $status -eq 88 ] || echo "velt ended with $status on $1" >&2
    [ $status -eq 0 ] && ! grep -q 'Error:\|Fatal:' velt.log)
}
c_file() { echo "$(dirname "$1")/$(basename "${1%.*}" | tr 'A-Z' 'a-z').c"; }

for project in "$corpus"/*/; do
  rm -rf "$work/p" "$work/syms" && cp -r "$project" "$work/p" && mkdir "$work/syms" && cp "$data"/*.UNS "$work/syms/"
  # The projects were built with their INCLUDE folders on the include path;
  # velt looks beside the source, so their files are put there.
  for inc in $(find "$work/p" -type d -iname include); do
    for dir in $(find "$work/p" -iname '*.pas' -exec dirname {} \; | sort -u); do cp -n "$inc"/* "$dir"/ 2>/dev/null; done
  done
  units="" sources=""
  for source in $(find "$work/p" -iname '*.pas' | sort); do
    if grep -qi '^[[:space:]]*unit[[:space:]]' "$source"; then units="$units $source"
    elif grep -qi '^[[:space:]]*program[[:space:]]' "$source"; then sources="$sources $source"; fi
  done
  pending=$units
  while :; do
    left=""
    for unit in $pending; do
      if translates "$unit"; then cp "$(dirname "$unit")"/*.UNS "$work/syms/" 2>/dev/null
      else left="$left $unit"; fi
    done
    [ "$left" = "$pending" ] && break
    pending=$left
  done
  includes="-I$include" objects=""
  for unit in $units; do
    case " $pending " in *" $unit "*) continue ;; esac
    includes="$includes -I$(dirname "$unit")"
  done
  for unit in $units; do
    case " $pending " in *" $unit "*) continue ;; esac
    # shellcheck disable=SC2086
    timeout 60 gcc -std=gnu17 -w $includes -c "$(c_file "$unit")" -o "$unit.o" >/dev/null 2>&1 && objects="$objects $unit.o"
  done
  for source in $sources; do
    programs=$((programs + 1))
    translates "$source" || continue
    translated=$((translated + 1))
    # shellcheck disable=SC2086
    timeout 60 gcc -std=gnu17 -w $includes "$(c_file "$source")" $objects "$library" -lm -o "$work/prog" \
      >/dev/null 2>&1 && built=$((built + 1))
  done
done
echo "$programs programs, $translated translate under -C without error, $built of those compile and link"

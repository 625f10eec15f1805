#!/bin/sh
# Translates every program of this directory with velt -C and compiles the
# C with gcc and with clang, the warnings that mean wrong C turned into
# errors, against veltmac.h; links it with the run-time library and runs it;
# what it prints must be NAME.out, the output of the same program built with
# fpc -Mtp (written by fpc_expected.sh).
# Arguments: velt, the support header's directory, libveltrt.a, the unit
# symbol files' directory, and the flags the library was built with (the
# sanitizers), if any.
set -e
velt=$1 include=$2 library=$3 data=$4 extra=$5
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
errors="-Werror=implicit-int -Werror=implicit-function-declaration -Werror=int-conversion
  -Werror=incompatible-pointer-types -Werror=return-type"
status=0
for source in "$here"/*.pas; do
  name=$(basename "$source" .pas)
  cp "$source" .
  if ! "$velt" "$name" -C -Q "-S$data/" >velt.log; then
    echo "$name: velt failed"; cat velt.log; status=1; continue
  fi
  for cc in "gcc -Werror=return-local-addr" "clang -Werror=return-stack-address"; do
    # shellcheck disable=SC2086
    if ! $cc -std=gnu17 -Wall $errors $extra -I"$include" "$name.c" "$library" -lm -o "$name"; then
      echo "$name: $cc failed"; status=1; continue
    fi
    ./"$name" </dev/null >"$name.got" || { echo "$name ($cc): exit status $?"; status=1; }
    if [ -f "$here/$name.out" ] && ! cmp -s "$here/$name.out" "$name.got"; then
      echo "$name ($cc): output differs from fpc's"; diff "$here/$name.out" "$name.got"; status=1
    fi
  done
done
exit $status

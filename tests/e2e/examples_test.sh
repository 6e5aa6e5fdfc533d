#!/usr/bin/env bash
# The examples: each one assembles, from a directory of its own (so that its
# includes are found beside it), into the object kept in tests/data/examples;
# and none ends with RTN, which a code object started from RPL must not do.
set -uo pipefail
source "$(dirname "$0")/cli_lib.sh"
asm="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
examples="$(cd "$2" && pwd)"
golden="$(cd "$3" && pwd)"
enter_scratch

count=0
for source in "$examples"/*.asm; do
  name="$(basename "$source" .asm)"
  count=$((count + 1))
  expect_status 0 "$name assembles" "$asm" "$source" "$name.COD"
  cmp -s "$name.COD" "$golden/$name.COD" || fail "$name: the object differs from $golden/$name.COD"
  # The program's last statement: the mnemonic (behind a label field when
  # there is one) of the last line that is not a comment, before the
  # includes of its subroutines.
  last="$(awk '{ m = ($1 ~ /^:/) ? $2 : $1 } m ~ /^\[/ { exit } m != "" && m !~ /^\*/ { s = m }
               END { print s }' "$source")"
  [ "$last" = "RTN" ] && fail "$name ends with RTN"
done
[ "$count" -ge 3 ] || fail "only $count examples found in $examples"
for object in "$golden"/*.COD; do
  [ -f "$examples/$(basename "$object" .COD).asm" ] || fail "$object has no example"
done

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "examples: all checks passed"

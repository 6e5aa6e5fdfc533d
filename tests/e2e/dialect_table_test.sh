#!/usr/bin/env bash
# The tables of docs/dialect.md against the assembler: in "HP spellings",
# the form on the left is refused and the one to write gives the digits
# shown; in "Values cut without a word", each statement gives its digits.
set -uo pipefail
source "$(dirname "$0")/cli_lib.sh"
asm="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
doc="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
enter_scratch

# The rows "| `a` | `b` | `c` |..." of the section whose title begins with $1,
# as the cells between backquotes of the first columns, tab-separated.
rows() {
  awk -v title="## $1" '
    index($0, title) == 1 { inside = 1; next }
    /^## / { inside = 0 }
    inside && /^\| `/ {
      n = split($0, cell, /[ ]*\|[ ]*/)
      line = ""
      for (i = 2; i <= 4 && i < n; i++) {
        c = cell[i]; gsub(/^`|`$/, "", c); line = line (i > 2 ? "\t" : "") c
      }
      print line
    }' "$doc"
}

# The digits the statement gives, read from the object, after a prelude that
# defines a constant and a label (and gives no digits); "!" when the run
# fails.
digits_of() {
  printf '=SAVPTR #0679B\n:X\n%s\n' "$1" >t.asm
  "$asm" t.asm t.COD >/dev/null 2>&1 || { echo "!"; return; }
  # The nibbles after the 8-byte header, low half of each byte first; then
  # the code object: prolog (5), length (5, counting itself), body.
  local nibbles length
  nibbles="$(od -An -tx1 -v -j8 t.COD | tr -d ' \n' | sed 's/\(.\)\(.\)/\2\1/g' | tr a-f A-F)"
  length=$((16#$(rev <<<"${nibbles:5:5}")))
  echo "${nibbles:10:length-5}"
}

checked=0
while IFS=$'\t' read -r hp ours expected; do
  [ "$expected" = "—" ] && expected=""
  checked=$((checked + 1))
  [ "$(digits_of "$hp")" = "!" ] || fail "the HP form $hp is accepted"
  got="$(digits_of "$ours")"
  [ "$got" = "$expected" ] || fail "$ours gives '$got', the table says '$expected'"
done < <(rows "HP spellings")
[ "$checked" -ge 10 ] || fail "only $checked rows of HP spellings found"

checked=0
while IFS=$'\t' read -r statement expected _; do
  checked=$((checked + 1))
  got="$(digits_of "$statement")"
  [ "$expected" = "—" ] && expected=""
  [ "$got" = "$expected" ] || fail "$statement gives '$got', the table says '$expected'"
done < <(rows "Values cut")
[ "$checked" -ge 5 ] || fail "only $checked rows of cut values found"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "dialect tables: every row checked"

#!/usr/bin/env bash
# Acceptance checks of the command-line disassembler: the round trip through
# quarnel-asm, the output forms, and broken inputs (message, exit status 2,
# no output file).
set -uo pipefail
dis="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
asm="$(cd "$(dirname "$2")" && pwd)/$(basename "$2")"
data="$(cd "$3" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect_status() {  # expected-status description command...
  local expected="$1" what="$2"; shift 2
  "$@" >out.txt 2>err.txt
  local status=$?
  [ "$status" -eq "$expected" ] || fail "$what: status $status, expected $expected"
}

expect_file() {  # file expected-content description
  if ! diff <(cat "$1") <(printf '%b' "$2") >/dev/null; then
    fail "$3"; echo "--- got:"; cat -A "$1"; echo "--- expected:"; printf '%b' "$2" | cat -A
  fi
}

expect_status 0 "--help" "$dis" --help
grep -q "usage: quarnel-dis" out.txt || fail "--help prints the usage"
expect_status 2 "no arguments" "$dis"
expect_status 2 "two inputs" "$dis" a.COD --hex 01
expect_status 2 "unknown option" "$dis" --frobnicate x.COD
expect_status 2 "-o without a file" "$dis" x.COD -o

# The round trip: the listing assembles back to the same bytes.
expect_status 0 "golden object" "$dis" "$data/golden.COD"
cp out.txt golden.asm
expect_status 0 "assembling the listing" "$asm" golden.asm again.COD
cmp -s again.COD "$data/golden.COD" || fail "golden round trip: the objects differ"
expect_status 0 "-o" "$dis" -o listing.asm "$data/golden.COD"
cmp -s listing.asm golden.asm || fail "-o writes what standard output shows"
[ -s out.txt ] && fail "-o leaves standard output empty"

: > empty.asm
"$asm" empty.asm empty.COD >/dev/null
expect_status 0 "empty object" "$dis" empty.COD
expect_file out.txt "" "an empty object gives an empty source"

expect_status 0 "--hex" "$dis" --hex 6FFF01
expect_file out.txt ":L00000  GOTO    L00000             * 00000\n         RTN                        * 00004\n" \
  "--hex listing"
expect_status 0 "--hex --plain" "$dis" --plain --hex 6fff01
expect_file out.txt ":L00000  GOTO    L00000\n         RTN\n" "--plain listing"
printf '6FFF\n01\n' > digits.txt
expect_status 0 "--hex-file" "$dis" --plain --hex-file digits.txt
expect_file out.txt ":L00000  GOTO    L00000\n         RTN\n" "--hex-file listing"

# Broken inputs: file, expected message on standard error.
header='HPHP48-M'
printf 'NOT AN OBJECT' > text.COD
printf '%s' "$header" > header.COD
printf '%s\xcc\x2d\x90\x00\x00' "$header" > past-end.COD
printf '%s\xcc\x2d\x50\x00\x00\x00' "$header" > extra.COD
printf '%s\xcc\x2d\x60\x00\x00\x11' "$header" > odd.COD
printf '%s\x9c\x2a\x50\x00\x00' "$header" > prolog.COD
while IFS='|' read -r file message; do
  rm -f out.asm
  expect_status 2 "$file" "$dis" -o out.asm "$file"
  expect_file err.txt "quarnel-dis: $file : $message\n" "$file: message"
  [ -e out.asm ] && fail "$file: no output file"
done <<'TABLE'
text.COD|Ce fichier n'est pas un objet HP48 : l'en-tête HPHP48-M manque
header.COD|Objet tronqué : le prologue ou le champ de longueur manque
past-end.COD|Le champ de longueur (9 quartets) dépasse la fin du fichier
extra.COD|Octets en trop après la fin de l'objet de code
odd.COD|Le dernier demi-octet après l'objet de code n'est pas nul
prolog.COD|Ce fichier ne contient pas un objet de code (prologue 02DCC attendu)
TABLE
rm -f out.asm
expect_status 2 "missing file" "$dis" -o out.asm missing.COD
expect_file err.txt "quarnel-dis: Impossible d'ouvrir le fichier missing.COD\n" "missing file: message"
[ -e out.asm ] && fail "missing file: no output file"
expect_status 2 "bad digit" "$dis" --hex 01X
expect_file err.txt "quarnel-dis: --hex : Caractère « X » qui n'est pas un chiffre hexadécimal, ligne 1\n" \
  "bad digit: message"
mkdir -p dir.COD
expect_status 2 "a directory" "$dis" dir.COD
expect_file err.txt "quarnel-dis: Erreur de lecture du fichier dir.COD\n" "a directory: message"
expect_status 2 "unwritable output" "$dis" -o no/such/dir/out.asm "$data/golden.COD"
expect_file err.txt "quarnel-dis: Impossible d'écrire le fichier no/such/dir/out.asm\n" "unwritable output: message"

[ "$failures" -eq 0 ] && echo "all quarnel-dis checks passed"
exit $((failures > 0))

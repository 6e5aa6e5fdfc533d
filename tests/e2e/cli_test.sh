#!/usr/bin/env bash
# Acceptance checks of the command-line assembler: exit statuses, printed
# texts and the object file, as a script or makefile sees them.
set -uo pipefail
source "$(dirname "$0")/cli_lib.sh"
asm="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
data="$(cd "$2" && pwd)"
enter_scratch

expect_status 0 "--help" "$asm" --help
grep -q "usage: quarnel-asm" out.txt || fail "--help prints the usage"
expect_status 0 "--instructions" "$asm" --instructions
grep -q "^GOSBVL   number (5 digits)  *8Fvvvvv$" out.txt || fail "--instructions prints the reference"
expect_status 2 "no arguments" "$asm"
expect_status 2 "unknown option" "$asm" --frobnicate x.asm
expect_status 2 "too many files" "$asm" a b c

: > empty.asm
expect_status 0 "empty source" "$asm" empty.asm
expect_file out.txt "  Compilation(0 lignes): OK\n  Fichier Source: empty.asm\n  Fichier Objet:  empty.COD\n" \
  "summary of a compile-to-disk run"
got="$(od -An -tx1 -v empty.COD | tr -d ' \n')"
[ "$got" = "4850485034382d4dcc2d500000" ] || fail "empty object bytes: $got"

mkdir -p sub.d && printf '* x\n' > sub.d/prog
expect_status 0 "default object name keeps the directory's dot" "$asm" sub.d/prog
[ -f sub.d/prog.COD ] || fail "sub.d/prog.COD written"

expect_status 0 "explicit object name" "$asm" empty.asm other.bin
[ -f other.bin ] || fail "explicit object written"

rm -f empty.COD
expect_status 0 "--check" "$asm" --check empty.asm
[ -f empty.COD ] && fail "--check writes no object"
expect_file out.txt "   Compilation(0 lignes): OK\n   Fichier: fenêtre courante\n" "summary of a check"

printf '* first\r\n  BADMNEMONIC W  remark\r\n' > bad.asm
expect_status 1 "assembly error" "$asm" bad.asm
expect_file out.txt "ERREUR lors de la compilation\nligne 2: Instruction inconnue \n-->   BADMNEMONIC W  remark\n\n" \
  "error box printed line by line"
[ -f bad.COD ] && fail "no object after an error"

expect_status 2 "missing source" "$asm" missing.asm
expect_file out.txt "\nImpossible d'ouvrir le fichier source\nmissing.asm\n\n" "missing source message"

printf '* a\n* b\n* c\n' > three.asm
expect_status 0 "--progress" "$asm" --progress three.asm
expect_file err.txt "Compilation de la fenêtre courante: Ligne actuelle numero 1\nCompilation de la fenêtre courante: Ligne actuelle numero 3\n" \
  "--progress into a file: the first and the last states"
grep -q "Ligne actuelle" out.txt && fail "progress stays off standard output"

expect_status 0 "source from standard input" "$asm" - fromstdin.COD < three.asm
cmp -s fromstdin.COD three.COD || fail "the object of standard input is the file's"
expect_file out.txt "  Compilation(3 lignes): OK\n  Fichier Source: stdin\n  Fichier Objet:  fromstdin.COD\n" \
  "summary of a source from standard input"
printf 'RTN\n' | "$asm" --check - >out.txt 2>&1 || fail "--check of a pipe"
expect_status 2 "standard input needs OBJECT" "$asm" -
grep -q "needs OBJECT" err.txt || fail "standard input without OBJECT is explained"

printf 'RTN\nGOTO NOWHERE\n' > undefined.asm
printf '* lib\nA=0 Q\n' > lib.asm
printf 'RTN\n[lib\n' > uses_lib.asm
expect_status 1 "--diagnostics" "$asm" --diagnostics --check uses_lib.asm
expect_file err.txt "lib.asm:2: error 6: Champ incorrect/absent \n" "diagnostic of an error in an include"
expect_status 1 "--diagnostics" "$asm" --diagnostics --check undefined.asm
expect_file err.txt "undefined.asm:2: error 13: LabelNOWHEREappelé mais pas déclaré!\n" "diagnostic of an undefined label"
printf 'RTN\nBAD\n' | "$asm" --diagnostics - x.COD >out.txt 2>err.txt
expect_file err.txt "<stdin>:2: error 1: Instruction inconnue \n" "diagnostic of standard input"

printf 'BAD\033[2J\n' > escape.asm
expect_status 1 "control bytes" "$asm" --check escape.asm
grep -q $'\033' out.txt && fail "a quoted line writes no escape byte"

expect_status 1 "failed run into /dev/null" "$asm" bad.asm /dev/null
[ -c /dev/null ] || fail "/dev/null survives a failed run"
expect_status 0 "run into /dev/null" "$asm" three.asm /dev/null
[ -c /dev/null ] || fail "/dev/null survives a run"

# The object into standard output: the bytes alone go down the pipe, the
# summary goes to standard error; /dev/fd/1 and a named pipe work alike.
"$asm" three.asm /dev/stdout 2>err.txt | od -An -tx1 -v | tr -d ' \n' > piped.txt
[ "$(cat piped.txt)" = "$(od -An -tx1 -v three.COD | tr -d ' \n')" ] ||
  fail "object through /dev/stdout into a pipe: $(cat piped.txt)"
grep -q "Compilation(3 lignes): OK" err.txt || fail "the summary goes to standard error beside /dev/stdout"
"$asm" three.asm /dev/fd/1 2>/dev/null | cmp -s - three.COD || fail "object through /dev/fd/1 into a pipe"
"$asm" bad.asm /dev/stdout 2>err.txt | od -c > piped.txt
grep -q "Instruction inconnue" err.txt || fail "an error box goes to standard error beside /dev/stdout"
grep -q "Instruction" piped.txt && fail "an error box written into the object's pipe"
mkfifo object.fifo
timeout 20 cat object.fifo > from_fifo.COD &
expect_status 0 "object into a named pipe" "$asm" three.asm object.fifo
wait
cmp -s from_fifo.COD three.COD || fail "object through a named pipe"
grep -q "Compilation(3 lignes): OK" out.txt || fail "the summary stays on standard output beside a named pipe"

# A symbolic link as the object: followed on success, and after a failure
# the link goes, never the file it leads to.
mkdir -p keep.d && printf 'precious' > keep.d/target.COD
ln -s keep.d/target.COD linked.COD
expect_status 1 "failed run through a link" "$asm" bad.asm linked.COD
[ "$(cat keep.d/target.COD)" = "precious" ] || fail "a failed run truncated or removed a link's target"
[ -e linked.COD ] || [ -L linked.COD ] && fail "a failed run leaves the link to the old object"
ln -s keep.d/target.COD linked.COD
expect_status 0 "run through a link" "$asm" three.asm linked.COD
[ -L linked.COD ] || fail "a run through a link keeps the link"
cmp -s keep.d/target.COD three.COD || fail "a run through a link writes the object where it leads"

# The examples assemble from another directory: their includes are found
# beside the files that include them.
for example in "$data"/../../examples/*.asm; do
  expect_status 0 "example $(basename "$example")" "$asm" "$example" "$(basename "$example" .asm).COD"
done

cp "$data/golden.asm" golden.asm
expect_status 0 "golden program" "$asm" golden.asm
cmp -s golden.COD "$data/golden.COD" || fail "golden program object differs from the checked-in one"

# A source that never ends stops at the size limit instead of being read for ever.
expect_status 2 "endless source" timeout 60 "$asm" --check /dev/zero
expect_file out.txt "\nFichier source trop grand (plus de 64 Mio)\n/dev/zero\n\n" "endless source message"

cp "$data/golden.asm" PROG.ASM
expect_status 0 "--listing" "$asm" --listing PROG.LST PROG.ASM listed.COD
cmp -s PROG.LST "$data/golden.lst" || fail "listing of the golden program differs from the checked-in one"
cmp -s listed.COD "$data/golden.COD" || fail "a listing changes the object"
expect_status 2 "listing over the source" "$asm" --listing PROG.ASM PROG.ASM
cmp -s PROG.ASM "$data/golden.asm" || fail "a listing named like the source overwrote it"

[ "$failures" -eq 0 ] && echo "all command-line checks passed"
exit $((failures > 0))

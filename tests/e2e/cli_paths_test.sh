#!/usr/bin/env bash
# Acceptance checks of the command-line assembler's file names: the default
# object of a source deep in the tree (far past DOS's 79 characters) lies
# beside it under the source's own name; pipes, process substitution,
# /dev/stdin and an include that is a FIFO are read as before.
set -uo pipefail
source "$(dirname "$0")/cli_lib.sh"
asm="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
enter_scratch

printf '* a program\n  RTN\n' > prog.asm
expect_status 0 "reference object" "$asm" prog.asm
mv prog.COD reference.COD

deep="$work"
for letter in a b c d e; do deep+="/$(printf "$letter%.0s" $(seq 60))"; done
mkdir -p "$deep"
cp prog.asm "$deep/a-source-with-a-long-name.asm"
expect_status 0 "a source past 79 characters" "$asm" "$deep/a-source-with-a-long-name.asm"
cmp -s "$deep/a-source-with-a-long-name.COD" reference.COD || fail "the object beside the deep source"
objects="$(find "$work" -name '*.COD' | sort)"
[ "$objects" = "$(printf '%s\n' "$deep/a-source-with-a-long-name.COD" "$work/reference.COD" | sort)" ] ||
  fail "objects written: $objects"
grep -qF "Fichier Objet:  a-source-with-a-long-name.COD" out.txt || fail "the summary names the object"

expect_status 0 "standard input" "$asm" - stdin.COD < prog.asm
cmp -s stdin.COD reference.COD || fail "the object of standard input"
expect_status 0 "/dev/stdin" "$asm" /dev/stdin devstdin.COD < prog.asm
cmp -s devstdin.COD reference.COD || fail "the object of /dev/stdin"
expect_status 0 "process substitution" "$asm" <(cat prog.asm) substituted.COD
cmp -s substituted.COD reference.COD || fail "the object of a process substitution"

mkfifo lib.asm
printf '[lib\n' > main.asm
{ printf '* from the pipe\n  RTN\n' > lib.asm; } &
expect_status 0 "an include that is a FIFO" timeout 20 "$asm" main.asm
wait
grep -qF "Compilation(3 lignes): OK" out.txt || fail "the FIFO's lines: $(cat out.txt)"

[ "$failures" -eq 0 ] && echo "all file name checks passed"
exit $((failures > 0))

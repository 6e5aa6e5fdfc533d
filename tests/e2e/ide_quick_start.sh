#!/usr/bin/env bash
# The README's quick start, as a reader follows it: its program (taken from
# the README itself) in SWAP.ASM, "Compiler" stops on line 3 with the message
# the README shows and leaves the cursor there; the blank the README asks for
# is typed in; "Compiler sur Disque" then writes SWAP.COD, the same object as
# the example swap.asm.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
here="$(realpath "$(dirname "$0")")"
readme="$here/../../README.md"
golden="$here/../data/examples/swap.COD"
start_quarnel "$1" 80 25 xterm-256color

# The program: the block indented by eight blanks under the first step.
awk '/^## Quick start/ { inside = 1; next }
     inside && /^2\. / { exit }
     inside && /^        / { print substr($0, 9) }' "$readme" >"$E2E_DIR/SWAP.ASM"
grep -q 'D1=D1+5' "$E2E_DIR/SWAP.ASM" || fail "the README's program was not found"

close_about
keys F3
wait_for "Ouverture fichier"
wait_for "SWAP.ASM"
keys -l SWAP.ASM
keys Enter
wait_for " $E2E_DIR/SWAP.ASM "

keys M-c
wait_for "Compiler sur Disque"
keys c
wait_for "ligne 3: Instruction inconnue"
screen_text | grep -qF -- "-->          D1=D1+5" || fail "the line is not quoted as the README shows"
keys Enter
wait_gone "ligne 3: Instruction inconnue"
wait_for " 3:1 "

# The mend: the count after a blank.
keys End BSpace
keys -l "  5"
wait_for "D1=D1+  5"
keys M-c
wait_for "Compiler sur Disque"
keys d
wait_for "Fichier Objet"
keys Enter
wait_gone "Fichier Objet"
cmp -s "$E2E_DIR/SWAP.COD" "$golden" || fail "SWAP.COD is not the object of examples/swap.asm"

keys M-x
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_quick_start: ok"

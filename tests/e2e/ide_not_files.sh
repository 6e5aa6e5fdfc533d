#!/usr/bin/env bash
# Things that are not files, at 80 by 25 under TERM=screen: F3 on a FIFO and
# on a link to the terminal shows "Error reading file" at once and the
# program goes on; a compile that includes a FIFO or a link to the terminal
# stops with "Link incorrect" and the keys typed afterwards reach the
# editor. "Compiler" on a window whose file lies in another directory finds
# the includes beside that file, after those of the current directory.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 screen

mkfifo "$E2E_DIR/pipe.asm"
ln -s /dev/tty "$E2E_DIR/tty.asm"
mkdir "$E2E_DIR/other"
printf '[LIB\n[BOTH\n' >"$E2E_DIR/other/MAIN.ASM"
printf '* lib 1\n* lib 2\n* lib 3\n' >"$E2E_DIR/other/LIB.asm"
printf '* beside the file, not read: the current directory comes first\n' >"$E2E_DIR/other/BOTH.asm"
printf '* 1\n* 2\n* 3\n* 4\n* 5\n' >"$E2E_DIR/BOTH.asm"

# open_typed NAME: F3, the name typed, Enter.
open_typed() {
  keys F3
  wait_for "Ouverture fichier"
  keys -l "$1"
  keys Enter
}
# read_error: the editor's error box, closed with Enter.
read_error() {
  wait_for "Error reading file"
  keys Enter
  wait_gone "Error reading file"
}
# new_window: Fichier > Nouveau, until the untitled window shows.
new_window() {
  keys M-f
  wait_for "Nouveau"
  keys n
  wait_for " Untitled "
}
# compile_window: Compilation > Compiler.
compile_window() {
  keys M-c
  wait_for "Compiler sur Disque"
  keys c
}
# ok: closes the box on the screen with its OK button.
ok() {
  wait_for "OK    ▄"
  keys Enter
  wait_gone "OK    ▄"
}

close_about

# F3 on a FIFO and on a link to the terminal: refused at once.
open_typed pipe.asm
read_error
open_typed tty.asm
read_error

# Includes of both in a compile: "Link incorrect", and the keys typed next
# go into the text.
for name in pipe tty; do
  new_window
  keys -l "[$name"
  wait_for "[$name"
  compile_window
  wait_for "Link incorrect"
  wait_for "--> [$name"
  ok
  keys End
  keys -l " * typed after $name"
  wait_for "[$name * typed after $name"
done

# Compiler on a file of another directory: LIB beside the file, BOTH from
# the current directory (2 + 3 + 5 lines).
open_typed other/MAIN.ASM
wait_for " $E2E_DIR/other/MAIN.ASM "
compile_window
wait_for "lignes): OK"
screen_text | grep -qF "Compilation(10 lignes): OK" || fail "the includes read"
ok

keys M-x
wait_for "Save untitled file?"
keys n
wait_for "Save untitled file?"
keys n
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_not_files: ok"

#!/usr/bin/env bash
# Names far past DOS's 79 characters, at 120 by 40 under xterm-256color: a
# file some 400 characters deep is opened through "Ouverture fichier" (the
# name typed relative to the current directory, over 360 characters), is
# compiled to disk into the object beside it, and is saved under another
# long name through "Sauver dans...".
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 120 40 xterm-256color

relative=""
for letter in a b c d e f; do relative+="$(printf "$letter%.0s" $(seq 60))/"; done
mkdir -p "$E2E_DIR/$relative"
printf '* the long way down\n  RTN\n' >"$E2E_DIR/${relative}PROG.ASM"
((${#relative} > 255)) || fail "the relative name is not long enough"

# ok: closes the box on the screen with its OK button.
ok() {
  wait_for "OK    ▄"
  keys Enter
  wait_gone "OK    ▄"
}

close_about

keys F3
wait_for "Ouverture fichier"
keys -l "${relative}PROG.ASM"
keys Enter
wait_for "* the long way down"
screen_text | grep -qF "Error reading file" && fail "the long name was not opened"

# Compiler sur Disque: the object lies beside the source.
keys M-c
wait_for "Compiler sur Disque"
keys d
wait_for "lignes): OK"
screen_text | grep -qF "Fichier Objet:  PROG.COD" || fail "the object's name"
ok
[[ -s "$E2E_DIR/${relative}PROG.COD" ]] || fail "no PROG.COD beside the source"

# Sauver dans...: another long name, in the same deep directory.
keys M-f
wait_for "Sauver dans"
keys a
wait_for "Save file as"
keys -l "$E2E_DIR/${relative}COPY.ASM"
keys Enter
wait_gone "Save file as"
deadline=$((SECONDS + E2E_TIMEOUT))
until [[ -s "$E2E_DIR/${relative}COPY.ASM" ]]; do
  ((SECONDS < deadline)) || fail "COPY.ASM was not written"
  sleep 0.1
done
cmp -s "$E2E_DIR/${relative}COPY.ASM" "$E2E_DIR/${relative}PROG.ASM" || fail "COPY.ASM differs"

keys M-x
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_long_paths: ok"

#!/usr/bin/env bash
# The two file dialogs in a real terminal: Fichier > Ouvrir... lists a
# prepared directory, goes into a subdirectory and back, Escape closes it;
# Fichier > Changer rép... changes the directory, and the next Ouvrir...
# lists the new one.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 xterm-256color

# The program runs in $E2E_DIR; the dialogs read it only when they open.
mkdir -p "$E2E_DIR/sub/deep" "$E2E_DIR/other"
touch "$E2E_DIR/PROG.ASM" "$E2E_DIR/lib.asm" "$E2E_DIR/notes.txt" "$E2E_DIR/.hidden.asm" \
  "$E2E_DIR/sub/INNER.ASM" "$E2E_DIR/other/OTHER.asm"

wait_for "Version 1.03ß"
keys Enter
wait_gone "Version 1.03ß"

# The names of the file list's first column (the dialog's frame is at
# column 15 of row 2; the list's rows are 8 to 15, its first column's text
# starts at column 19).
list() {
  local y line item
  for y in $(seq 8 15); do
    line="$(row "$y")"
    item="${line:19:14}"
    item="${item%"${item##*[! ]}"}"
    [[ -n "$item" ]] && echo "$item"
  done
  return 0
}
expect_list() {
  local want
  want="$(printf '%s\n' "$@")"
  [[ "$(list)" == "${want%$'\n'}" ]] || fail "file list: expected [$want] got [$(list)]"
}

keys M-f
wait_for "Ouvrir..."
keys o
wait_for "Ouverture fichier"
wait_for "PROG.ASM"
expect_rows 15 2 "╔═[■]══════════ Ouverture fichier ══════════════╗"
expect_rows 17 4 " Nom"
expect_rows 17 5 "  *.asm*"
expect_rows 17 7 " Fichiers"
screen_text | grep -qF "Ouvrir  ▄" || fail "the Ouvrir button"
screen_text | grep -qF "Annuler  ▄" || fail "the Annuler button"
expect_list PROG.ASM lib.asm other/ sub/ ../
screen_text | grep -qF "$E2E_DIR/*.asm*" || fail "the information pane shows the directory"

# Into sub/ from the list (Tab, type-ahead "s", Enter), and back with "..".
keys Tab
keys s
wait_for "sub/*.asm*"
keys Enter
wait_for "INNER.ASM"
expect_list INNER.ASM deep/ ../
screen_text | grep -qF "$E2E_DIR/sub/*.asm*" || fail "the pane follows into sub/"
keys . .
wait_for "../*.asm*"
keys Enter
wait_for "PROG.ASM"
expect_list PROG.ASM lib.asm other/ sub/ ../

keys Escape
wait_gone "Ouverture fichier"

# Changer rép... to other/, typed into the name field.
keys M-f
wait_for "Changer rép..."
keys c
wait_for "Changer Répertoire"
wait_for "Arbre de répertoires"
keys C-y
keys -l other
keys Enter
wait_gone "Changer Répertoire"

keys F3
wait_for "Ouverture fichier"
wait_for "OTHER.asm"
expect_list OTHER.asm ../
screen_text | grep -qF "$E2E_DIR/other/*.asm*" || fail "Ouvrir... lists the new directory"
keys Escape
wait_gone "Ouverture fichier"

keys M-x
[[ "$(wait_exit)" == "EXIT=0" ]] || fail "exit status"

#!/usr/bin/env bash
# An editor window as a person uses it, at 80 by 25 under TERM=screen: a
# prepared file (CRLF line ends, no final line end) opened with F3, edited,
# copied, cut and pasted through the clipboard window, an undo, saved with F2
# (the old text goes to PROG.BAK, the file holds the new text byte for byte),
# then Alt-X on a modified text asks first: Cancel keeps the program running,
# No quits without saving.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 screen

old=$'alpha beta\r\ngamma\r\n\tdelta\r\nlast line'
new=$'X alpha beta\r\n\r\n\tdelta\r\nlast line\r\ngamma'
printf '%s' "$old" >"$E2E_DIR/PROG.ASM"

# wait_file NAME: until the file exists in the program's directory.
wait_file() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    [[ -e "$E2E_DIR/$1" ]] && return 0
    sleep 0.1
  done
  fail "waited for the file $1"
}
# expect_file NAME TEXT: the file holds TEXT byte for byte.
expect_file() {
  cmp -s "$E2E_DIR/$1" <(printf '%s' "$2") ||
    fail "$1 holds [$(od -c "$E2E_DIR/$1" | head -20)]"
}
# editor_line N TEXT: the window's text line N (from 1) reads TEXT, blanks after it.
editor_line() {
  expect_rows 0 "$((1 + $1))" "║$2$(printf ' %.0s' $(seq $((20 - ${#2}))))"
}
# show_clipboard TEXT: Edition > Montrer Presse-papier shows TEXT; Alt-F3 hides it again.
show_clipboard() {
  keys M-e
  wait_for "Montrer Presse-papier"
  keys m
  wait_for " Clipboard "
  editor_line 1 "$1"
  editor_line 2 ""
  keys M-F3
  wait_gone " Clipboard "
}

close_about

# F3, the name typed over the pattern.
keys F3
wait_for "Ouverture fichier"
wait_for "PROG.ASM"
keys -l PROG.ASM
keys Enter
wait_for "$E2E_DIR/PROG.ASM"
expect_rows 0 1 "╔═[■]"
[[ "$(row 1)" == *" $E2E_DIR/PROG.ASM ══"*"═1═[↕]═╗" ]] || fail "title and number 1: $(row 1)"
editor_line 1 "alpha beta"
editor_line 2 "gamma"
editor_line 3 "        delta"
editor_line 4 "last line"
expect_rows 0 23 "╚═══════ 1:1 ═"

# Typing marks the text modified (☼ in the frame).
keys -l "X "
wait_for " 1:3 "
editor_line 1 "X alpha beta"
expect_rows 0 23 "╚═☼═════ 1:3 ═"

# Copy: Shift-End selects the rest of the line, Ctrl-Ins copies it.
keys S-End
wait_for " 1:13 "
keys C-Insert
show_clipboard "alpha beta"
editor_line 1 "X alpha beta"

# Cut: the second line, selected with Shift-End, goes with Shift-Del.
keys Down Home
wait_for " 2:1 "
keys S-End
wait_for " 2:6 "
keys S-Delete
wait_for " 2:1 "
editor_line 2 ""
editor_line 3 "        delta"
show_clipboard "gamma"

# Paste at the end of the text on a new line (Enter adds the file's CRLF).
keys C-PageDown
wait_for " 4:10 "
keys Enter S-Insert
wait_for " 5:6 "
editor_line 5 "gamma"
# Edition > Annuler takes the paste back, Edition > Coller pastes again.
keys M-e
wait_for "Montrer Presse-papier"
keys a
wait_for " 5:1 "
editor_line 5 ""
keys M-e
wait_for "Montrer Presse-papier"
keys o
wait_for " 5:6 "
editor_line 5 "gamma"

# F2: the old text is kept as PROG.BAK, the file takes the new one.
keys F2
wait_for "╚═══════ 5:6 ═"
wait_file PROG.BAK
expect_file PROG.BAK "$old"
expect_file PROG.ASM "$new"

# Alt-X on a modified text asks first; Cancel (Escape) keeps everything.
keys -l Z
wait_for "╚═☼═════ 5:7 ═"
keys M-x
wait_box "$E2E_DIR/PROG.ASM has been modified. Save? Yes ▄ No ▄ Cancel ▄"
keys Escape
wait_gone "Cancel  ▄"
editor_line 5 "gammaZ"
[[ ! -s "$E2E_DIR/exit" ]] || fail "the program ended on Cancel"
# No drops the change and quits.
keys M-x
wait_box "$E2E_DIR/PROG.ASM has been modified. Save?"
keys n
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
expect_file PROG.ASM "$new"
expect_file PROG.BAK "$old"
left="$(cd "$E2E_DIR" && ls -A)"
[[ "$left" == $'PROG.ASM\nPROG.BAK\nexit' ]] || fail "files left: $left"
echo "ide_editor: ok"

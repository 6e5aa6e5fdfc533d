#!/usr/bin/env bash
# Find and replace in an editor window at 80 by 25 under TERM=screen, from
# the Recherche menu: a case-sensitive find, Suivant up to "Search string
# not found.", a replace with prompts answered Yes and No, a replace of all
# without prompts, one undo step for it; F2 saves what the screen shows.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 screen

printf 'LOOP  A=A+B W\n      GOTO LOOP\nloop  C=C+1 A\n      GOTO loop\n' >"$E2E_DIR/P.ASM"

# editor_line N TEXT: the window's text line N (from 1) reads TEXT, blanks after it.
editor_line() {
  expect_rows 0 "$((1 + $1))" "║$2$(printf ' %.0s' $(seq $((20 - ${#2}))))"
}
# expect_text LINE...: the window's first lines.
expect_text() {
  local n=1 line
  for line in "$@"; do
    editor_line "$n" "$line"
    n=$((n + 1))
  done
}
# search_menu LETTER: Recherche, then the item of that hot letter.
search_menu() {
  keys M-r
  wait_for "Remplacer..."
  keys "$1"
}
# selected ROW TEXT: screen row ROW shows TEXT, and only it, in the colours of a selection.
selected() {
  screen_colours | sed -n "$(($1 + 1))p" | grep -qP "\\[47m\\Q$2\\E\x1b" ||
    fail "row $1 does not show [$2] selected: $(screen_colours | sed -n "$(($1 + 1))p" | cat -v)"
}

close_about
keys F3
wait_for "Ouverture fichier"
wait_for "P.ASM"
keys -l P.ASM
keys Enter
wait_for "$E2E_DIR/P.ASM"
expect_text "LOOP  A=A+B W" "      GOTO LOOP" "loop  C=C+1 A" "      GOTO loop" ""

# Chercher...: "loop", case sensitive, skips the upper-case ones.
search_menu c
wait_for "Text to find"
expect_rows 21 6 \
  "╔═[■]═══════════ Find ═══════════════╗" \
  "║                                    ║" \
  "║  Text to find                      ║"
expect_rows 21 11 \
  "║   [ ] Case sensitive               ║" \
  "║   [ ] Whole words only             ║"
keys -l loop
keys M-c
wait_for "[X] Case sensitive"
keys Enter
wait_gone "Text to find"
wait_for " 3:5 "
selected 4 loop
# Suivant finds the next one, then says there is none.
search_menu s
wait_for " 4:16 "
search_menu s
wait_for "Search string not found."
keys Enter
wait_gone "Search string not found."
wait_for " 4:16 "

# Remplacer...: "LOOP" by "START", asking each time; Yes, then No.
keys C-PageUp
wait_for " 1:1 "
search_menu r
wait_for "New text"
screen_text | grep -qF "[X] Case sensitive" || fail "the options of the last search are kept"
screen_text | grep -qF "  loop  " || fail "the text of the last search is offered"
screen_text | grep -qF "[X] Prompt on replace" || fail "prompting is the default"
keys -l LOOP
keys Tab
keys -l START
keys M-r
wait_for "[X] Replace all"
keys Enter
wait_gone "New text"
wait_for "Replace this occurence?"
selected 2 LOOP
# Under the question the window's frame is passive, its bars and indicator
# hidden with it: the bottom line is all single.
expect_rows 0 23 "└$(printf '─%.0s' {1..78})┘"
keys y
wait_for "START  A=A+B W"
wait_for "Replace this occurence?"
selected 3 LOOP
keys n
wait_gone "Replace this occurence?"
expect_text "START  A=A+B W" "      GOTO LOOP" "loop  C=C+1 A" "      GOTO loop" ""

# Every "goto" whatever its case, replaced at once; Annuler takes it back in one step.
keys C-PageUp
wait_for " 1:1 "
search_menu r
wait_for "New text"
keys -l goto
keys Tab
keys -l JUMP
keys M-c M-p
wait_for "[ ] Case sensitive"
wait_for "[ ] Prompt on replace"
screen_text | grep -qF "[X] Replace all" || fail "Replace all is kept"
keys Enter
wait_gone "New text"
wait_for " 4:11 "
expect_text "START  A=A+B W" "      JUMP LOOP" "loop  C=C+1 A" "      JUMP loop" ""
keys M-e
wait_for "Montrer Presse-papier"
keys a
wait_for "      GOTO LOOP "
expect_text "START  A=A+B W" "      GOTO LOOP" "loop  C=C+1 A" "      GOTO loop" ""
keys M-e
wait_for "Montrer Presse-papier"
keys a
wait_for "LOOP  A=A+B W "
expect_text "LOOP  A=A+B W" "      GOTO LOOP" "loop  C=C+1 A" "      GOTO loop" ""

# Suivant repeats the last replace (all of them, no prompt); F2 saves it.
search_menu s
wait_for "      JUMP loop "
expect_text "LOOP  A=A+B W" "      JUMP LOOP" "loop  C=C+1 A" "      JUMP loop" ""
keys F2
wait_for "╚════"
deadline=$((SECONDS + E2E_TIMEOUT))
until [[ -e "$E2E_DIR/P.BAK" ]]; do
  ((SECONDS < deadline)) || fail "no P.BAK"
  sleep 0.1
done
cmp -s "$E2E_DIR/P.ASM" <(printf 'LOOP  A=A+B W\n      JUMP LOOP\nloop  C=C+1 A\n      JUMP loop\n') ||
  fail "P.ASM holds [$(cat "$E2E_DIR/P.ASM")]"

keys M-x
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_editor_search: ok"

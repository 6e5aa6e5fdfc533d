#!/usr/bin/env bash
# Keys as terminals send them, at 80 by 25 under TERM=screen: an escape
# sequence nobody knows is dropped whole (never typed into the text), one Esc
# closes a menu opened with Alt together with the bar, the editor's
# indicator shows long numbers whole; then F3 in the forms of the other
# terminal families under TERM=linux (tmux sends its own forms whatever
# TERM says), and TERM=dumb is refused.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 screen
close_about

# Nouveau: an empty window.
keys M-f
wait_for "Nouveau"
keys n
wait_for "Untitled"

# Unknown sequences, complete and with parameters, arrive between letters
# and leave nothing behind: ESC [ 2 5 ~ (a key this terminal does not
# have), ESC [ 9 9 ; 9 ~, ESC [ 1 ; 9 Z, ESC O x.
keys -l a
keys -H 1b 5b 32 35 7e
keys -l b
keys -H 1b 5b 39 39 3b 39 7e
keys -l c
keys -H 1b 5b 31 3b 39 5a 1b 4f 78
keys -l d
wait_for "║abcd "
screen_text | grep -qF '[25~' && fail "an unknown sequence was typed into the text"
screen_text | grep -qF '99;9' && fail "an unknown sequence was typed into the text"

# Alt-E opens Edition; one Esc closes the box and the bar: the next key
# goes to the editor.
keys M-e
wait_for "Montrer Presse-papier"
keys Escape
wait_gone "Montrer Presse-papier"
keys -l e
wait_for "║abcde "

# The indicator: column 100001 shown whole (a line of 100000 characters,
# pasted as one piece), not cut to "1:1000".
head -c 100000 /dev/zero | tr '\0' 'x' > "$E2E_DIR/long.txt"
tmux -L "$E2E_SOCKET" load-buffer -b long "$E2E_DIR/long.txt"
keys C-y
tmux -L "$E2E_SOCKET" paste-buffer -p -d -b long -t "$E2E_SESSION"
wait_for " 1:100001 "

# Under TERM=linux (F3 is ESC [ [ C there), F3 in the xterm form that tmux
# sends, and in the vt220 form, opens "Ouverture fichier".
tmux -L "$E2E_SOCKET" kill-server
start_quarnel "$1" 80 25 linux
close_about
for form in "1b 4f 52" "1b 5b 31 33 7e" "1b 5b 5b 43"; do
  # shellcheck disable=SC2086
  keys -H $form
  wait_for "Ouverture fichier"
  keys Escape
  wait_gone "Ouverture fichier"
done
keys F3
wait_for "Ouverture fichier"
keys Escape
wait_gone "Ouverture fichier"

# TERM=dumb, a terminal that cannot place its cursor: refused with a
# message on standard error and status 1, before anything is drawn.
tmux -L "$E2E_SOCKET" kill-server
start_command 80 25 "TERM=dumb '$(realpath "$1")' 2>err.txt" 30
status="$(wait_exit)"
[[ "$status" == "EXIT=1" ]] || fail "TERM=dumb: $status, expected status 1"
grep -q 'the terminal "dumb" cannot place the cursor' "$E2E_DIR/err.txt" ||
  fail "TERM=dumb: no message on standard error"
screen_text | grep -q "Fichier" && fail "TERM=dumb: the environment was drawn"
echo "keys: all checks passed"

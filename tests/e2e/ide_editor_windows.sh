#!/usr/bin/env bash
# The limit of nine editor windows at 100 by 35 under TERM=xterm-256color:
# Fichier > Nouveau nine times gives the untitled windows 1 to 9, the tenth
# time the warning box; closing a modified window asks "Save untitled
# file?"; with every window closed the numbers are still used up, for
# Nouveau and for Ouvrir... alike.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 100 35 xterm-256color
touch "$E2E_DIR/PROG.ASM"

limit_box() {
  wait_for "IMPOSSIBLE"
  expect_rows 30 13 \
    "╔═[■]══════════ Warning ═══════════════╗" \
    "║                                      ║" \
    "║                IMPOSSIBLE            ║" \
    "║  Le Maximum de fenetres ouvertes est ║" \
    "║  atteint                             ║" \
    "║                                      ║" \
    "║                 OK    ▄              ║"
  keys Enter
  wait_gone "IMPOSSIBLE"
}

close_about

for n in $(seq 1 9); do
  keys M-f
  wait_for "Nouveau"
  keys n
  wait_for "═$n═[↕]═╗"
  [[ "$(row 1)" == "╔═[■]═"*"═ Untitled ═"*"═$n═[↕]═╗" ]] || fail "window $n: $(row 1)"
  [[ "$(row 33)" == "╚═══════ 1:1 ═"*"─┘" ]] || fail "window $n: $(row 33)"
done
keys -l "text of nine"
wait_for "1:13"

keys M-f
wait_for "Nouveau"
keys n
limit_box
# The box changed nothing: window 9 is still in front with its text.
[[ "$(row 1)" == *"═9═[↕]═╗" ]] || fail "window 9 is no longer in front: $(row 1)"
expect_rows 0 2 "║text of nine "

# Alt-F3 on the modified window asks; No drops the text and closes it.
keys M-F3
wait_for "Save untitled file?"
keys n
wait_for "═8═[↕]═╗"
for n in $(seq 8 -1 1); do
  wait_for "═$n═[↕]═╗"
  keys M-F3
done
wait_for "$(printf '░%.0s' {1..100})"
[[ "$(row 1)" == "$(printf '░%.0s' {1..100})" ]] || fail "the desktop is not empty: $(row 1)"

# No number is given back.
keys M-f
wait_for "Nouveau"
keys n
limit_box
keys F3
wait_for "Ouverture fichier"
wait_for "PROG.ASM"
keys -l PROG.ASM
keys Enter
limit_box
screen_text | grep -qF "PROG.ASM" && fail "a window was opened at the limit"

keys M-x
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_editor_windows: ok"

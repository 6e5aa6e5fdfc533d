#!/usr/bin/env bash
# Two calculators in a real terminal: one moved aside and used with mouse
# clicks, the other with the keyboard; both displays read back; F7 still
# opens the description box while a calculator is active.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 xterm-256color

# click X Y: a left click at screen column X, row Y (from 0).
click() {
  keys -l $'\e[<0;'"$(($1 + 1))"';'"$(($2 + 1))"'M'
  keys -l $'\e[<0;'"$(($1 + 1))"';'"$(($2 + 1))"'m'
}
# button_x CORNER_X I / button_y I: where the title of button I stands in a
# calculator whose frame starts at column CORNER_X of row 4.
button_x() { echo $(($1 + 5 * ($2 % 4) + 3)); }
button_y() { echo $((4 + 2 * ($1 / 4) + 4)); }
press() { click "$(button_x "$1" "$2")" "$(button_y "$2")"; }

close_about

# The first calculator, from the Visuel menu, moved 30 columns to the right.
open_calculator
expect_rows 5 4 "╔═[■]═ Calculator ═════╗"
keys C-F5
for _ in $(seq 30); do keys Right; done
keys Enter
wait_for "$(printf '░%.0s' {1..35})╔═[■]═ Calculator"

# The second one opens at the usual place and takes the keyboard.
keys M-v
wait_for "Calculette"
keys l
wait_for "╔═[■]═ Calculator ═════╗░"
keys 1 2 + 3 =
wait_for "               15   ║"

# Mouse clicks on the inactive first one: 7 * 6 =.
press 35 4
press 35 11
press 35 10
press 35 18
wait_for "               42   ║"
expect_rows 8 6 "               15 "
expect_rows 38 6 "               42 "

# Esc is a backspace for the calculator, not a way to close it.
keys Escape
wait_for "                0   ║"
expect_rows 35 4 "╔═[■]═ Calculator ═════╗"
expect_rows 8 6 "               15 "

# F7 works while a calculator is active; Alt-F3 closes the active one.
keys F7
wait_for "TALMIRENDE"
keys Enter
wait_gone "TALMIRENDE"
keys M-F3
wait_for "╗$(printf '░%.0s' {1..51})"
keys M-x
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_calculator: ok"

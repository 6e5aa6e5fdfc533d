#!/usr/bin/env bash
# Terminal resizes: a calculator cut by a small terminal (80x25 to 40x12) is
# whole again, border intact, when the terminal grows back; a pass through
# a terminal of one row keeps the menu bar and the status line.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 screen
resize() { tmux -L "$E2E_SOCKET" resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }
# wait_screen TEXT: until the whole screen is TEXT.
wait_screen() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    [[ "$(screen_text)" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "the screen is not as expected: $2"
}

wait_for "Version 1.03ß"
keys Enter
wait_gone "Version 1.03ß"
keys M-v
wait_for "Calculette"
keys l
wait_for "Calculator"
whole="$(screen_text)"

resize 40 12
# The calculator, 15 rows high, is cut to the desktop's 10 rows and moved
# up, its frame whole.
wait_for "░░░░░╚══════════════════════╝░░░░░░░░░░░"
expect_rows 5 1 "╔═[■]═ Calculator ═════╗"
[[ "$(row 11)" == " F2 Sauver  F3 Ouvrir  Alt-F3 Fermer" ]] || fail "status line at 40x12"

resize 80 25
wait_screen "$whole" "as before the resize"

resize 20 1
wait_screen "  Fichier  Edition" "the menu bar alone on one row"
resize 80 25
wait_screen "$whole" "as before the pass through one row"

keys M-x
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_resize: ok"

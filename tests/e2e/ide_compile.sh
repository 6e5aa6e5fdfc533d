#!/usr/bin/env bash
# The compile commands as far as they reach without an editor window: with
# an empty desktop and with a calculator as the current window, "Compiler"
# and "Compiler sur Disque" answer "Aucun fichier a compiler " and write
# nothing.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 xterm-256color

wait_for "Version 1.03ß"
keys Enter
wait_gone "Version 1.03ß"

# no_file_box: the information box with its text, closed with Enter.
no_file_box() {
  wait_for "Aucun fichier a compiler"
  expect_rows 20 8 \
    "╔═[■]════════ Information ═════════════╗" \
    "║                                      ║" \
    "║  Aucun fichier a compiler            ║"
  keys Enter
  wait_gone "Aucun fichier a compiler"
}

# Compilation > Compiler, from the menu.
keys M-c
wait_for "Compiler sur Disque"
keys c
no_file_box
# Compilation > Compiler sur Disque.
keys M-c
wait_for "Compiler sur Disque"
keys d
no_file_box

# A calculator answers alike.
keys M-v
wait_for "Calculette"
keys l
wait_for "Calculator"
keys M-c
wait_for "Compiler sur Disque"
keys c
no_file_box
wait_for "Calculator"

# Nothing was written in the current directory.
[[ -z "$(ls -A "$E2E_DIR" | grep -v '^exit$' || true)" ]] || fail "files written: $(ls -A "$E2E_DIR")"

keys M-x
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_compile: ok"

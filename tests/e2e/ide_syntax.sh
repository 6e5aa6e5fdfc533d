#!/usr/bin/env bash
# Syntax colours of a source typed into a new editor window, read back with
# the terminal's colours, with eight colours (TERM=screen) and with 256
# (xterm-256color); then "Compiler" marks the line of the error until it is
# typed on.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"

# hue_before TEXT DIGIT: the colours right before TEXT set the foreground to
# DIGIT (3x, or the bright 9x).
hue_before() {
  local sgr
  sgr="$(colour_before "$1" || true)"
  [[ "$sgr" =~ \[([0-9]+\;)*[39]$2[m\;] ]] || fail "colour before [$1] is not hue $2: $(printf '%q' "$sgr")"
}

# plain_white_before TEXT TERM: the colours before TEXT give white that is
# not bright (with eight colours, bright is bold).
plain_white_before() {
  local sgr
  sgr="$(colour_before "$1" || true)"
  [[ "$sgr" =~ \[([0-9]+\;)*37[m\;] ]] || fail "colour before [$1] is not white: $(printf '%q' "$sgr")"
  if [[ "$2" == screen ]]; then
    [[ "$sgr" == *"[0m"* && "$sgr" != *"[1m"* ]] || fail "colour before [$1] is bold: $(printf '%q' "$sgr")"
  fi
}

# row_colours N: row N of the coloured capture.
row_colours() { screen_colours | sed -n "$(($1 + 1))p"; }

check_term() {
  start_quarnel "$1" 80 25 "$2"
  close_about
  keys M-f
  wait_for "Nouveau"
  keys n
  wait_for "Untitled"
  local line
  for line in ':LOOP A=0 A  remark' '* comment' 'XYZ W' 'HEX #12AB' 'ASC "Hi"'; do
    keys -l "$line"
    keys Enter
  done
  wait_for 'ASC "Hi"'

  hue_before ":LOOP" 6   # label: cyan
  hue_before "A=0" 7     # mnemonic: white
  hue_before "XYZ" 1     # unknown mnemonic: red
  hue_before "#12AB" 2   # hexadecimal digits: green
  hue_before '"Hi"' 5    # quoted text: magenta
  # The comment and the remark are in plain (not bright) white: 37, not 97,
  # and with eight colours bold is switched off before them.
  plain_white_before "* comment" "$2"
  plain_white_before "  remark" "$2"
  # The field operand is in the text's colour (yellow), with the blank
  # before it.
  hue_before " A" 3

  # Compiler: the unknown mnemonic of line 3 is reported, and its row is
  # marked on a red background once the box is closed.
  keys M-c
  wait_for "Compiler sur Disque"
  keys c
  wait_for "ligne 3: Instruction inconnue"
  keys Enter
  wait_gone "Instruction inconnue"
  [[ "$(row 4)" == "║XYZ W"* ]] || fail "row 4: $(row 4)"
  [[ "$(row_colours 4)" =~ \[([0-9]+\;)*41[m\;]XYZ\ W ]] || fail "error line not marked"
  # Typing on it takes the mark away; the line is coloured again.
  keys -l "A"
  wait_for "║AXYZ W"
  [[ "$(row_colours 4)" != *"41m"* ]] || fail "the mark stayed after typing on the line"
  hue_before "AXYZ" 1

  # Alt-X asks about the modified text; No drops it.
  keys M-x
  wait_for "Save untitled file?"
  keys n
  local status
  status="$(wait_exit)"
  [[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
}

check_term "$1" screen
check_term "$1" xterm-256color
echo "ide_syntax: ok"

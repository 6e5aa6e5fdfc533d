#!/usr/bin/env bash
# Pasting into the environment and copying out of it, at 80 by 25 under
# TERM=screen inside tmux: a bracketed paste of indented lines arrives as
# one insertion (auto-indent adds nothing, one Annuler takes it all back), a
# paste into the name field of "Ouverture fichier" takes its first line,
# and a copy goes to the terminal's clipboard (OSC 52, kept by tmux with
# set-clipboard on) unless QUARNEL_OSC52 says no or the terminal is the
# Linux console.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 screen
tmux -L "$E2E_SOCKET" set -g set-clipboard on

# editor_line N TEXT: the window's text line N (from 1) reads TEXT, blanks after it.
editor_line() {
  expect_rows 0 "$((1 + $1))" "║$2$(printf ' %.0s' $(seq $((24 - ${#2}))))"
}
# paste TEXT: TEXT pasted as the terminal pastes it (bracketed when the
# program asked for it; tmux sends its line ends as CR).
paste() {
  printf '%s' "$1" | tmux -L "$E2E_SOCKET" load-buffer -b paste -
  tmux -L "$E2E_SOCKET" paste-buffer -p -d -b paste -t "$E2E_SESSION"
}
# clipboard: the newest tmux buffer (where OSC 52 puts a copy), or nothing.
clipboard() { tmux -L "$E2E_SOCKET" show-buffer 2>/dev/null || true; }

close_about
keys M-f
wait_for "Nouveau"
keys n
wait_for "Untitled"

# An indented block pasted with auto-indent on (the default): each line as
# it was, the cursor after it.
paste $'    LOOP  A=A+1 A\n      GOTO LOOP\n\tRTN\nend'
wait_for " 4:4 "
editor_line 1 "    LOOP  A=A+1 A"
editor_line 2 "      GOTO LOOP"
editor_line 3 "        RTN"
editor_line 4 "end"
# One Annuler takes the whole paste back.
keys M-e
wait_for "Montrer Presse-papier"
keys a
wait_for " 1:1 "
editor_line 1 ""
editor_line 2 ""

# A paste into an input line: its first line only.
keys F3
wait_for "Ouverture fichier"
keys C-y
paste $'first.asm\nsecond.asm\n'
wait_for "first.asm"
screen_text | grep -qF "second.asm" && fail "the input line took a second line"
keys Escape
wait_gone "Ouverture fichier"

# A copy reaches tmux's clipboard: typed, selected with Shift-Home, Ctrl-Ins.
keys -l "copied text"
wait_for " 1:12 "
keys S-Home
wait_for " 1:1 "
keys C-Insert
deadline=$((SECONDS + E2E_TIMEOUT))
until [[ "$(clipboard)" == "copied text" ]]; do
  ((SECONDS < deadline)) || fail "the copy did not reach the terminal's clipboard: [$(clipboard)]"
  sleep 0.1
done
keys M-x
wait_for "Save untitled file?"
keys n
wait_exit >/dev/null

# No copy goes to a terminal that does not take it: QUARNEL_OSC52=off, and
# the Linux console's TERM (as seen from inside tmux).
program="$(realpath "$1")"
for setting in "QUARNEL_OSC52=off TERM=screen" "TERM=linux"; do
  tmux -L "$E2E_SOCKET" kill-server 2>/dev/null || true
  start_command 80 25 "LC_ALL=C.UTF-8 $setting '$program'"
  tmux -L "$E2E_SOCKET" set -g set-clipboard on
  close_about
  keys M-f
  wait_for "Nouveau"
  keys n
  wait_for "Untitled"
  keys -l "not sent"
  wait_for " 1:9 "
  keys S-Home
  wait_for " 1:1 "
  keys C-Insert
  # The clipboard window shows the copy: the program has handled the key.
  keys M-e
  wait_for "Montrer Presse-papier"
  keys m
  wait_for " Clipboard "
  [[ -z "$(clipboard)" ]] || fail "$setting: a copy was sent to the terminal: [$(clipboard)]"
done
echo "paste: all checks passed"

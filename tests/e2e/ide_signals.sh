#!/usr/bin/env bash
# The signals that end the environment keep its modified texts: SIGINT and
# SIGQUIT as SIGHUP and SIGTERM, also in the middle of a long compile. Each
# modified text goes to NAME.save (beside its file, with its permission
# bits), else to the state directory; once the terminal is restored the
# program says on standard error where each copy went, and ends with 128
# plus the signal's number. A Ctrl-C typed in the editor is a key.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
program="$(realpath "$1")"

# start_in_tmux: quarnel in a fresh directory, its process number in pid,
# its standard error in err, its state directory in state/.
start_in_tmux() {
  start_command 80 25 "sh -c 'echo \$\$ > pid; XDG_STATE_HOME=\"\$PWD/state\" TERM=screen exec \"$program\" 2> err'"
  close_about
  pid="$(cat "$E2E_DIR/pid")"
}
# open_file PATH: F3, the name typed, Enter; until the window shows it.
open_file() {
  keys F3
  wait_for "Ouverture fichier"
  keys -l "$1"
  keys Enter
  wait_for "═1═"
}
# expect_ended SIGNAL: the program ended with 128 plus the signal's number.
expect_ended() {
  local status
  status="$(wait_exit)"
  [[ "$status" == "EXIT=$((128 + $(kill -l "$1")))" ]] || fail "$1 ended it with $status"
}
# expect_copy FILE TEXT MODE: the rescue copy FILE holds TEXT with MODE.
expect_copy() {
  [[ -f "$1" ]] || fail "no rescue copy $1: $(ls -la "$(dirname "$1")")"
  [[ "$(cat "$1")" == "$2" ]] || fail "$1 holds [$(cat "$1")]"
  [[ "$(stat -c %a "$1")" == "$3" ]] || fail "$1 has mode $(stat -c %a "$1")"
}
# expect_said TEXT: the program's standard error holds the line TEXT.
expect_said() {
  grep -qxF -- "$1" "$E2E_DIR/err" || fail "standard error: [$(cat "$E2E_DIR/err")]"
}
finish() {
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_DIR"
}

for signal in INT QUIT; do
  start_in_tmux
  printf 'secret\n' >"$E2E_DIR/PRIV.ASM"
  chmod 600 "$E2E_DIR/PRIV.ASM"
  open_file PRIV.ASM
  keys -l "more "
  wait_for "☼"
  # Ctrl-C in the editor is the classic editor's key (a page down), no signal.
  keys C-c
  wait_for " 2:1 "
  [[ ! -s "$E2E_DIR/exit" ]] || fail "Ctrl-C ended the program"
  kill -s "$signal" "$pid"
  expect_ended "$signal"
  expect_copy "$E2E_DIR/PRIV.ASM.save" "more secret" 600
  [[ "$(cat "$E2E_DIR/PRIV.ASM")" == "secret" ]] || fail "the file itself changed"
  expect_said "quarnel: the unsaved text of $E2E_DIR/PRIV.ASM was written to $E2E_DIR/PRIV.ASM.save"
  finish
done

# A directory removed while its file was open: the copy goes to the state
# directory; an untitled text beside the current directory.
start_in_tmux
mkdir "$E2E_DIR/src"
printf 'text\n' >"$E2E_DIR/src/GONE.ASM"
open_file src/GONE.ASM
keys -l "changed "
wait_for "☼"
keys M-f
wait_for "Nouveau"
keys n
wait_for " Untitled "
keys -l "untitled"
rm -r "$E2E_DIR/src"
kill -s TERM "$pid"
expect_ended TERM
expect_copy "$E2E_DIR/state/quarnel/GONE.ASM.save" "changed text" 600
expect_copy "$E2E_DIR/QUARNEL.save" "untitled" 600
expect_said "quarnel: the unsaved text of $E2E_DIR/src/GONE.ASM was written to $E2E_DIR/state/quarnel/GONE.ASM.save"
expect_said "quarnel: an untitled text was written to $E2E_DIR/QUARNEL.save"
finish

# A signal in the middle of a long compile (three million lines, half a
# minute with the environment's pause after each): the run stops at its
# next line, long before its end, and the copy is written.
start_in_tmux
awk 'BEGIN { for (i = 0; i < 3000000; i++) print "*" }' >"$E2E_DIR/LONG.ASM"
open_file LONG.ASM
keys -l "* changed"
wait_for "☼"
keys M-c
wait_for "Compiler sur Disque"
keys c
wait_for "Ligne actuelle numero"
kill -s HUP "$pid"
expect_ended HUP
[[ "$(head -c 10 "$E2E_DIR/LONG.ASM.save")" == "* changed*" ]] || fail "no copy of the long text"
expect_said "quarnel: the unsaved text of $E2E_DIR/LONG.ASM was written to $E2E_DIR/LONG.ASM.save"
finish
echo "ide_signals: ok"

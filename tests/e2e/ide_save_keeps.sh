#!/usr/bin/env bash
# F2 keeps what a file is, run by an ordinary user (nobody, when the tests
# run as root): a hard link keeps sharing the text, setgid and the other
# mode bits stay, a writable file in a read-only directory is saved in
# place without a backup, a file the user may not write is refused with
# "Error creating file", and a file another program changed since it was
# loaded is overwritten only after a Yes.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
program="$(realpath "$1")"

runner=""
if [[ "$(id -u)" == 0 ]]; then
  runner="setpriv --reuid=65534 --regid=65534 --clear-groups"
  $runner true 2>/dev/null || { echo "ide_save_keeps: skipped (setpriv cannot become nobody)"; exit 0; }
fi

start_command 80 25 "$runner env TERM=screen '$program'"
cd "$E2E_DIR"
mkdir ro
printf 'one\n' >H1.ASM
ln H1.ASM H2.ASM
printf 'group\n' >SGID.ASM
printf 'in place\n' >ro/PROG.ASM
printf 'not mine\n' >LOCKED.ASM
printf 'loaded\n' >OUT.ASM
if [[ -n "$runner" ]]; then chown -R 65534:65534 "$E2E_DIR"; fi
chmod 2750 SGID.ASM
chmod 444 LOCKED.ASM
chmod 555 ro
trap 'chmod 755 "$E2E_DIR/ro" 2>/dev/null; tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true; rm -rf "$E2E_DIR"' EXIT
[[ -n "$runner" ]] || [[ ! -w ro ]] || { echo "ide_save_keeps: skipped (this user writes into read-only directories)"; exit 0; }

# edit NAME TEXT: opens NAME in a new window, types TEXT at its start.
window=0
edit() {
  window=$((window + 1))
  keys F3
  wait_for "Ouverture fichier"
  keys -l "$1"
  keys Enter
  wait_for "═$window═"
  keys -l "$2"
  wait_for "☼"
}
# save: F2, until the window's modified mark goes.
save() {
  keys F2
  wait_gone "☼"
}
# expect_text FILE TEXT
expect_text() {
  [[ "$(cat "$1")" == "$2" ]] || fail "$1 holds [$(cat "$1")]"
}

close_about

edit H1.ASM "new "
save
expect_text H2.ASM "new one"
[[ "$(stat -c %i H1.ASM)" == "$(stat -c %i H2.ASM)" ]] || fail "the hard link was broken"
expect_text H1.BAK "one"

edit SGID.ASM "my "
save
expect_text SGID.ASM "my group"
[[ "$(stat -c %a SGID.ASM)" == 2750 ]] || fail "SGID.ASM has mode $(stat -c %a SGID.ASM)"

inode="$(stat -c %i ro/PROG.ASM)"
edit ro/PROG.ASM "saved "
save
expect_text ro/PROG.ASM "saved in place"
[[ "$(stat -c %i ro/PROG.ASM)" == "$inode" ]] || fail "ro/PROG.ASM is another file"
[[ "$(ls ro)" == PROG.ASM ]] || fail "ro holds $(ls -a ro)"

edit LOCKED.ASM "mine "
keys F2
wait_box "Error creating file $E2E_DIR/LOCKED.ASM."
keys Enter
wait_gone "Error creating"
expect_text LOCKED.ASM "not mine"
[[ ! -e LOCKED.BAK ]] || fail "a backup of a file that was not saved"

edit OUT.ASM "mine "
printf 'written by another program\n' >OUT.ASM.new
if [[ -n "$runner" ]]; then chown 65534:65534 OUT.ASM.new; fi
mv OUT.ASM.new OUT.ASM
keys F2
wait_box "$E2E_DIR/OUT.ASM has been modified on disk. Overwrite? Yes ▄ No ▄"
keys n
wait_gone "Overwrite?"
expect_text OUT.ASM "written by another program"
[[ ! -e OUT.BAK ]] || fail "No made a backup"
keys F2
wait_box "has been modified on disk. Overwrite?"
keys y
wait_gone "☼"
expect_text OUT.ASM "mine loaded"
expect_text OUT.BAK "written by another program"

# Quitting drops the one text that could not be saved.
keys M-x
wait_box "$E2E_DIR/LOCKED.ASM has been modified. Save?"
keys n
[[ "$(wait_exit)" == "EXIT=0" ]] || fail "quitting ended with $(cat exit)"
[[ ! -e LOCKED.ASM.save ]] || fail "a rescue copy after a quit"
echo "ide_save_keeps: ok"

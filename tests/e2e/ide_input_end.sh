#!/usr/bin/env bash
# The end of the input ends the environment: started with its input from
# /dev/null it stops at once (it used to poll the dead input for ever at full
# speed), and a hang-up of its terminal ends it too.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
program="$(realpath "$1")"

# start_with COMMAND: like start_quarnel, with the program started by COMMAND.
start_with() {
  command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
  E2E_DIR="$(mktemp -d)"
  E2E_SOCKET="quarnel-e2e-$$-$RANDOM"
  E2E_SESSION="quarnel$$"
  trap 'tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
        rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET" || true
        rm -rf "$E2E_DIR" || true' EXIT
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    "cd '$E2E_DIR' && $1; echo EXIT=\$? > '$E2E_DIR/exit'; sleep 30"
}

start_with "TERM=screen '$program' < /dev/null"
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status with no input: $status"
tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
rm -rf "$E2E_DIR"

# The program writes its process number, then becomes the program; closing
# the terminal (the tmux server goes) hangs it up.
start_with "sh -c 'echo \$\$ > pid; TERM=screen exec \"$program\"'"
wait_for "Version 1.03ß"
pid="$(cat "$E2E_DIR/pid")"
tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
deadline=$((SECONDS + E2E_TIMEOUT))
while kill -0 "$pid" 2>/dev/null; do
  ((SECONDS < deadline)) || { kill "$pid" 2>/dev/null; echo "FAIL: still running after the hang-up"; exit 1; }
  sleep 0.1
done
echo "ide_input_end: ok"

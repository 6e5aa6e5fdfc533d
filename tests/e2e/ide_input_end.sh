#!/usr/bin/env bash
# The end of the input ends the environment: started with its input from
# /dev/null it stops at once (it used to poll the dead input for ever at full
# speed), and a hang-up of its terminal ends it too.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
program="$(realpath "$1")"

start_command 80 25 "TERM=screen '$program' < /dev/null" 30
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status with no input: $status"
tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
rm -rf "$E2E_DIR"

# The program writes its process number, then becomes the program; closing
# the terminal (the tmux server goes) hangs it up.
start_command 80 25 "sh -c 'echo \$\$ > pid; TERM=screen exec \"$program\"'" 30
wait_for "Version 1.03ß"
pid="$(cat "$E2E_DIR/pid")"
tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
deadline=$((SECONDS + E2E_TIMEOUT))
while kill -0 "$pid" 2>/dev/null; do
  ((SECONDS < deadline)) || { kill "$pid" 2>/dev/null; echo "FAIL: still running after the hang-up"; exit 1; }
  sleep 0.1
done
echo "ide_input_end: ok"

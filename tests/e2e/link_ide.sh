#!/usr/bin/env bash
# Ctrl-F9 in the environment: "Compiler sur Disque" on the active window,
# then the object sent to a gkermit receiver on $QUARNEL_PORT, through a
# relay at the pace of a 9600-baud line (960 bytes a second), so that the
# transfer window can be seen and cancelled with Esc.
# Usage: link_ide.sh QUARNEL LINE_RELAY
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
program="$(realpath "$1")"
relay="$(realpath "$2")"
for tool in socat gkermit; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
line="$(mktemp -d)"
pids=()
stop_line() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$line"
}
for end in p q; do
  socat -d -d "pty,raw,echo=0,link=$line/$end.a" "pty,raw,echo=0,link=$line/$end.b" 2>/dev/null &
  pids+=($!)
done
for _ in $(seq 100); do [ -e "$line/p.a" ] && [ -e "$line/q.b" ] && break; sleep 0.05; done
"$relay" --rate 960 "$line/p.b" "$line/q.a" 2>/dev/null &
pids+=($!)

# receiver DIR: a gkermit receiver in DIR on the far end of the line.
receiver() {
  mkdir -p "$1"
  (cd "$1" && exec gkermit -r -i -P -S <"$line/q.b" >"$line/q.b" 2>"$1.log") &
  gk=$!
  pids+=($gk)
}

start_command 80 25 "QUARNEL_PORT='$line/p.a' QUARNEL_LINK_TIMEOUT=2 LC_ALL=C.UTF-8 TERM=xterm-256color '$program'"
trap 'stop_line; tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true; rm -rf "$E2E_DIR"' EXIT
# A source of some 2 KB of object: long enough to watch at 960 bytes a second.
for i in $(seq 600); do printf '\tLC(5)\t#%05X\n' "$i"; done >"$E2E_DIR/PROG.ASM"
printf '\tRTN\n' >>"$E2E_DIR/PROG.ASM"

close_about
keys F3
wait_for "Ouverture fichier"
keys -l PROG.ASM
keys Enter
wait_for "PROG.ASM"

# Ctrl-F9: the compile's summary, then the transfer window, then the result.
receiver "$line/rx1"
keys C-F9
wait_for "lignes): OK"
keys Enter
wait_for "Envoi de PROG.COD"
wait_for "Octets envoyés : "
wait_for "Echap : annuler"
# The screen is not blocked while the bytes go: the count moves.
first="$(screen_text | grep -o 'Octets envoyés : [0-9]*' | head -n1)"
deadline=$((SECONDS + 10))
while [ "$(screen_text | grep -o 'Octets envoyés : [0-9]*' | head -n1)" = "$first" ]; do
  ((SECONDS < deadline)) || fail "the count of bytes did not move"
  sleep 0.1
done
wait_for "PROG.COD envoyé à la calculatrice"
wait_for "($(stat -c %s "$E2E_DIR/PROG.COD") octets)"
keys Enter
wait_gone "PROG.COD envoyé"
for _ in $(seq 50); do kill -0 "$gk" 2>/dev/null || break; sleep 0.1; done
cmp -s "$E2E_DIR/PROG.COD" "$line/rx1/PROG" || fail "gkermit received other bytes than PROG.COD"

# Esc during the transfer: an error packet ends it on both sides.
receiver "$line/rx2"
keys C-F9
wait_for "lignes): OK"
keys Enter
wait_for "Envoi de PROG.COD"
keys Escape
wait_for "Envoi de PROG.COD annulé"
keys Enter
wait_gone "annulé"
for _ in $(seq 50); do kill -0 "$gk" 2>/dev/null || break; sleep 0.1; done
# Its retries would last 20 s: it ended on the error packet.
kill -0 "$gk" 2>/dev/null && fail "gkermit still waits after the cancel"
[ ! -e "$line/rx2/PROG" ] || fail "a cancelled transfer left a file"

keys M-x
wait_exit >/dev/null
echo "1 passed, 0 failed"

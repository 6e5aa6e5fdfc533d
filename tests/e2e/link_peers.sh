#!/usr/bin/env bash
# quarnel-link against real Kermit peers (gkermit, C-Kermit) over
# pseudo-terminal pairs made by socat; a relay of ours between two pairs
# makes a noisy line. Usage: link_peers.sh QUARNEL_LINK LINE_RELAY
set -uo pipefail
LINK="$(realpath "$1")"
RELAY="$(realpath "$2")"
for tool in socat gkermit kermit; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh)"; exit 1; }
done
WORK="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
# Short waits keep the failures quick; the peers take our Send-Init's value.
export QUARNEL_LINK_TIMEOUT=1
unset QUARNEL_PORT
passed=0

fail() { echo "FAIL: $*"; exit 1; }
ok() { echo "ok: $* ($((SECONDS - mark)) s)"; passed=$((passed + 1)); mark=$SECONDS; }
mark=$SECONDS

wait_path() {
  for _ in $(seq 200); do [ -e "$1" ] && return 0; sleep 0.05; done
  fail "$1 did not appear"
}

# pty_pair NAME: $WORK/NAME.a and $WORK/NAME.b, the two ends of one line.
pty_pair() {
  socat -d -d "pty,raw,echo=0,link=$WORK/$1.a" "pty,raw,echo=0,link=$WORK/$1.b" \
    2>"$WORK/$1.socat" &
  pids+=($!)
  wait_path "$WORK/$1.a"
  wait_path "$WORK/$1.b"
}

# gkermit_receiver DEVICE DIR: gkermit -r in DIR, on DEVICE; its pid in $peer.
gkermit_receiver() {
  mkdir -p "$2"
  (cd "$2" && exec gkermit -r -i -P -S <"$1" >"$1" 2>"$2.log") &
  peer=$!
  pids+=($peer)
}

# ckermit_server DEVICE DIR BLOCK_CHECK: a C-Kermit server restricted as the
# calculator's Kermit is: packets of 94, no windows, no streaming, binary.
ckermit_server() {
  mkdir -p "$2"
  (cd "$2" && exec kermit -Y -l "$1" -b 9600 -C "set carrier-watch off, set flow none,\
 set receive packet-length 94, set send packet-length 94, set window 1, set streaming off,\
 set block-check $3, set file type binary, set file names literal, set attributes off,\
 server, exit" </dev/null >"$2.log" 2>&1) &
  peer=$!
  pids+=($peer)
  for _ in $(seq 100); do grep -q "server mode" "$2.log" 2>/dev/null && return 0; sleep 0.05; done
  fail "the C-Kermit server did not start: $(cat "$2.log")"
}

# wait_exit PID SECONDS: until the process has ended.
wait_exit() {
  for _ in $(seq $(($2 * 20))); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
  return 1
}

object() { # object FILE SIZE SEED: an object of SIZE bytes, every byte value in it
  { printf 'HPHP48-M'; python3 -c "import random,sys; r=random.Random($3); sys.stdout.buffer.write(bytes(range(256))+bytes(r.randrange(256) for _ in range($2-264)))"; } >"$1"
}

object "$WORK/PROG.COD" 6000 1
object "$WORK/SMALL.COD" 300 2

# --- send to gkermit -r --------------------------------------------------
pty_pair g
gkermit_receiver "$WORK/g.b" "$WORK/grx"
"$LINK" --port "$WORK/g.a" send "$WORK/PROG.COD" "$WORK/SMALL.COD" 2>"$WORK/out" ||
  fail "send to gkermit: $(cat "$WORK/out")"
wait_exit "$peer" 5 || fail "gkermit still runs"
cmp -s "$WORK/PROG.COD" "$WORK/grx/PROG" || fail "gkermit received other bytes"
cmp -s "$WORK/SMALL.COD" "$WORK/grx/SMALL" || fail "gkermit received other bytes (second file)"
grep -q "PROG: 6000 bytes sent" "$WORK/out" || fail "no result line: $(cat "$WORK/out")"
# Into a pipe: the result lines alone, no progress line.
! grep -q $'\r' "$WORK/out" || fail "a progress line went into a pipe"
ok "send two objects to gkermit -r"

# --- send to a C-Kermit server, block check 1 then 3; get; finish -------
for check in 1 3; do
  pty_pair "c$check"
  ckermit_server "$WORK/c$check.b" "$WORK/srv$check" "$check"
  "$LINK" --port "$WORK/c$check.a" send --as STORED "$WORK/PROG.COD" 2>"$WORK/out" ||
    fail "send to C-Kermit (block check $check): $(cat "$WORK/out")"
  cmp -s "$WORK/PROG.COD" "$WORK/srv$check/STORED" || fail "C-Kermit stored other bytes ($check)"
  cp "$WORK/SMALL.COD" "$WORK/srv$check/FROMCALC"
  mkdir -p "$WORK/got$check"
  "$LINK" --port "$WORK/c$check.a" get FROMCALC STORED -o "$WORK/got$check" 2>"$WORK/out" ||
    fail "get from C-Kermit ($check): $(cat "$WORK/out")"
  cmp -s "$WORK/SMALL.COD" "$WORK/got$check/FROMCALC" || fail "get gave other bytes ($check)"
  cmp -s "$WORK/PROG.COD" "$WORK/got$check/STORED" || fail "get gave other bytes ($check)"
  # A name the server does not have: its error, exit status 1, no file.
  "$LINK" --port "$WORK/c$check.a" get NOSUCH -o "$WORK/got$check" 2>"$WORK/out"
  [ $? -eq 1 ] && grep -q "the other side stopped the transfer" "$WORK/out" ||
    fail "get of a missing name: $(cat "$WORK/out")"
  [ ! -e "$WORK/got$check/NOSUCH" ] || fail "get of a missing name left a file"
  # get never overwrites a file.
  "$LINK" --port "$WORK/c$check.a" get FROMCALC -o "$WORK/got$check" 2>"$WORK/out"
  [ $? -eq 2 ] && grep -q "exists" "$WORK/out" || fail "get overwrote a file: $(cat "$WORK/out")"
  "$LINK" --port "$WORK/c$check.a" get FROMCALC -o "$WORK/got$check" --force 2>"$WORK/out" ||
    fail "get --force: $(cat "$WORK/out")"
  "$LINK" --port "$WORK/c$check.a" finish 2>"$WORK/out" || fail "finish: $(cat "$WORK/out")"
  wait_exit "$peer" 5 || fail "the C-Kermit server did not end after finish"
  ok "C-Kermit server with block check $check: send, get, finish"
done

# --- a noisy line: identical bytes, or a clean failure --------------------
succeeded=0
for seed in 1 2 3; do
  pty_pair "n$seed"
  pty_pair "m$seed"
  "$RELAY" --drop 0.004 --garble 0.004 --max-faults 8 --seed "$seed" \
    "$WORK/n$seed.b" "$WORK/m$seed.a" 2>"$WORK/relay$seed" &
  pids+=($!)
  gkermit_receiver "$WORK/m$seed.b" "$WORK/nrx$seed"
  start=$SECONDS
  "$LINK" --port "$WORK/n$seed.a" send "$WORK/PROG.COD" 2>"$WORK/out"
  status=$?
  if [ $status -eq 0 ]; then
    wait_exit "$peer" 5
    cmp -s "$WORK/PROG.COD" "$WORK/nrx$seed/PROG" || fail "success with other bytes (seed $seed)"
    succeeded=$((succeeded + 1))
  else
    [ $status -eq 1 ] || fail "noisy line: exit status $status"
    grep -q "quarnel-link: " "$WORK/out" || fail "a failure without a message"
    [ $((SECONDS - start)) -lt 60 ] || fail "the retries were not bounded"
  fi
  kill %?"$RELAY" 2>/dev/null
  echo "  seed $seed: exit $status in $((SECONDS - start)) s"
done
[ $succeeded -gt 0 ] || fail "no transfer got through the noisy line"
# A line too bad to get through: the retries end it, with a message.
pty_pair n9
pty_pair m9
"$RELAY" --drop 0.15 --garble 0.15 --seed 9 "$WORK/n9.b" "$WORK/m9.a" 2>/dev/null &
pids+=($!)
gkermit_receiver "$WORK/m9.b" "$WORK/nrx9"
start=$SECONDS
"$LINK" --port "$WORK/n9.a" send "$WORK/PROG.COD" 2>"$WORK/out"
status=$?
[ $status -eq 1 ] || fail "a line too bad to use: exit status $status"
grep -qE "no answer|stopped the transfer" "$WORK/out" || fail "no clear message: $(cat "$WORK/out")"
[ $((SECONDS - start)) -lt 40 ] || fail "the retries were not bounded"
echo "  a line too bad: exit 1 in $((SECONDS - start)) s: $(cat "$WORK/out")"
ok "noisy line ($succeeded of 3 through, none wrong)"

# --- bad input: a clear error, exit status 2, nothing sent -----------------
check_error() { # check_error TEXT ARGS...: exit status 2 and TEXT on stderr
  local text="$1"
  shift
  "$LINK" "$@" 2>"$WORK/out" >/dev/null
  [ $? -eq 2 ] || fail "$* did not exit with 2"
  grep -qF -- "$text" "$WORK/out" || fail "$*: no '$text' in: $(cat "$WORK/out")"
}
check_error "No such file or directory" --port "$WORK/missing" send "$WORK/PROG.COD"
check_error "not a terminal" --port /dev/null send "$WORK/PROG.COD"
check_error "cannot be opened" --port "$WORK/g.a" send "$WORK/NOPE.COD"
cp "$WORK/PROG.COD" "$WORK/9LIVES.COD"
check_error "must start with a letter" --port "$WORK/g.a" send "$WORK/9LIVES.COD"
check_error "'-'" --port "$WORK/g.a" send "$WORK/PROG.COD" --as MY-PROG
check_error "not one of 1200, 2400, 4800, 9600" --speed 19200 --port "$WORK/g.a" finish
QUARNEL_PORT="$WORK/missing" check_error "$WORK/missing" finish
ok "bad input"

# --- a text file: a warning, and it still goes ------------------------------
pty_pair t
gkermit_receiver "$WORK/t.b" "$WORK/trx"
printf 'hello\r\n\x00\xff' >"$WORK/notes.txt"
QUARNEL_PORT="$WORK/t.a" "$LINK" send "$WORK/notes.txt" 2>"$WORK/out" || fail "text: $(cat "$WORK/out")"
grep -q "warning: .*notes.txt is not an HP48 object" "$WORK/out" || fail "no warning"
wait_exit "$peer" 5
cmp -s "$WORK/notes.txt" "$WORK/trx/NOTES" || fail "the text file arrived changed"
ok "a file that is not an object: warned, sent byte for byte"

# --- Ctrl-C, the lock, the port's settings ----------------------------------
pty_pair s
cat "$WORK/s.b" >"$WORK/heard" &
pids+=($!)
before="$(stty -g -F "$WORK/s.a")"
device="$(realpath "$WORK/s.a")"
lock="/var/lock/LCK..${device#/dev/}"
lock="${lock//pts\//pts_}"
QUARNEL_LINK_TIMEOUT=30 "$LINK" --port "$WORK/s.a" send "$WORK/PROG.COD" 2>"$WORK/out" &
first=$!
for _ in $(seq 100); do [ -s "$WORK/heard" ] && break; sleep 0.05; done
if [ -w /var/lock ]; then
  [ -f "$lock" ] || fail "no lock file $lock"
  [ "$(tr -d ' \n' <"$lock")" = "$first" ] || fail "the lock file holds $(cat "$lock"), not $first"
fi
"$LINK" --port "$WORK/s.a" finish 2>"$WORK/out2"
[ $? -eq 2 ] && grep -q "in use" "$WORK/out2" || fail "a second user got the port: $(cat "$WORK/out2")"
kill -INT $first
wait $first
status=$?
[ $status -eq 130 ] || fail "Ctrl-C: exit status $status"
sleep 0.2
grep -q "Transfer cancelled" "$WORK/heard" || fail "no error packet after Ctrl-C"
[ ! -e "$lock" ] || fail "the lock file stayed"
[ "$(stty -g -F "$WORK/s.a")" = "$before" ] || fail "the port's settings were not put back"
ok "Ctrl-C sends an error packet; lock taken and released; settings restored"

if [ -w /var/lock ]; then
  # A lock left by a process that is gone is taken over.
  sh -c 'exit 0' &
  dead=$!
  wait $dead
  printf '%10d\n' "$dead" >"$lock"
  pty_pair l
  device="$(realpath "$WORK/l.a")"
  lock="/var/lock/LCK..${device#/dev/}"
  lock="${lock//pts\//pts_}"
  printf '%10d\n' "$dead" >"$lock"
  gkermit_receiver "$WORK/l.b" "$WORK/lrx"
  "$LINK" --port "$WORK/l.a" send "$WORK/SMALL.COD" 2>"$WORK/out" || fail "stale lock: $(cat "$WORK/out")"
  [ ! -e "$lock" ] || fail "the stale lock stayed"
  ok "a stale lock is taken over"
fi

echo "$passed passed, 0 failed"

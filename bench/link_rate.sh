#!/usr/bin/env bash
# The transfer rate of quarnel-link against the line's limit and against
# C-Kermit sending the same file over the same line: two pseudo-terminal
# pairs joined by quarnel-line-relay at the pace of a 9600-baud line (960
# bytes a second each way; pseudo-terminals ignore the baud rate), gkermit -r
# receiving at the far end.
#
#   bench/link_rate.sh QUARNEL_LINK LINE_RELAY [OBJECT...]
#
# Without OBJECT, two are made: 8 000 random bytes (the worst case for
# prefixing) and 8 000 bytes of a typical code object. Prints, per file and
# sender, the seconds, the rate in file bytes per second and its share of 960.
set -euo pipefail
link="$(realpath "$1")"
relay="$(realpath "$2")"
shift 2
work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT
if [ $# -eq 0 ]; then
  { printf 'HPHP48-M'; head -c 7992 /dev/urandom; } >"$work/RANDOM.COD"
  # A code object's bytes: few controls, many small nibble pairs.
  python3 -c "
import random, sys
r = random.Random(7)
body = bytes((r.choice([0x0, 0x1, 0x2, 0x3, 0x4, 0x8, 0xA, 0xC, 0xE, 0xF]) << 4) | r.randrange(16) for _ in range(7992))
sys.stdout.buffer.write(b'HPHP48-M' + body)" >"$work/CODE.COD"
  set -- "$work/RANDOM.COD" "$work/CODE.COD"
fi
for end in p q; do
  socat -d -d "pty,raw,echo=0,link=$work/$end.a" "pty,raw,echo=0,link=$work/$end.b" 2>/dev/null &
  pids+=($!)
done
for _ in $(seq 100); do [ -e "$work/p.a" ] && [ -e "$work/q.b" ] && break; sleep 0.05; done
"$relay" --rate 960 "$work/p.b" "$work/q.a" 2>/dev/null &
pids+=($!)

# run LABEL FILE COMMAND...: one transfer to a fresh gkermit receiver.
run() {
  local label="$1" file="$2" size start end seconds
  shift 2
  rm -rf "$work/rx"
  mkdir "$work/rx"
  (cd "$work/rx" && exec gkermit -r -i -P -S <"$work/q.b" >"$work/q.b" 2>/dev/null) &
  local gk=$!
  sleep 0.2
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  wait "$gk" 2>/dev/null || true
  size=$(stat -c %s "$file")
  local got
  got="$(ls "$work/rx")"
  cmp -s "$file" "$work/rx/$got" || { echo "$label: the bytes differ"; return; }
  awk -v l="$label" -v f="$(basename "$file")" -v a="$start" -v b="$end" -v n="$size" \
    'BEGIN { s = b - a; printf "%-44s %-11s %6.2f s %5.0f bytes/s %5.1f %%\n", l, f, s, n / s, 100 * n / s / 960 }'
}

for file in "$@"; do
  run "quarnel-link" "$file" "$link" --port "$work/p.a" send "$file"
  run "C-Kermit as restricted (94, no windows, CRC)" "$file" kermit -Y -l "$work/p.a" -b 9600 -C \
    "set carrier-watch off, set flow none, set send packet-length 94, set window 1,\
 set block-check 3, set streaming off, set file type binary, set attributes off,\
 set prefixing all, set repeat counts off, send $file, exit"
  run "C-Kermit, cautious prefixing and repeats" "$file" kermit -Y -l "$work/p.a" -b 9600 -C \
    "set carrier-watch off, set flow none, set send packet-length 94, set window 1,\
 set block-check 3, set streaming off, set file type binary, set attributes off,\
 send $file, exit"
done

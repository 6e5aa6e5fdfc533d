#!/usr/bin/env bash
# Times quarnel-dis against cat on the same object of about 50 000 nibbles
# (the assembler's capacity), whole processes, output to /dev/null.
#   bench/dis_vs_cat.sh build/cli/quarnel-dis build/cli/quarnel-asm [RUNS]
# RUNS (default 300) runs of each command, in ROUNDS (default 15) turns.
set -euo pipefail
dis="$1"
asm="$2"
runs="${3:-300}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# 1 279 blocks of 39 nibbles: every family, jumps back and forward, a test.
awk 'BEGIN {
  for (i = 0; i < 1279; i++) {
    printf ":B%d  A=0 A\n  GOSUB B%d\n  ?A=B W\n  GOYES F%d\n  LC(5) #12345\n", i, i, i
    printf "  DAT0=A XS\n  GOTO B%d\n  NOP5\n:F%d  A=A+5 W\n  RTN\n", i, i
  }
}' > "$work/bench.asm"
"$asm" "$work/bench.asm" "$work/bench.COD" > /dev/null
"$dis" "$work/bench.COD" > "$work/again.asm"
"$asm" "$work/again.asm" "$work/again.COD" > /dev/null
cmp -s "$work/bench.COD" "$work/again.COD" || { echo "round trip failed" >&2; exit 1; }

# The machine may be shared: the three commands take turns, ROUNDS rounds of
# BATCH runs each, and each reports the median of its rounds and their spread.
rounds="${ROUNDS:-15}"
batch=$(( (runs + rounds - 1) / rounds ))
time_batch() {  # command... ; prints microseconds per run
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < batch; i++)); do "$@" > /dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / batch / 1000))
}
summary() {  # the values of the rounds: prints the median, the least and the most
  printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%d %d %d\n", m, v[1], v[NR] }'
}

cat_times=() dis_times=() plain_times=()
for ((r = 0; r < rounds; r++)); do
  cat_times+=("$(time_batch cat "$work/bench.COD")")
  dis_times+=("$(time_batch "$dis" "$work/bench.COD")")
  plain_times+=("$(time_batch "$dis" --plain "$work/bench.COD")")
done
read -r cat_us cat_lo cat_hi <<< "$(summary "${cat_times[@]}")"
read -r dis_us dis_lo dis_hi <<< "$(summary "${dis_times[@]}")"
read -r plain_us plain_lo plain_hi <<< "$(summary "${plain_times[@]}")"
ratios=()
for ((r = 0; r < rounds; r++)); do
  ratios+=("$(awk -v d="${dis_times[r]}" -v c="${cat_times[r]}" 'BEGIN { printf "%d", 100 * d / c }')")
done
read -r ratio ratio_lo ratio_hi <<< "$(summary "${ratios[@]}")"

nibbles=$(( ($(stat -c %s "$work/bench.COD") * 2) - 26 ))
lines=$(wc -l < "$work/again.asm")
echo "object: $nibbles nibbles of body, listing of $lines lines"
echo "$rounds rounds of $batch runs; median per run (least - most of the rounds):"
echo "cat:                 $cat_us us ($cat_lo - $cat_hi)"
echo "quarnel-dis:         $dis_us us ($dis_lo - $dis_hi)"
echo "quarnel-dis --plain: $plain_us us ($plain_lo - $plain_hi)"
awk -v m="$ratio" -v lo="$ratio_lo" -v hi="$ratio_hi" \
  'BEGIN { printf "ratio, round by round: %.2f x cat (%.2f - %.2f)\n", m / 100, lo / 100, hi / 100 }'

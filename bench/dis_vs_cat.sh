#!/usr/bin/env bash
# Times quarnel-dis against cat on the same object of about 50 000 nibbles
# (the assembler's capacity), whole processes, output to /dev/null.
#   bench/dis_vs_cat.sh build/cli/quarnel-dis build/cli/quarnel-asm [RUNS]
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

time_runs() {  # command... ; prints microseconds per run
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" > /dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

nibbles=$(( ($(stat -c %s "$work/bench.COD") * 2) - 26 ))
lines=$(wc -l < "$work/again.asm")
cat_us=$(time_runs cat "$work/bench.COD")
dis_us=$(time_runs "$dis" "$work/bench.COD")
plain_us=$(time_runs "$dis" --plain "$work/bench.COD")
echo "object: $nibbles nibbles of body, listing of $lines lines"
echo "cat:                 $cat_us us per run"
echo "quarnel-dis:         $dis_us us per run"
echo "quarnel-dis --plain: $plain_us us per run"
awk -v d="$dis_us" -v c="$cat_us" 'BEGIN { printf "ratio: %.2f x cat\n", d / c }'

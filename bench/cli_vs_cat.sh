#!/usr/bin/env bash
# Times quarnel-asm against cat on the five generated workloads, whole
# process as a user runs them, and prints the ratios.
#
#   bench/cli_vs_cat.sh [QUARNEL_ASM] [ROUNDS]
#
# QUARNEL_ASM defaults to build/cli/quarnel-asm, ROUNDS to 21. Each round runs
# `cat FILE > /dev/null`, `quarnel-asm --check FILE` and `quarnel-asm FILE
# OBJECT` once, in an order that rotates from round to round; the figures are
# the medians over the rounds, in milliseconds. The clock is bash's own
# EPOCHREALTIME, so no timing process is started around the commands.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
asm="${1:-$here/../build/cli/quarnel-asm}"
rounds="${2:-21}"
[ -x "$asm" ] || { echo "no executable $asm" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$here/make_workloads.py" "$work"


# Runs one of the three commands and appends its time in microseconds.
run_one() {  # kind file
  local start end
  start="${EPOCHREALTIME/./}"
  case "$1" in
    cat) cat "$2" >/dev/null ;;
    check) "$asm" --check "$2" >/dev/null ;;
    full) "$asm" "$2" "$work/out.COD" >/dev/null ;;
  esac
  end="${EPOCHREALTIME/./}"
  echo $((end - start)) >>"$work/$1.times"
}

median_ms() {  # file of microsecond times
  sort -n "$1" | awk '{ t[NR] = $1 } END { printf "%.2f", t[int((NR + 1) / 2)] / 1000 }'
}

printf '%-13s %7s %9s %8s %8s %7s %9s %8s\n' workload lines size cat check full check/cat full/cat
for name in dense mixed labels few comments; do
  file="$work/$name.asm"
  "$asm" --check "$file" >/dev/null || { echo "$name does not assemble" >&2; exit 1; }
  rm -f "$work"/*.times
  kinds=(cat check full)
  for ((round = 0; round < rounds; ++round)); do
    for ((k = 0; k < 3; ++k)); do run_one "${kinds[$(((round + k) % 3))]}" "$file"; done
  done
  cat_ms="$(median_ms "$work/cat.times")"
  check_ms="$(median_ms "$work/check.times")"
  full_ms="$(median_ms "$work/full.times")"
  lines="$(wc -l <"$file")"
  size="$(du -k "$file" | cut -f1)K"
  awk -v n="$name" -v l="$lines" -v s="$size" -v c="$cat_ms" -v k="$check_ms" -v f="$full_ms" \
    'BEGIN { printf "%-13s %7d %9s %8.2f %8.2f %7.2f %9.2f %8.2f\n", n, l, s, c, k, f, k / c, f / c }'
done
echo "(times in ms, medians of $rounds rounds)"

#!/usr/bin/env bash
# Builds the environment's fuzz target with clang (libFuzzer,
# AddressSanitizer, UndefinedBehaviorSanitizer) into build-fuzz/ and runs it.
#   scripts/fuzz-ide.sh [SECONDS] [WORKERS]   (default 600 seconds, 1 worker)
# Each input is an event stream fed to the whole environment on a memory
# screen, in a scratch directory of its own (tests/fuzz/ide_fuzz_harness.h).
# New inputs go to build-fuzz/ide-corpus (ide-corpus-short for runs of two
# minutes or less, emptied first); a finding is written to build-fuzz/
# as ide-crash-* (or ide-leak-*, ide-timeout-*) and the run stops with a
# failure. Replay one with build/tests/fuzz/ide_fuzz_replay FILE
# (QUARNEL_FUZZ_SHOW=1 prints the screen at the end of every burst).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"  # absolute paths: the target works in a directory of its own
seconds="${1:-600}"
workers="${2:-1}"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" --target ide_fuzzer
# A short run (check.sh) starts from the seeds alone: replaying the corpus
# of long runs would take its whole time.
corpus=build-fuzz/ide-corpus
if [ "$seconds" -le 120 ]; then
  corpus=build-fuzz/ide-corpus-short
  rm -rf "$corpus"
fi
mkdir -p "$corpus"
# The scratch directories go to a memory file system when there is one.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
parallel=()
if [ "$workers" -gt 1 ]; then parallel=(-fork="$workers" -ignore_crashes=0); fi
ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}" \
exec "$root/build-fuzz/tests/fuzz/ide_fuzzer" "$root/$corpus" \
  "$root/tests/fuzz/ide_corpus" $(ls -d "$root/tests/fuzz/ide_regressions" 2>/dev/null) \
  "${parallel[@]}" -max_total_time="$seconds" -max_len=4096 -timeout=20 -rss_limit_mb=4096 \
  -artifact_prefix="$root/build-fuzz/ide-" -print_final_stats=1

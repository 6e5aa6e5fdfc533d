#!/usr/bin/env bash
# Builds the assembler's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) into build-fuzz/ and runs it.
#   scripts/fuzz.sh [SECONDS]   (default 600)
# New inputs go to build-fuzz/corpus; a finding is written to build-fuzz/ as
# crash-* (or leak-*, timeout-*) and the run stops with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"  # absolute paths: the target works in a directory of its own
seconds="${1:-600}"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" --target asm_fuzzer
mkdir -p build-fuzz/corpus
exec "$root/build-fuzz/tests/fuzz/asm_fuzzer" "$root/build-fuzz/corpus" "$root/tests/fuzz/corpus" \
  -dict="$root/tests/fuzz/mnemonics.dict" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -artifact_prefix="$root/build-fuzz/" -print_final_stats=1

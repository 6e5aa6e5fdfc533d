#!/usr/bin/env bash
# Builds the unit tests and quarnel-asm under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs them with the
# command-line checks. The tmux end-to-end tests of the environment are left
# to the ordinary build: they test the terminal, not memory, and are slow.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARNEL_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs" --target quarnel_tests quarnel-asm
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^ide_'

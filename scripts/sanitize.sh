#!/usr/bin/env bash
# Builds the unit tests, quarnel-asm and quarnel-link under AddressSanitizer
# and UndefinedBehaviorSanitizer into build-asan/ and runs them with the
# command-line checks and the transfers with real Kermit peers. Left to the ordinary build: the tmux end-to-end tests
# of the environment, its --version, the installation and the Debian package,
# which test the terminal and the packaging, not memory (and the environment
# is not built here).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
# -O1 -g: the sanitizers' usual level, and a build several times quicker than -O2.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DQUARNEL_SANITIZE=ON \
  >/dev/null
cmake --build build-asan -j"$jobs" --target quarnel_tests quarnel_backend_tests quarnel-asm quarnel-dis \
  quarnel-link quarnel-line-relay ide_fuzz_replay
# Tests that run out of memory on purpose get a null pointer, as in a real shortage.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^(ide_|link_ide$|version_quarnel$|debian_package$|install_tree$)'

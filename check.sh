#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the unit tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, and the
# two fuzzers (the assembler's, the environment's) for a short time each when
# clang is there (FUZZ_SECONDS each).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
ctest --test-dir "$here/build" --output-on-failure -j"${JOBS:-$(nproc)}"
"$here/scripts/sanitize.sh"
if command -v clang++ >/dev/null; then
  "$here/scripts/fuzz.sh" "${FUZZ_SECONDS:-30}"
  "$here/scripts/fuzz-ide.sh" "${FUZZ_SECONDS:-25}"
else
  echo "clang++ not found: the fuzzers are not run"
fi

#!/usr/bin/env bash
# Installs what is missing, builds the environment (only the program and the
# libraries it links: the tests and benchmarks are left to check.sh), and
# starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target quarnel -j"${JOBS:-$(nproc)}"
exec "$here/build/ide/quarnel" "$@"

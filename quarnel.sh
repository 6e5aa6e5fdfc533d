#!/usr/bin/env bash
# Installs what is missing, builds, and starts the environment.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh"
if [ -x "$here/build/ide/quarnel" ]; then
  exec "$here/build/ide/quarnel"
fi
exec "$here/build/cli/quarnel-asm" --help

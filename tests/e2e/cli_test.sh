#!/usr/bin/env bash
# Acceptance checks of the command-line assembler.
set -euo pipefail
asm="$1"
"$asm" >/dev/null 2>&1 && exit 1
exit 0

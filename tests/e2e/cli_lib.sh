# Helpers for the acceptance checks of the command-line programs, as a
# script or makefile sees them: each check runs the program in a scratch
# directory; a failed check is counted and the script goes on, so that one
# run lists every failure.

failures=0

# enter_scratch: a fresh current directory, removed when the script ends.
enter_scratch() {
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  cd "$work" || exit 1
}

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect_status() {  # expected-status description command...
  local expected="$1" what="$2"; shift 2
  "$@" >out.txt 2>err.txt
  local status=$?
  [ "$status" -eq "$expected" ] || fail "$what: status $status, expected $expected"
}

expect_file() {  # file expected-content description
  if ! diff <(cat "$1") <(printf '%b' "$2") >/dev/null; then
    fail "$3"; echo "--- got:"; cat -A "$1"; echo "--- expected:"; printf '%b' "$2" | cat -A
  fi
}

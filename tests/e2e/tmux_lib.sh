# Helpers for the end-to-end tests of the environment: the program runs in a
# real terminal under tmux, keys are typed with send-keys and the screen is
# read with capture-pane. Every wait polls for the expected text.
#
# Each test gets its own tmux server (private socket, no configuration
# file), so the user's tmux and its settings play no part.

export LC_ALL=C.UTF-8
E2E_TIMEOUT="${E2E_TIMEOUT:-20}"

# start_command WIDTH HEIGHT COMMAND [LINGER]: COMMAND (a shell command
# line) runs in a fresh directory $E2E_DIR in a terminal of that size; its
# exit status goes to $E2E_DIR/exit, and with LINGER the pane stays that many
# seconds after it. Everything goes when the test script ends.
start_command() {
  command -v tmux >/dev/null || { echo "tmux is not installed"; exit 1; }
  E2E_DIR="$(mktemp -d)"
  E2E_SOCKET="quarnel-e2e-$$-$RANDOM"
  E2E_SESSION="quarnel$$"
  trap 'tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
        rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$E2E_SOCKET" || true
        rm -rf "$E2E_DIR" || true' EXIT
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s "$E2E_SESSION" -x "$1" -y "$2" \
    "cd '$E2E_DIR' && $3; echo EXIT=\$? > '$E2E_DIR/exit'${4:+; sleep $4}"
}

# start_quarnel PROGRAM WIDTH HEIGHT TERM [LOCALE]: LOCALE, when given, is
# the program's LC_ALL (tmux itself always runs under C.UTF-8).
start_quarnel() {
  local program locale="${5:-C.UTF-8}"
  program="$(realpath "$1")"
  start_command "$2" "$3" "LC_ALL=$locale TERM=$4 '$program'"
}

screen_text() { tmux -L "$E2E_SOCKET" capture-pane -p -t "$E2E_SESSION" 2>/dev/null; }
screen_colours() { tmux -L "$E2E_SOCKET" capture-pane -p -e -t "$E2E_SESSION" 2>/dev/null; }
keys() { tmux -L "$E2E_SOCKET" send-keys -t "$E2E_SESSION" "$@"; }

fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  screen_text
  exit 1
}

# wait_for TEXT: until the screen shows TEXT.
wait_for() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "waited for: $1"
}

# box_text: the text of the box on the screen (between its double bars),
# its lines joined and its runs of blanks squeezed, so that a long file name may wrap.
box_text() {
  screen_text | sed -n 's/^[^║]*║ *\([^║]*[^ ║]\) *║.*$/\1/p' | paste -sd ' ' | tr -s ' '
}
# wait_box TEXT: until the box says TEXT.
wait_box() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    [[ "$(box_text)" == *"$1"* ]] && return 0
    sleep 0.1
  done
  fail "waited for a box saying: $1"
}

# wait_gone TEXT: until the screen no longer shows TEXT.
wait_gone() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    screen_text | grep -qF -- "$1" || return 0
    sleep 0.1
  done
  fail "waited for this to go: $1"
}

# row N: line N (from 0) of the screen, trailing blanks kept.
row() { screen_text | sed -n "$(($1 + 1))p"; }

# expect_rows X Y LINE...: the lines start at column X of rows Y, Y+1, ...
expect_rows() {
  local x="$1" y="$2" line actual
  shift 2
  for line in "$@"; do
    actual="$(row "$y")"
    actual="${actual:$x:${#line}}"
    [[ "$actual" == "$line" ]] || fail "row $y at column $x: expected [$line] got [$actual]"
    y=$((y + 1))
  done
}

# close_about: the about box the environment starts with, shown and closed.
close_about() {
  wait_for "Version 1.03ß"
  keys Enter
  wait_gone "Version 1.03ß"
}

# open_calculator: a calculator opened from the Visuel menu.
open_calculator() {
  keys M-v
  wait_for "Calculette"
  keys l
  wait_for "Calculator"
}

# wait_exit: until the program has ended; prints its exit status.
wait_exit() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  while ((SECONDS < deadline)); do
    if [[ -s "$E2E_DIR/exit" ]]; then
      cat "$E2E_DIR/exit"
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

# colour_before TEXT: the SGR sequences right before TEXT in the coloured capture.
colour_before() {
  screen_colours | grep -oP "(\x1b\[[0-9;]*m)+(?=\Q$1\E)" | head -1
}

#!/usr/bin/env bash
# The shell at 120 by 40 under TERM=xterm-256color: the bars span the width,
# the boxes keep their bounds, menus open from the keyboard and the mouse,
# "~Q~uitter" ends it.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 120 40 xterm-256color

wait_for "Version 1.03ß"
expect_rows 22 5 "╔═[■]══════ Information ═══════════╗"
expect_rows 22 9 "║           Version 1.03ß          ║"
expect_rows 22 17 "╚══════════════════════════════════╝"
keys Enter
wait_gone "Version 1.03ß"
[[ "$(row 0)" == "  Fichier  Edition  Recherche  Visuel  Compilation  Aide" ]] || fail "menu bar"
[[ "$(row 39)" == " F2 Sauver  F3 Ouvrir  Alt-F3 Fermer  F5 Zoom  F6 Suivante  F10 Menu" ]] || fail "status line"
[[ "$(row 38)" == "$(printf '░%.0s' {1..120})" ]] || fail "desktop does not reach the status line"

# The Fichier menu opened with F10 and Enter; F7 works from inside it.
keys F10 Enter
wait_for "A propos de..."
expect_rows 1 9 "│ Quitter           Alt-X │"
keys F7
wait_for "TALMIRENDE"
expect_rows 14 7 "╔═[■]══════════════ Information ═══════════════════╗"
keys Enter
wait_gone "TALMIRENDE"
# The mouse (xterm SGR reports, 1-based): a click on "Fichier", then on "Quitter".
keys -l $'\e[<0;4;1M'
keys -l $'\e[<0;4;1m'
wait_for "A propos de..."
keys -l $'\e[<0;5;10M'
keys -l $'\e[<0;5;10m'
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_large: ok"

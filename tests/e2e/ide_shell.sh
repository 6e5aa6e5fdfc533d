#!/usr/bin/env bash
# The environment's shell at 80 by 25 under TERM=screen: about box, menus,
# dimmed editing commands, status keys, the information boxes, Alt-X. The
# program gets the C locale: it falls back to UTF-8 by itself, so that the
# accented texts still show right.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
start_quarnel "$1" 80 25 screen C

# The about box comes first, at (22, 5) to (58, 18).
wait_for "Version 1.03ß"
expect_rows 22 5 \
  "╔═[■]══════ Information ═══════════╗" \
  "║                                  ║" \
  "║             QUARNEL              ║" \
  "║                                  ║" \
  "║           Version 1.03ß          ║"
expect_rows 22 15 "║               OK    ▄            ║"
keys Enter
wait_gone "Version 1.03ß"
[[ "$(row 0)" == "  Fichier  Edition  Recherche  Visuel  Compilation  Aide" ]] || fail "menu bar"
[[ "$(row 24)" == " F2 Sauver  F3 Ouvrir  Alt-F3 Fermer  F5 Zoom  F6 Suivante  F10 Menu" ]] || fail "status line"
[[ "$(row 12)" == "$(printf '░%.0s' {1..80})" ]] || fail "empty desktop"
empty="$(screen_text)"

# Every menu, read back.
keys M-f
wait_for "A propos de..."
expect_rows 1 1 \
  "┌─────────────────────────┐" \
  "│ Nouveau                 │" \
  "│ Ouvrir...            F3 │" \
  "│ Sauver               F2 │" \
  "│ Sauver dans...          │" \
  "├─────────────────────────┤" \
  "│ Changer rép...          │" \
  "│ accès au DOS            │" \
  "│ Quitter           Alt-X │" \
  "├─────────────────────────┤" \
  "│ A propos de...  Ctrl-F1 │" \
  "└─────────────────────────┘"
# Right arrow moves on to the next menu.
keys Right
wait_for "Montrer Presse-papier"
expect_rows 10 1 \
  "┌───────────────────────┐" \
  "│ Annuler               │" \
  "├───────────────────────┤" \
  "│ Couper      Shift-Del │" \
  "│ Copier       Ctrl-Ins │" \
  "│ Coller      Shift-Ins │" \
  "│ Montrer Presse-papier │" \
  "├───────────────────────┤" \
  "│ Effacer      Ctrl-Del │" \
  "└───────────────────────┘"
# The editing items are dimmed, the clipboard item is not.
dim="$(colour_before " Couper")"
[[ -n "$dim" ]] || fail "no colour found before Couper"
[[ "$(colour_before " Coller")" == "$dim" ]] || fail "Coller is not dimmed like Couper"
[[ "$(colour_before " Effacer")" == "$dim" ]] || fail "Effacer is not dimmed like Couper"
[[ "$(colour_before "ontrer Presse")" != "$dim" ]] || fail "Montrer Presse-papier is dimmed"
# Choosing a dimmed item by its letter does nothing: the menu stays open,
# and Right still moves on to the next menu.
keys c Right
wait_for "Remplacer..."
expect_rows 19 1 "┌──────────────┐" "│ Chercher...  │" "│ Remplacer... │" "│ Suivant      │" "└──────────────┘"
[[ "$(colour_before " Remplacer")" == "$dim" ]] || fail "Remplacer... is not dimmed"
keys Escape Escape
keys M-v
wait_for "Calculette"
expect_rows 30 1 \
  "┌─────────────────────────┐" \
  "│ Retaille/Bouge  Ctrl-F5 │" \
  "│ Zoom                 F5 │" \
  "│ Mosaïque                │" \
  "│ Cascade                 │" \
  "│ Suivante             F6 │" \
  "│ Précédente     Shift-F6 │" \
  "│ Fermer           Alt-F3 │" \
  "├─────────────────────────┤" \
  "│ Calculette              │" \
  "└─────────────────────────┘"
keys Escape Escape
keys M-c
wait_for "Compiler sur Disque"
expect_rows 38 1 "┌─────────────────────┐" "│ Compiler            │" "│ Compiler sur Disque │" "└─────────────────────┘"
keys Escape Escape
# F10 highlights the bar; Left from the first menu wraps to the last.
keys F10 Left Down
wait_for "Description"
expect_rows 51 1 "┌─────────────────┐" "│ Description  F7 │" "└─────────────────┘"
keys Escape Escape
wait_gone "Description"

# The editing keys do nothing: once the box that F7 opens after them has
# been closed, the screen is the empty desktop again.
keys S-DC C-IC S-IC C-DC F2 F7
wait_for "TALMIRENDE"
keys Escape
wait_gone "TALMIRENDE"
[[ "$(screen_text)" == "$empty" ]] || fail "an editing key changed the screen"

# Ctrl-F1 shows the about box; Ctrl-F5 moves it one column; Alt-F3 closes it.
keys C-F1
wait_for "Version 1.03ß"
keys C-F5 Right Enter
wait_for "░░░░░░░░░░░░░░░░░░░░░░░╔═[■]"
expect_rows 23 7 "║             QUARNEL              ║"
keys M-F3
wait_gone "Version 1.03ß"

# F7 shows the description box.
keys F7
wait_for "TALMIRENDE"
expect_rows 14 7 \
  "╔═[■]══════════════ Information ═══════════════════╗" \
  "║                                                  ║" \
  "║  Ce programme est une version temporaire de      ║" \
  "║  l'assembleur QUARNEL, assembleur pour HP48 G(X) ║" \
  "║  sur PC. Ses commandes sont celles utilisees     ║" \
  "║  dans \"TALMIRENDE\".                              ║" \
  "║  ATTENTION ceci n'est qu'une version de test...  ║"
keys Escape
wait_gone "TALMIRENDE"

# Alt-X ends the program with status 0.
keys M-x
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_shell: ok"

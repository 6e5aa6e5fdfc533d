#!/usr/bin/env bash
# The compile commands on editor windows at 80 by 25 under TERM=screen:
# "Compiler" on a modified untitled window (the summary; QUARTEMP.$$$ holds
# the window's text byte for byte; the window stays modified and untitled);
# "Compiler sur Disque" on it with "Save file as" cancelled; "Compiler sur
# Disque" of an edited file (PROG.BAK, PROG.COD as quarnel-asm writes it); the
# progress window over a source of ten thousand lines, its line number
# growing; an error on line 7 puts the cursor on line 7.
set -euo pipefail
source "$(dirname "$0")/tmux_lib.sh"
quarnel_asm="$(realpath "$(dirname "$1")/../cli/quarnel-asm")"
[[ -x "$quarnel_asm" ]] || { echo "FAIL: no quarnel-asm beside the program ($quarnel_asm)"; exit 1; }
data="$(realpath "$(dirname "$0")/../data")"
start_quarnel "$1" 80 25 screen

cp "$data/golden.asm" "$E2E_DIR/PROG.ASM"
for i in $(seq 1 1000); do
  printf ':L%d     A=A+B   W\n         C=C-1   A\n' "$i"
  printf '* remark %d\n' $(seq 1 8)
done >"$E2E_DIR/BIG.ASM"
{
  printf '* six good lines, then a bad one\n'
  for i in $(seq 2 6); do printf '         A=0     A\n'; done
  printf '         BADMNEMONIC\n'
  for i in $(seq 8 40); do printf '         RTN\n'; done
} >"$E2E_DIR/ERR.ASM"

# wait_file NAME: until the file exists in the program's directory.
wait_file() {
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until [[ -e "$E2E_DIR/$1" ]]; do
    ((SECONDS < deadline)) || fail "waited for the file $1"
    sleep 0.1
  done
}
# expect_same FILE REFERENCE: byte for byte.
expect_same() {
  cmp -s "$1" "$2" || fail "$(basename "$1") differs: [$(od -c "$1" | head -8)]"
}
# expect_no_object: no object file has been written anywhere.
expect_no_object() {
  local found
  found="$(find "$E2E_DIR" -iname '*.cod')"
  [[ -z "$found" ]] || fail "object files written: $found"
}
# compile LETTER: Compilation, then "Compiler" (c) or "Compiler sur Disque" (d).
compile() {
  keys M-c
  wait_for "Compiler sur Disque"
  keys "$1"
}
# open_file NAME: F3, the name typed, Enter; until the window shows it.
open_file() {
  keys F3
  wait_for "Ouverture fichier"
  wait_for "$1"
  keys -l "$1"
  keys Enter
  wait_for " $E2E_DIR/$1 "
}
# ok: closes the box on the screen with its OK button.
ok() {
  wait_for "OK    ▄"
  keys Enter
  wait_gone "OK    ▄"
}

close_about

# An untitled window with a short program (auto-indent repeats the tab).
keys M-f
wait_for "Nouveau"
keys n
wait_for " Untitled "
keys -l $'\tA=0\tA'
keys Enter
keys -l $'C=0\tA'
keys Enter
keys -l RTN
wait_for " 3:12 "
printf '\tA=0\tA\n\tC=0\tA\n\tRTN' >"$E2E_DIR/window.txt"

# Compiler: the summary box; the window stays as it was.
compile c
wait_for "lignes): OK"
expect_rows 20 8 \
  "╔═[■]════════ Information ═════════════╗" \
  "║                                      ║" \
  "║     Compilation(3 lignes): OK        ║" \
  "║     Fichier: fenêtre courante        ║"
ok
expect_same "$E2E_DIR/QUARTEMP.\$\$\$" "$E2E_DIR/window.txt"
[[ "$(row 1)" == *" Untitled "*"═1═[↕]═╗" ]] || fail "the window is no longer untitled: $(row 1)"
expect_rows 0 23 "╚═☼═════ 3:12 ═"
expect_no_object

# Compiler sur Disque: Save file as, cancelled; nothing is assembled.
compile d
wait_for "Save file as"
keys Escape
wait_for "ERREUR survenue"
expect_rows 20 8 \
  "╔═[■]════════ Information ═════════════╗" \
  "║                                      ║" \
  "║  ERREUR survenue pendant la          ║" \
  "║  sauvegarde                          ║" \
  "║  de Untitled                         ║" \
  "║  Compilation Impossible...           ║"
ok
expect_rows 0 23 "╚═☼═════ 3:12 ═"
expect_same "$E2E_DIR/QUARTEMP.\$\$\$" "$E2E_DIR/window.txt"
expect_no_object

# An edited file compiled to disk: saved first (its old text as PROG.BAK),
# then assembled into PROG.COD.
open_file PROG.ASM
keys -l "* edited"
keys Enter
wait_for " 2:1 "
compile d
wait_for "lignes): OK"
expect_rows 20 8 \
  "╔═[■]════════ Information ═════════════╗" \
  "║                                      ║" \
  "║    Compilation(52 lignes): OK        ║" \
  "║    Fichier Source: PROG.ASM          ║" \
  "║    Fichier Objet:  PROG.COD          ║"
ok
expect_rows 0 23 "╚═══════ 2:1 ═"
wait_file PROG.COD
expect_same "$E2E_DIR/PROG.BAK" "$data/golden.asm"
expect_same "$E2E_DIR/PROG.ASM" <({ printf '* edited\n'; cat "$data/golden.asm"; })
mkdir "$E2E_DIR/ref"
cp "$E2E_DIR/PROG.ASM" "$E2E_DIR/ref/PROG.ASM"
(cd "$E2E_DIR/ref" && "$quarnel_asm" PROG.ASM >/dev/null) || fail "quarnel-asm failed"
expect_same "$E2E_DIR/PROG.COD" "$E2E_DIR/ref/PROG.COD"
rm -r "$E2E_DIR/ref"

# Ten thousand lines: the progress window is on the screen while the run
# goes on, its line number growing, until the summary comes.
open_file BIG.ASM
compile c
seen=()
frame=""
deadline=$((SECONDS + E2E_TIMEOUT))
while ((SECONDS < deadline)); do
  screen="$(screen_text)"
  number="$(grep -oP 'Ligne actuelle numero \K[0-9]+' <<<"$screen" || true)"
  if [[ -n "$number" ]]; then
    seen+=("$number")
    [[ -n "$frame" ]] || frame="$screen"
  fi
  grep -qF "lignes): OK" <<<"$screen" && break
done
wait_for "Compilation(10000 lignes): OK"
distinct="$(printf '%s\n' "${seen[@]}" | uniq)"
[[ "$(wc -l <<<"$distinct")" -ge 2 ]] || fail "the line number was seen only as: $distinct"
sort -nc <<<"$distinct" || fail "the line number went back: $(tr '\n' ' ' <<<"$distinct")"
echo "progress seen at lines: $(tr '\n' ' ' <<<"$distinct")"
# The window as first seen, at (20, 16)-(60, 22) of the desktop (rows 17 to 22
# of the screen), with the platform window's icons and frame.
line="$(sed -n 21p <<<"$frame")"
[[ "${line:20:40}" =~ ^"║ Ligne actuelle numero "[0-9]+\ +"║"$ ]] || fail "progress row 20: [$line]"
frame_rows="$(sed -n '18,20p;23p' <<<"$frame" | while IFS= read -r line; do echo "${line:20:40}"; done)"
[[ "$frame_rows" == "╔═[■]═══════ Compilation... ═══════[↑]═╗
║                                      ║
║ Compilation de QUARTEMP.\$\$\$          ║
╚═════════════════════════════════════─┘" ]] || fail "progress window: [$frame_rows]"
ok
wait_gone "Compilation..."

# The error on line 7: the box quotes the line, then the cursor is on it.
open_file ERR.ASM
keys C-PageDown
wait_for " 41:1 "
compile c
wait_for "ERREUR lors de la compilation"
expect_rows 20 8 \
  "╔═[■]════════ Information ═════════════╗" \
  "║                                      ║" \
  "║  ERREUR lors de la compilation       ║" \
  "║  ligne 7: Instruction inconnue       ║" \
  "║  -->          BADMNEMONIC            ║"
ok
wait_for " 7:1 "
screen_text | grep -qF "║         BADMNEMONIC " || fail "line 7 is not in view"

# Quitting asks about the untitled text; No drops it.
keys M-x
wait_for "Save untitled file?"
keys n
status="$(wait_exit)"
[[ "$status" == "EXIT=0" ]] || fail "exit status: $status"
echo "ide_compile_editor: ok"

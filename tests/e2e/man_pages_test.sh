#!/usr/bin/env bash
# The manual pages: each renders with man without a warning, has the
# sections every page needs, and names the project's version.
set -uo pipefail
pages="$1"
version="$2"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

count=0
for page in "$pages"/*.1; do
  name="$(basename "$page" .1)"
  count=$((count + 1))
  text="$(MANWIDTH=80 man --warnings -l "$page" 2>warnings.txt)" || fail "$name: man fails"
  [ -s warnings.txt ] && { fail "$name: man warns"; cat warnings.txt; }
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" "SEE ALSO"; do
    grep -q "^$section" <<<"$text" || fail "$name: no $section section"
  done
  # (man may print the hyphens of the name as any dash the locale has.)
  grep -q "^ *${name//-/.} . " <<<"$text" || fail "$name: the NAME line does not name $name"
  # The pages of this project name its version in their header.
  if grep -q '^\.TH .*"QUARNEL [0-9]' "$page"; then
    grep -q "^\.TH .*\"QUARNEL $version\"" "$page" || fail "$name: not the version $version"
  fi
done
rm -f warnings.txt
for program in quarnel quarnel-asm quarnel-dis; do
  [ -f "$pages/$program.1" ] || fail "no page for $program"
done
[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "manual pages: $count pages checked"

#!/usr/bin/env bash
# cmake --install into a prefix of its own: the programs, the manual pages
# (found by man there) and the documentation with the examples.
set -uo pipefail
build="$(cd "$1" && pwd)"
version="$2"
source "$(dirname "$0")/cli_lib.sh"
enter_scratch

prefix="$PWD/prefix"
cmake --install "$build" --prefix "$prefix" >install.txt 2>&1 || { cat install.txt; fail "cmake --install"; }
for file in bin/quarnel bin/quarnel-asm bin/quarnel-dis \
  share/man/man1/quarnel.1 share/man/man1/quarnel-asm.1 share/man/man1/quarnel-dis.1 \
  share/doc/quarnel/README.md share/doc/quarnel/docs/dialect.md \
  share/doc/quarnel/examples/countdown.asm share/doc/quarnel/examples/lib/pause.asm; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
programs=(quarnel quarnel-asm quarnel-dis)
# The link program, once the build makes it, is installed too.
[ -n "$(find "$build" -name quarnel-link -type f -perm -u+x -print -quit)" ] && programs+=(quarnel-link)
for program in "${programs[@]}"; do
  [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
  expect_status 0 "$program --version" "$prefix/bin/$program" --version
  expect_file out.txt "$program $version\n" "the installed $program's version"
done
# The installed examples assemble where they are, includes and all.
expect_status 0 "an installed example" "$prefix/bin/quarnel-asm" --check \
  "$prefix/share/doc/quarnel/examples/countdown.asm"
if command -v man >/dev/null; then
  man -M "$prefix/share/man" -w quarnel-asm >/dev/null 2>&1 || fail "man does not find quarnel-asm"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "install: every file in place"

#!/usr/bin/env bash
# The Debian package: cpack builds it from the build directory; it names the
# run-time libraries the environment needs; it installs into a fresh dpkg
# root, its programs run from there, and it removes without leaving a file.
# Exit 77 (skipped) where cpack or dpkg is missing.
set -uo pipefail
build="$(cd "$1" && pwd)"
version="$2"
for tool in cpack dpkg dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "$tool not found: skipped"; exit 77; }
done
source "$(dirname "$0")/cli_lib.sh"
enter_scratch

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$PWD/out" >cpack.txt 2>&1 ||
  { cat cpack.txt; fail "cpack -G DEB"; exit 1; }
deb="$(ls out/*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || { cat cpack.txt; fail "no package written"; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = quarnel ] || fail "the package's name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version"
depends="$(dpkg-deb -f "$deb" Depends)"
grep -q 'libncursesw6' <<<"$depends" || fail "ncursesw is not a dependency: $depends"
# Every library named is one this system has: the names are real packages.
for package in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//' | tr -d ' '); do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    fail "dependency $package is not an installed package here"
done
dpkg-deb -c "$deb" >contents.txt
for file in usr/bin/quarnel usr/bin/quarnel-asm usr/bin/quarnel-dis \
  usr/share/man/man1/quarnel.1 usr/share/man/man1/quarnel-asm.1 usr/share/man/man1/quarnel-dis.1 \
  usr/share/doc/quarnel/README.md usr/share/doc/quarnel/docs/dialect.md \
  usr/share/doc/quarnel/examples/countdown.asm \
  usr/share/doc/quarnel/examples/lib/pause.asm; do
  grep -q " \./$file\(\.gz\)\?$" contents.txt || fail "$file is not in the package"
done

# A fresh root of its own, so that the system's packages are left alone; the
# libraries the package depends on are the system's, hence --force-depends.
root="$PWD/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
# dpkg looks for ldconfig and start-stop-daemon, which an ordinary user's PATH
# may not reach; --force-not-root lets such a user run it on a root of files
# of their own.
dpkg_root() {
  PATH="$PATH:/usr/sbin:/sbin" dpkg --root="$root" --log=/dev/null --force-not-root --force-depends "$@"
}
dpkg_root -i "$deb" >dpkg.txt 2>&1 || { cat dpkg.txt; fail "dpkg -i"; }
expect_status 0 "the installed quarnel-asm runs" "$root/usr/bin/quarnel-asm" --version
expect_file out.txt "quarnel-asm $version\n" "quarnel-asm --version from the package"
expect_status 0 "the installed quarnel runs" "$root/usr/bin/quarnel" --version
expect_file out.txt "quarnel $version\n" "quarnel --version from the package"
printf 'RTN\n' >prog.asm
expect_status 0 "the installed assembler assembles" "$root/usr/bin/quarnel-asm" prog.asm
dpkg_root -r quarnel >dpkg.txt 2>&1 || { cat dpkg.txt; fail "dpkg -r"; }
left="$(find "$root" -path "$root/var" -prune -o -type f -print)"
[ -z "$left" ] || fail "files left after dpkg -r: $left"
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${Status}' quarnel 2>/dev/null |
  grep -q "install ok installed" && fail "still installed after dpkg -r"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "debian package: built, installed, run and removed"

#!/bin/sh
# Makes the Debian package from the build and checks what it holds and what it
# depends on: the editor cannot start without the wide-character curses library.
# Usage: package_test.sh BUILD_DIR
# Ends with status 77 (skipped) where Debian's package tools are missing.
set -u
build=$1
if ! command -v dpkg-deb >/dev/null 2>&1; then
    echo "SKIPPED: dpkg-deb is not installed, so no Debian package can be checked"
    exit 77
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vanta-package.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    echo "FAIL: cpack could not make the package" >&2
    exit 1
fi
set -- "$scratch"/*.deb
if [ "$#" -ne 1 ] || [ ! -f "$1" ]; then
    ls -l "$scratch" >&2
    echo "FAIL: cpack made no single .deb file" >&2
    exit 1
fi
package=$1
echo "package: $(basename "$package")"

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
printf '%s\n' "$depends" | grep -Eq '(^|, )libncursesw6( |,|$)' ||
    fail "Depends does not name libncursesw6"
printf '%s\n' "$depends" | grep -Eq '(^|, )libtinfo6( |,|$)' ||
    fail "Depends does not name libtinfo6"

dpkg-deb -c "$package" | awk '{ print $1, $NF }' >"$scratch/contents"
for program in vantaed3 vantablt; do
    grep -Eq "^-rwxr-xr-x \./usr/bin/$program$" "$scratch/contents" ||
        fail "the package has no executable /usr/bin/$program"
    grep -Eq "^-rw-r--r-- \./usr/share/man/man1/$program\.1$" "$scratch/contents" ||
        fail "the package has no manual page /usr/share/man/man1/$program.1"
done
for field in Package Version Architecture Maintainer Description; do
    [ -n "$(dpkg-deb -f "$package" "$field")" ] || fail "the package has no $field field"
done

[ "$failures" -eq 0 ] && echo "the package holds both programs and their manual pages"
[ "$failures" -eq 0 ]

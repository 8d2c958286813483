#!/bin/sh
# The Windows zip as a sysop unpacks it: the programs, each needing no DLL
# that Windows does not bring itself, the README, the manual pages as text
# and the sample BBS directory.
set -eu
build=$1
objdump=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$build"
cpack -G ZIP -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
zip=$(ls "$work"/vanta-door-tools-*-windows-x64.zip)
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
top="$work/unpacked/$(basename "$zip" .zip)"
failed=0
check() {
    if [ ! -s "$top/$1" ]; then
        echo "missing from the zip: $1"
        failed=1
    fi
}
for program in "$@"; do
    check "$program.exe"
    # Only the system's own libraries: the C++ runtime, the compiler's
    # helpers and the thread library are linked in. Not the window
    # libraries either (user32, or shell32 that brings it): a console
    # program that loads them is no longer told that Windows shuts down.
    others=$("$objdump" -p "$top/$program.exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
        grep -v -i -x -E 'kernel32\.dll|advapi32\.dll|msvcrt\.dll' || true)
    if [ -n "$others" ]; then
        echo "$program.exe needs DLLs a Windows machine lacks: $others"
        failed=1
    fi
done
check README.md
for page in vantaed3 vantablt vantacheck vantaview; do
    check "manual/$page.txt"
    # Text for Notepad: no backspaces of overstriking, no escape sequences.
    if grep -q "$(printf '[\010\033]')" "$top/manual/$page.txt"; then
        echo "manual/$page.txt is not plain text"
        failed=1
    fi
done
grep -q 'NAME' "$top/manual/vantablt.txt" || { echo "manual/vantablt.txt has no NAME section"; failed=1; }
check sample/bbs/vanta.cfg
check sample/bbs/ppe/001.lst
cmp "$top/sample/bbs/vanta.cfg" "$SOURCE_DIR/sample/bbs/vanta.cfg" || failed=1
[ "$failed" -eq 0 ] && echo "the zip holds $(cd "$top" && find . -type f | wc -l) files as it should"
exit "$failed"

#!/bin/sh
# The README's first command, run as a newcomer would but without a terminal:
# it makes a bulletin from the sample and shows it, and the sample stays clean.
# Arguments: the build tree, the source tree.
set -e
build=$1
source=$2
before=$(mktemp -d)
trap 'rm -rf "$before"' EXIT
cp -R "$source/sample/bbs/." "$before"

# The programs of the build tree the tests run from, which the demo must
# neither configure nor build again while other tests use it.
output=$(VANTA_PROGRAMS="$build" sh "$source/scripts/demo" </dev/null)
# The bulletin as callers see it: its frame drawn, its display codes taken out.
echo "$output" | grep -qF '┌─────' || { echo "no bulletin frame shown"; exit 1; }
echo "$output" | grep -q '@X\|@CLS@' && { echo "display codes shown as text"; exit 1; }
echo "$output" | grep -q '^Bye!$' || { echo "no Bye! from the generator"; exit 1; }
echo "$output" | grep -q 'VANTA Door Bulletin' || { echo "no bulletin title shown"; exit 1; }
scratch=$(echo "$output" | sed -n 's/^--- the scratch copy stays in //p')
[ -n "$scratch" ] && [ -f "$scratch/blt9" ] || { echo "no bulletin in the scratch copy"; exit 1; }
rm -rf "$scratch"
diff -r "$before" "$source/sample/bbs" || { echo "the sample was changed"; exit 1; }
[ ! -e "$source/sample/bbs/blt9" ] || { echo "a bulletin was written into the sample"; exit 1; }

#!/bin/sh
# The README's first command, run as a newcomer would but without a terminal:
# it names its scratch copy of the sample first, makes a bulletin there and
# shows it, and removes the copy at the end (with --keep it stays); the
# sample stays clean.
# Arguments: the build tree, the source tree.
set -e
build=$1
source=$2
before=$(mktemp -d)
trap 'rm -rf "$before"' EXIT
cp -R "$source/sample/bbs/." "$before"

# The programs of the build tree the tests run from, which the demo must
# neither configure nor build again while other tests use it.
for keep in "" --keep; do
    output=$(VANTA_PROGRAMS="$build" sh "$source/scripts/demo" $keep </dev/null)
    # The bulletin as callers see it: its frame drawn, its display codes taken out.
    echo "$output" | grep -qF '┌─────' || { echo "no bulletin frame shown"; exit 1; }
    echo "$output" | grep -q '@X\|@CLS@' && { echo "display codes shown as text"; exit 1; }
    echo "$output" | grep -q '^Bye!$' || { echo "no Bye! from the generator"; exit 1; }
    echo "$output" | grep -q 'VANTA Door Bulletin' || { echo "no bulletin title shown"; exit 1; }
    # Named on the first line, which fits 80 columns.
    first=$(echo "$output" | head -n 1)
    scratch=${first#--- the scratch copy of the sample: }
    [ "$scratch" != "$first" ] && [ -n "$scratch" ] || { echo "the first line names no scratch copy: $first"; exit 1; }
    [ "${#first}" -le 80 ] || { echo "the first line is wider than 80 columns: $first"; exit 1; }
    if [ -z "$keep" ]; then
        [ ! -e "$scratch" ] || { rm -rf "$scratch"; echo "the demo left $scratch"; exit 1; }
    else
        [ -f "$scratch/blt9" ] || { echo "--keep kept no bulletin in $scratch"; exit 1; }
        echo "$output" | tail -n 1 | grep -qxF -- "--- the scratch copy stays in $scratch" ||
            { echo "--keep does not say where the copy stays"; exit 1; }
        rm -rf "$scratch"
    fi
done
diff -r "$before" "$source/sample/bbs" || { echo "the sample was changed"; exit 1; }
[ ! -e "$source/sample/bbs/blt9" ] || { echo "a bulletin was written into the sample"; exit 1; }

# A failing run still removes its copy: here the generator is missing.
missing=$(mktemp -d)
output=$(VANTA_PROGRAMS="$missing" sh "$source/scripts/demo" </dev/null 2>/dev/null) &&
    { echo "the demo succeeded without its programs"; exit 1; }
rmdir "$missing"
scratch=$(echo "$output" | head -n 1 | sed -n 's/^--- the scratch copy of the sample: //p')
[ -n "$scratch" ] && [ ! -e "$scratch" ] || { echo "a failed demo left its copy: $scratch"; exit 1; }

#!/bin/sh
# Checks the manual pages as roff: no warning from the formatter, and the
# sections a sysop looks for.
# Usage: man_pages_test.sh SOURCE_DIR PROGRAM...
# Ends with status 77 (skipped) where groff is missing.
set -u
pages=$1/docs/man
shift
if ! command -v groff >/dev/null 2>&1; then
    echo "SKIPPED: groff is not installed, so the manual pages cannot be formatted"
    exit 77
fi
failures=0
for program in "$@"; do
    page=$pages/$program.1
    warnings=$(groff -man -Tutf8 -z -ww "$page" 2>&1)
    if [ -n "$warnings" ]; then
        echo "FAIL: $page: $warnings" >&2
        failures=$((failures + 1))
    fi
    for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" NOTES EXAMPLES "SEE ALSO"; do
        if ! grep -qx "\.SH \"*$section\"*" "$page"; then
            echo "FAIL: $page has no $section section" >&2
            failures=$((failures + 1))
        fi
    done
done
if ! grep -qx '\.SH KEYS' "$pages/vantaed3.1"; then
    echo "FAIL: vantaed3.1 does not list the line editor's keys" >&2
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo "the manual pages format cleanly and have their sections"
[ "$failures" -eq 0 ]

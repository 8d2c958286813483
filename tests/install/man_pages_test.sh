#!/bin/sh
# Checks the manual pages as roff: no warning from the formatter, and the
# sections a sysop looks for.
# Usage: man_pages_test.sh SOURCE_DIR PROGRAM...
# Ends with status 77 (skipped) where groff is missing.
set -u
source=$1
pages=$source/docs/man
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
# Each page leads to the other three.
for program in "$@"; do
    see_also=$(sed -n '/^\.SH "*SEE ALSO"*$/,/^\.SH/p' "$pages/$program.1")
    for other in "$@"; do
        [ "$other" = "$program" ] && continue
        if ! printf '%s\n' "$see_also" | grep -q "^\.BR $other (1)"; then
            echo "FAIL: the SEE ALSO of $program.1 does not name $other(1)" >&2
            failures=$((failures + 1))
        fi
    done
done

# The examples of the pages and the README's command lines show one BBS
# directory and one crontab time: every crontab line runs at four, in
# /srv/bbs, and every cd and bulletin path is there.
examples=$(mktemp) || exit 1
trap 'rm -f "$examples"' EXIT
for program in "$@"; do
    sed -n '/^\.SH EXAMPLES$/,/^\.SH/p' "$pages/$program.1" | sed -e 's/\\-/-/g' -e "s|^|$program.1: |"
done >"$examples"
grep -E '^    ' "$source/README.md" | sed 's|^|README.md: |' >>"$examples"
while IFS= read -r line; do
    text=${line#*: }
    case "$text" in
    [0-9*]*" "[0-9*]*" "[0-9*]*" "[0-9*]*" "[0-9*]*" "*)
        case "$text" in
        "0 4 * * * cd /srv/bbs && "*) ;;
        *)
            echo "FAIL: ${line%%: *}: a crontab line not at four in /srv/bbs: $text" >&2
            failures=$((failures + 1))
            ;;
        esac
        ;;
    esac
    # The README's try of the sample copies it to /tmp/bbs first.
    others=$(printf '%s\n' "$text" | grep -oE '(^|[ (])cd [^ ]+|[^ ]*/gen/blt9' | sed 's/^[ (]*//' |
        grep -vxE 'cd /srv/bbs|cd /tmp/bbs|gen/blt9|/srv/bbs/gen/blt9')
    if [ -n "$others" ]; then
        echo "FAIL: ${line%%: *}: another BBS directory than /srv/bbs: $text" >&2
        failures=$((failures + 1))
    fi
done <"$examples"

[ "$failures" -eq 0 ] && echo "the manual pages format cleanly, have their sections and agree with the README"
[ "$failures" -eq 0 ]

#!/bin/sh
# Installs the build into a scratch prefix and runs the installed bulletin
# generator the way a sysop would: on a copy of the sample BBS directory, and
# from the crontab line that the README shows.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vanta-install.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A bulletin is text that begins by clearing the caller's screen.
check_bulletin() {
    bulletin=$1
    doors=$2
    if [ ! -f "$bulletin" ]; then
        fail "no bulletin at $bulletin"
        return
    fi
    first=$(head -c 7 "$bulletin" | od -An -c | tr -s ' ')
    [ "$first" = " @ C L S @ \r \n" ] || fail "$bulletin begins with$first, not @CLS@ CR LF"
    # The opening five lines, then one line for each door of the menu.
    lines=$(wc -l <"$bulletin")
    [ "$lines" -eq $((5 + doors)) ] || fail "$bulletin has $lines lines for $doors doors"
}

# A run whose output is not a terminal writes plain lines, as cron needs them.
check_plain_output() {
    output=$1
    if grep -q "$(printf '\033')" "$output"; then fail "escape sequences in the output of a pipe"; fi
    tail -n 1 "$output" | grep -qx 'Bye!' || fail "the output does not end with Bye!"
}

if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log" >&2
    fail "cmake --install failed"
    exit 1
fi
for program in vantaed3 vantablt; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed in $prefix/bin"
    [ -s "$prefix/share/man/man1/$program.1" ] || fail "$program.1 is not in $prefix/share/man/man1"
done

# The sample laid out as scripts/demo runs it: vanta.cfg and ppe/ side by side.
doors=$(grep -c '' "$source/sample/bbs/vanta.cfg")
mkdir "$scratch/bbs"
cp -R "$source/sample/bbs/." "$scratch/bbs"
(cd "$scratch/bbs" && "$prefix/bin/vantablt" ppe blt9 >"$scratch/sample.out" 2>"$scratch/sample.err")
status=$?
[ "$status" -eq 0 ] || fail "vantablt ppe blt9 ended with status $status: $(cat "$scratch/sample.err")"
[ -s "$scratch/sample.err" ] && fail "vantablt ppe blt9 wrote to standard error: $(cat "$scratch/sample.err")"
check_bulletin "$scratch/bbs/blt9" "$doors"
check_plain_output "$scratch/sample.out"

# The README's crontab line, with its directories moved into the scratch area.
cron_line=$(grep -E '^ +[0-9*]+ [0-9*]+ [0-9*]+ [0-9*]+ [0-9*]+ cd ' "$source/README.md" | head -n 1)
if [ -z "$cron_line" ]; then
    fail "the README shows no crontab line"
else
    command=$(printf '%s\n' "$cron_line" | sed -E 's/^ *([^ ]+ +){5}//' |
        sed -e "s|/srv/bbs|$scratch/srv/bbs|g" -e "s|/usr/local|$prefix|g")
    mkdir -p "$scratch/srv/bbs/gen"
    cp -R "$source/sample/bbs/." "$scratch/srv/bbs"
    # cron runs the line with sh, from the home directory, without a terminal.
    (cd / && sh -c "$command" </dev/null 2>"$scratch/cron.err")
    status=$?
    [ "$status" -eq 0 ] || fail "the crontab line ended with status $status: $(cat "$scratch/cron.err")"
    [ -s "$scratch/cron.err" ] && fail "the crontab line wrote to standard error: $(cat "$scratch/cron.err")"
    check_bulletin "$scratch/srv/bbs/gen/blt9" "$doors"

    # Without the bulletin's directory the run stops with a report for cron's mail.
    rm -r "$scratch/srv/bbs/gen"
    (cd / && sh -c "$command" </dev/null 2>"$scratch/cron.err")
    status=$?
    [ "$status" -eq 255 ] || fail "without gen/ the crontab line ended with status $status, not 255"
    expected="vantablt: Path not found: $scratch/srv/bbs/gen/blt9"
    [ "$(cat "$scratch/cron.err")" = "$expected" ] ||
        fail "without gen/ the report is '$(cat "$scratch/cron.err")', not '$expected'"
fi

[ "$failures" -eq 0 ] && echo "installed programs, manual pages and bulletin runs are right"
[ "$failures" -eq 0 ]

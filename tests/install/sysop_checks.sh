# Shell functions shared by the install and package tests, sourced by them.
# They need $scratch (a scratch directory) and $source (the source tree).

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

# A fresh copy of the sample BBS directory at $scratch/srv/bbs, where the
# README's /srv/bbs is moved to; prints the number of doors of its menu.
fresh_bbs() {
    rm -rf "$scratch/srv/bbs"
    mkdir -p "$scratch/srv/bbs/gen"
    cp -R "$source/sample/bbs/." "$scratch/srv/bbs"
    grep -c '' "$scratch/srv/bbs/vanta.cfg"
}

# The README's crontab line that runs the given program path, without its
# five time fields.
readme_cron_command() {
    line=$(grep -E "^ +[0-9*]+ [0-9*]+ [0-9*]+ [0-9*]+ [0-9*]+ cd .* $1 " "$source/README.md" | head -n 1)
    [ -n "$line" ] || return 1
    printf '%s\n' "$line" | sed -E 's/^ *([^ ]+ +){5}//'
}

# Runs a crontab command as cron does: with sh, from the root directory,
# without a terminal; it must write the bulletin and nothing to standard
# error, and without the bulletin's directory it must stop with a report.
check_cron_command() {
    command=$1
    doors=$(fresh_bbs)
    (cd / && sh -c "$command" </dev/null >"$scratch/cron.out" 2>"$scratch/cron.err")
    status=$?
    [ "$status" -eq 0 ] || fail "the crontab line ended with status $status: $(cat "$scratch/cron.err")"
    [ -s "$scratch/cron.err" ] && fail "the crontab line wrote to standard error: $(cat "$scratch/cron.err")"
    check_bulletin "$scratch/srv/bbs/gen/blt9" "$doors"

    rm -r "$scratch/srv/bbs/gen"
    (cd / && sh -c "$command" </dev/null 2>"$scratch/cron.err")
    status=$?
    [ "$status" -eq 255 ] || fail "without gen/ the crontab line ended with status $status, not 255"
    expected="vantablt: Path not found: $scratch/srv/bbs/gen/blt9"
    [ "$(cat "$scratch/cron.err")" = "$expected" ] ||
        fail "without gen/ the report is '$(cat "$scratch/cron.err")', not '$expected'"
}

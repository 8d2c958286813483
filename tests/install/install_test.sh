#!/bin/sh
# Installs the build into a scratch prefix and uses it the way a sysop would:
# the installed files, the bulletin generator on a copy of the sample BBS
# directory and from the README's crontab line for this kind of install, and
# the README's steps that remove the install again. The prefix starts as
# Debian's /usr/local does, with someone else's program in it.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR PROGRAM...
set -u
build=$1
source=$2
shift 2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vanta-install.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
docs=$prefix/share/doc/vanta-door-tools
. "$source/tests/install/sysop_checks.sh"

# A run whose output is not a terminal writes plain lines, as cron needs them.
check_plain_output() {
    output=$1
    if grep -q "$(printf '\033')" "$output"; then fail "escape sequences in the output of a pipe"; fi
    tail -n 1 "$output" | grep -qx 'Bye!' || fail "the output does not end with Bye!"
}

install_into_prefix() {
    if ! cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
        cat "$scratch/install.log" >&2
        fail "cmake --install failed"
        exit 1
    fi
}

# What Debian's base files make of /usr/local, which an install must leave as
# it found it.
skeleton="bin etc games include lib sbin share share/man src"
for directory in $skeleton; do mkdir -p "$prefix/$directory"; done
echo "#!/bin/sh" >"$prefix/bin/other-program"
find "$prefix" | sort >"$scratch/before"

install_into_prefix
for program in "$@"; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not installed in $prefix/bin"
    page=$prefix/share/man/man1/$program.1.gz
    gzip -dc "$page" 2>/dev/null | cmp -s - "$source/docs/man/$program.1" ||
        fail "$page is not the compressed docs/man/$program.1"
done
cmp -s "$docs/README.md" "$source/README.md" || fail "the README is not in $docs"
diff -r "$docs/examples/bbs" "$source/sample/bbs" >/dev/null || fail "the sample BBS directory is not in $docs/examples"
[ -s "$docs/copyright" ] || fail "no copyright file in $docs"
# Debian's changelog and lintian's override belong to the package alone.
for debian_only in "$docs/changelog.Debian.gz" "$prefix/share/lintian"; do
    [ ! -e "$debian_only" ] || fail "an install into a prefix wrote $debian_only, which only the package needs"
done

# The units name this prefix's generator and settings file.
settings=$prefix/etc/default/vantablt
units=$prefix/lib/systemd/system
cmp -s "$settings" "$source/packaging/vantablt.default" || fail "no settings file $settings"
grep -qx "EnvironmentFile=$settings" "$units/vantablt@.service" ||
    fail "vantablt@.service does not read $settings"
for program in vantacheck vantablt; do
    grep -q "^ExecStart=.*[ ']$prefix/bin/$program " "$units/vantablt@.service" ||
        fail "vantablt@.service does not run $prefix/bin/$program"
done
[ -f "$units/vantablt@.timer" ] || fail "no vantablt@.timer in $units"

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

# The README's crontab line for an install into /usr/local.
if command=$(readme_cron_command /usr/local/bin/vantablt); then
    check_cron_command "$(printf '%s\n' "$command" |
        sed -e "s|/srv/bbs|$scratch/srv/bbs|g" -e "s|/usr/local|$prefix|g")"
else
    fail "the README shows no crontab line for /usr/local/bin/vantablt"
fi

# The list names every file of this install and then the directories it
# made, and only those: paths in the prefix, whatever else was installed from
# this build.
list=$docs/installed-files
check_list() {
    if [ ! -f "$list" ]; then
        fail "the install left no list of its files at $list"
        return
    fi
    find "$prefix" -type f ! -path "$prefix/bin/other-program" | sort >"$scratch/found"
    while IFS= read -r path; do [ -d "$path" ] || echo "$path"; done <"$list" | sort >"$scratch/listed"
    diff "$scratch/listed" "$scratch/found" >&2 || fail "$list does not list the installed files"
    find "$prefix" -type d | sort | comm -13 "$scratch/before" - >"$scratch/made"
    while IFS= read -r path; do [ ! -d "$path" ] || echo "$path"; done <"$list" | sort >"$scratch/listed"
    diff "$scratch/listed" "$scratch/made" >&2 || fail "$list does not list the directories the install made"
}
check_list

# Installing again keeps the sysop's settings, and the list still names the
# directories that the first install made.
echo "VANTABLT_USAGE=/home/bbs/ppe" >>"$settings"
install_into_prefix
grep -qx "VANTABLT_USAGE=/home/bbs/ppe" "$settings" || fail "installing again replaced the settings in $settings"
check_list

# The README's steps to remove this kind of install, run on the prefix with a
# program and a manual page of someone else's beside ours: the prefix is then
# as it was before the install, with that page.
removal=$(grep -E '^    (xargs|rm) .*/usr/local/share/doc/vanta-door-tools' "$source/README.md" |
    sed -e 's/^ *//' -e "s|/usr/local|$prefix|g")
if [ -z "$removal" ]; then
    fail "the README shows no steps to remove an install into /usr/local"
else
    echo ".TH OTHER 1" >"$prefix/share/man/man1/other-program.1"
    (cd / && sh -ec "$removal" 2>"$scratch/remove.err")
    status=$?
    [ "$status" -eq 123 ] && grep -qx "rm: cannot remove '$prefix/share/man/man1': Directory not empty" "$scratch/remove.err" ||
        fail "removing beside another program's page ended with $status: $(cat "$scratch/remove.err")"
    find "$prefix" | sort >"$scratch/after"
    printf '%s\n' "$prefix/share/man/man1" "$prefix/share/man/man1/other-program.1" | sort -m "$scratch/before" - >"$scratch/expected"
    diff "$scratch/expected" "$scratch/after" >&2 || fail "after removing, the prefix is not as it was before"

    # Alone in the prefix, the install goes without a word and leaves nothing.
    rm "$prefix/share/man/man1/other-program.1" && rmdir "$prefix/share/man/man1"
    install_into_prefix
    (cd / && sh -ec "$removal" 2>"$scratch/remove.err") || fail "removing failed: $(cat "$scratch/remove.err")"
    find "$prefix" | sort >"$scratch/after"
    diff "$scratch/before" "$scratch/after" >&2 || fail "after removing, the prefix is not as it was before"
fi

[ "$failures" -eq 0 ] && echo "installed files, bulletin runs and the removal are right"
[ "$failures" -eq 0 ]

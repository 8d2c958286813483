#!/bin/sh
# Makes the Debian package from the build and checks it as a Debian sysop
# would: lintian finds nothing to warn about, it depends on what the editor
# needs, it holds the programs, their compressed manual pages, the README,
# the copyright file, the changelog and the sample, its systemd units are
# valid, hardened, not enabled, and write the bulletin after a check, and its
# maintainer scripts are there. The package is unpacked into a scratch
# directory, never installed (package_root_test.sh installs it).
# Usage: package_test.sh BUILD_DIR SOURCE_DIR PROGRAM...
# Ends with status 77 (skipped) where Debian's package tools are missing.
set -u
build=$1
source=$2
shift 2
programs=$*
if ! command -v dpkg-deb >/dev/null 2>&1; then
    echo "SKIPPED: dpkg-deb is not installed, so no Debian package can be checked"
    exit 77
fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vanta-package.XXXXXX") || exit 1
trap 'rm -rf "$scratch"' EXIT
. "$source/tests/install/sysop_checks.sh"
skipped=""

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
root=$scratch/root
dpkg-deb -x "$package" "$root"
dpkg-deb -e "$package" "$scratch/control"

if command -v lintian >/dev/null 2>&1; then
    lintian "$package" >"$scratch/lintian.out" 2>"$scratch/lintian.err"
    echo "lintian: $(cat "$scratch/lintian.out")"
    grep -E '^[EW]: ' "$scratch/lintian.out" >/dev/null && fail "lintian reports errors or warnings"
    # Missing hardening is only a note of lintian's, but an optimised build
    # without sanitizers has it all (VANTA_HARDENED, set by the build), and
    # with GCC its calls include fortified ones (VANTA_FORTIFIED).
    if [ "${VANTA_HARDENED:-OFF}" = ON ]; then
        lintian --display-info "$package" 2>/dev/null | grep -E '^I: .* hardening-' >"$scratch/hardening"
        if [ "${VANTA_FORTIFIED:-OFF}" != ON ]; then
            echo "fortified functions not checked: built with ${VANTA_COMPILER:-another compiler than GCC}, for which" \
                "glibc's C++ headers fortify no printf-family call (they need GCC's __builtin_va_arg_pack)"
            sed -i '/hardening-no-fortify-functions/d' "$scratch/hardening"
        fi
        [ -s "$scratch/hardening" ] && cat "$scratch/hardening" >&2 &&
            fail "lintian finds hardening missing from the programs"
    else
        echo "hardening not checked: this build is not an optimised one without sanitizers"
    fi
    grep -v 'running with root privileges' "$scratch/lintian.err" >&2
else
    skipped="$skipped lintian"
fi

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
# The editor talks to the terminal through terminfo alone.
printf '%s\n' "$depends" | grep -Eq '(^|, )libncursesw6( |,|$)' &&
    fail "Depends names libncursesw6, which no program uses"
printf '%s\n' "$depends" | grep -Eq '(^|, )libtinfo6( |,|$)' ||
    fail "Depends does not name libtinfo6"
for field in Package Version Architecture Maintainer Homepage Description; do
    [ -n "$(dpkg-deb -f "$package" "$field")" ] || fail "the package has no $field field"
done
[ "$(dpkg-deb -f "$package" Description | wc -l)" -ge 3 ] ||
    fail "the Description has no paragraph under its synopsis"

# The programs and their manual pages, compressed without a name or a time
# in the gzip header, so that the same page makes the same bytes.
dpkg-deb -c "$package" | awk '{ print $1, $NF }' >"$scratch/contents"
for program in $programs; do
    grep -Eq "^-rwxr-xr-x \./usr/bin/$program$" "$scratch/contents" ||
        fail "the package has no executable /usr/bin/$program"
    page=$root/usr/share/man/man1/$program.1.gz
    gzip -dc "$page" 2>/dev/null | cmp -s - "$source/docs/man/$program.1" ||
        fail "$page is not the compressed docs/man/$program.1"
    header=$(od -An -tx1 -N8 "$page" | tr -d ' ')
    [ "$header" = 1f8b080000000000 ] || fail "$program.1.gz has a name or a time in its header: $header"
done

docs=$root/usr/share/doc/vanta-door-tools
cmp -s "$docs/README.md" "$source/README.md" || fail "the README is not in /usr/share/doc/vanta-door-tools"
diff -r "$docs/examples/bbs" "$source/sample/bbs" >/dev/null ||
    fail "the sample BBS directory is not in /usr/share/doc/vanta-door-tools/examples/bbs"
head -n 1 "$docs/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
gzip -dc "$docs/changelog.Debian.gz" 2>/dev/null | head -n 1 |
    grep -q "^vanta-door-tools ($(dpkg-deb -f "$package" Version)) " ||
    fail "changelog.Debian.gz does not begin with this version"
[ ! -e "$docs/installed-files" ] || fail "the package holds the list that only an install into a prefix needs"

# The nightly bulletin: a conffile of settings, template units (one instance
# per BBS directory) that nothing enables, and the maintainer scripts that
# look after the links enabling makes.
grep -qx /etc/default/vantablt "$scratch/control/conffiles" ||
    fail "/etc/default/vantablt is not a conffile"
units=$root/usr/lib/systemd/system
service=$units/vantablt@.service
[ -f "$service" ] && [ -f "$units/vantablt@.timer" ] ||
    fail "the package has no vantablt@.service and vantablt@.timer"
[ ! -e "$root/etc/systemd" ] || fail "the package enables units itself"
[ ! -e "$scratch/control/preinst" ] || fail "the package has a preinst script, which nothing needs"
for script in postinst prerm postrm; do
    if [ ! -x "$scratch/control/$script" ]; then
        fail "the package has no $script script"
    elif ! sh -n "$scratch/control/$script"; then
        fail "the $script script is not valid sh"
    fi
done
if command -v systemd-analyze >/dev/null 2>&1; then
    # The units as an instance for /srv/bbs; the manual page that they name
    # is looked up in the unpacked package.
    instance=$scratch/instance
    mkdir "$instance"
    cp "$service" "$instance/vantablt@srv-bbs.service"
    cp "$units/vantablt@.timer" "$instance/vantablt@srv-bbs.timer"
    for unit in "$service" "$units/vantablt@.timer" "$instance/vantablt@srv-bbs.service" \
        "$instance/vantablt@srv-bbs.timer"; do
        if ! MANPATH=$root/usr/share/man systemd-analyze verify "$unit" >"$scratch/verify.out" 2>&1 ||
            [ -s "$scratch/verify.out" ]; then
            cat "$scratch/verify.out" >&2
            fail "systemd-analyze verify finds fault with $(basename "$unit")"
        fi
    done
    # The service may do what a job that only reads and writes files in one
    # directory needs, and no more: systemd's own rating, 0 (shut) to 10.
    systemd-analyze security --offline=true "$instance/vantablt@srv-bbs.service" >"$scratch/security.out" 2>&1
    rating=$(sed -n 's/^.*Overall exposure level for vantablt@srv-bbs.service: \([0-9.]*\) .*$/\1/p' \
        "$scratch/security.out")
    echo "systemd-analyze security --offline=true vantablt@srv-bbs.service: ${rating:-no rating}"
    if [ -z "$rating" ]; then
        cat "$scratch/security.out" >&2
        fail "systemd-analyze security gives the service no rating"
    elif ! awk -v rating="$rating" 'BEGIN { exit !(rating <= 2.0) }'; then
        grep '✗' "$scratch/security.out" >&2
        fail "the service rates $rating, above 2.0"
    fi
else
    skipped="$skipped systemd-analyze"
fi
grep -qx 'ReadWritePaths=%f' "$service" && grep -qx 'WorkingDirectory=%f' "$service" ||
    fail "the service does not run in its BBS directory and write only there"

# What the service runs, as systemd runs it: in the BBS directory, with the
# settings file's variables. A clean directory gets its bulletin and nothing
# in the journal (the door names are dropped); warnings from the check reach
# the journal and the bulletin is made; an error stops the run before the
# bulletin is touched, with the check's status.
# systemd passes ${NAME} as exactly one argument, even when empty, and $$ as $.
start=$(sed -n 's/^ExecStart=//p' "$service" |
    sed -e 's/\([^$]\)\${\([A-Za-z_][A-Za-z0-9_]*\)}/\1"${\2}"/g' -e 's/\$\$/$/g' -e "s|/usr/bin/|$root/usr/bin/|g")
run_service() {
    (
        set -a
        . "$root/etc/default/vantablt"
        eval "$1"
        cd "$scratch/srv/bbs" && eval "$start" </dev/null >"$scratch/service.out" 2>&1
    )
}
while IFS='|' read -r case change settings status journal; do
    doors=$(fresh_bbs)
    (cd "$scratch/srv/bbs" && sh -c "$change")
    run_service "$settings"
    got=$?
    [ "$got" -eq "$status" ] || fail "$case: the service ended with status $got, not $status: $(cat "$scratch/service.out")"
    if [ -z "$journal" ]; then
        [ -s "$scratch/service.out" ] && fail "$case: the service wrote to the journal: $(cat "$scratch/service.out")"
    else
        grep -q -e "$journal" "$scratch/service.out" || fail "$case: no '$journal' in the journal: $(cat "$scratch/service.out")"
        grep -q 'Bye!\|Dragonmoor Keep' "$scratch/service.out" && fail "$case: the door names reached the journal"
    fi
    if [ "$status" -eq 0 ]; then
        check_bulletin "$scratch/srv/bbs/gen/blt9" "$doors"
    elif [ -e "$scratch/srv/bbs/gen/blt9" ]; then
        fail "$case: the service wrote a bulletin although the check found an error"
    fi
done <<'CASES'
clean directory|true|true|0|
a warning only|sed -i '1s/Dragonmoor Keep/Deleted Keep   /' vanta.cfg|true|0|vanta.cfg:1: warning: .*"deleted"
an empty usage file|: >ppe/004.lst|true|2|ppe/004.lst:1: error:
no door menu|rm vanta.cfg|true|2|vanta.cfg: error: not found
a mistyped usage directory|true|VANTABLT_USAGE=ppee|2|ppee: error: the usage directory does not exist
no usage directory set|true|VANTABLT_USAGE=|3|--usage needs a directory
CASES

# The README's first try of the installed programs on the sample.
try=$(grep -E '^    cp -R /usr/share/doc/vanta-door-tools/examples/bbs ' "$source/README.md" | head -n 1 |
    sed -e 's/^ *//' -e "s|/usr/share/|$root/usr/share/|g" -e "s|/tmp/bbs|$scratch/try-bbs|g")
if [ -z "$try" ]; then
    fail "the README shows no way to try the programs on the installed sample"
else
    (cd / && PATH=$root/usr/bin:$PATH sh -c "$try" </dev/null >"$scratch/try.out" 2>&1) ||
        fail "the README's try on the sample failed: $(cat "$scratch/try.out")"
    check_bulletin "$scratch/try-bbs/blt9" "$(grep -c '' "$source/sample/bbs/vanta.cfg")"
fi

# The README's crontab line for the package's /usr/bin/vantablt.
if command=$(readme_cron_command /usr/bin/vantablt); then
    check_cron_command "$(printf '%s\n' "$command" |
        sed -e "s|/srv/bbs|$scratch/srv/bbs|g" -e "s|/usr/bin/|$root/usr/bin/|g")"
else
    fail "the README shows no crontab line for /usr/bin/vantablt"
fi

[ "$failures" -eq 0 ] || exit 1
echo "the package holds the programs, their pages, the docs and working units"
if [ -n "$skipped" ]; then
    echo "SKIPPED: not installed:$skipped (scripts/setup installs them)"
    exit 77
fi

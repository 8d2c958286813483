#!/bin/sh
# Makes the Debian package from the build and checks it as a Debian sysop
# would: lintian finds nothing to warn about, it depends on what the editor
# needs, it holds the programs, their compressed manual pages, the README,
# the copyright file, the changelog and the sample, and its systemd units are
# valid, not enabled, and write the bulletin. The package is unpacked into a
# scratch directory, never installed.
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
    # without sanitizers has it all (VANTA_HARDENED, set by the build).
    if [ "${VANTA_HARDENED:-OFF}" = ON ]; then
        lintian --display-info "$package" 2>/dev/null | grep -E '^I: .* hardening-' >&2 &&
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
diff -r "$docs/sample/bbs" "$source/sample/bbs" >/dev/null ||
    fail "the sample BBS directory is not in /usr/share/doc/vanta-door-tools/sample/bbs"
head -n 1 "$docs/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"
gzip -dc "$docs/changelog.Debian.gz" 2>/dev/null | head -n 1 |
    grep -q "^vanta-door-tools ($(dpkg-deb -f "$package" Version)) " ||
    fail "changelog.Debian.gz does not begin with this version"
[ ! -e "$docs/installed-files" ] || fail "the package holds the list that only an install into a prefix needs"

# The nightly bulletin: a conffile of settings, units that nothing enables.
grep -qx /etc/default/vantablt "$scratch/control/conffiles" ||
    fail "/etc/default/vantablt is not a conffile"
units=$root/usr/lib/systemd/system
[ -f "$units/vantablt.service" ] && [ -f "$units/vantablt.timer" ] ||
    fail "the package has no vantablt.service and vantablt.timer"
[ ! -e "$root/etc/systemd" ] || fail "the package enables units itself"
for script in preinst postinst prerm postrm; do
    [ ! -e "$scratch/control/$script" ] || fail "the package has a $script script"
done
if command -v systemd-analyze >/dev/null 2>&1; then
    # The manual page that the units name is looked up in the unpacked package.
    if ! MANPATH=$root/usr/share/man systemd-analyze verify "$units/vantablt.service" "$units/vantablt.timer" \
        >"$scratch/verify.out" 2>&1 || [ -s "$scratch/verify.out" ]; then
        cat "$scratch/verify.out" >&2
        fail "systemd-analyze verify finds fault with the units"
    fi
else
    skipped="$skipped systemd-analyze"
fi

# What the service runs, as systemd runs it: with the settings file's
# variables, the BBS directory moved into the scratch area.
doors=$(fresh_bbs)
start=$(sed -n 's/^ExecStart=//p' "$units/vantablt.service" | sed -e 's/\$\$/$/g' -e "s|/usr/bin/|$root/usr/bin/|g")
(
    set -a
    . "$root/etc/default/vantablt"
    VANTABLT_BBS=$scratch$VANTABLT_BBS
    VANTABLT_ARGS=$(printf '%s\n' "$VANTABLT_ARGS" | sed "s|/srv/bbs|$scratch/srv/bbs|g")
    cd / && eval "$start" </dev/null >"$scratch/service.out" 2>"$scratch/service.err"
)
status=$?
[ "$status" -eq 0 ] || fail "the service's command ended with status $status: $(cat "$scratch/service.err")"
check_bulletin "$scratch/srv/bbs/gen/blt9" "$doors"

# The README's first try of the installed programs on the sample.
try=$(grep -E '^    cp -R /usr/share/doc/vanta-door-tools/sample/bbs ' "$source/README.md" | head -n 1 |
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

#!/bin/sh
# Installs the Debian package as a sysop would, in a throwaway root (see
# throwaway_root.sh), with dpkg --root, its maintainer scripts run chrooted
# there. There the timers of two BBS directories are enabled, the package is
# upgraded (the timers stay enabled), removed (the settings stay) and purged
# (the settings and every link the enabling made go).
# Usage: package_root_test.sh BUILD_DIR SOURCE_DIR
# Ends with status 77 (skipped), with the reason, where it cannot run.
set -u
build=$1
source=$2
. "$source/tests/install/throwaway_root.sh"
needs="systemctl deb-systemd-helper"
enter_namespace "$@"
. "$source/tests/install/sysop_checks.sh"
make_throwaway_root

# The same package with a later version, for an upgrade.
dpkg-deb -R "$package" "$scratch/later"
sed -i 's/^Version: .*/&+upgrade1/' "$scratch/later/DEBIAN/control"
dpkg-deb -b "$scratch/later" "$scratch/later.deb" >/dev/null

in_root() {
    DEBIAN_FRONTEND=noninteractive dpkg --root="$root" "$@" >>"$scratch/dpkg.log" 2>&1 ||
        { cat "$scratch/dpkg.log" >&2; fail "dpkg $* failed in the throwaway root"; }
}
wants=$root/etc/systemd/system/timers.target.wants
# Every link under /etc/systemd that names one of the package's units.
unit_links() {
    find "$root/etc/systemd" -name 'vantablt@*' 2>/dev/null | sort
}
# A purge left over from an earlier install on the live system is not ours.
[ -z "$(unit_links)" ] || fail "the throwaway root has vantablt@ links before the install: $(unit_links)"

if dpkg --root="$root" -s vanta-door-tools >/dev/null 2>&1; then in_root --purge vanta-door-tools; fi
in_root -i "$package"
[ -x "$root/usr/bin/vantablt" ] || fail "dpkg -i installed no /usr/bin/vantablt"
[ -z "$(unit_links)" ] || fail "installing enabled units: $(unit_links)"

# The sysop enables the nightly timer of the default BBS directory and of one
# more, as the README says.
systemctl --root="$root" enable vantablt@srv-bbs.timer "vantablt@$(systemd-escape --path /home/bbs).timer" \
    >"$scratch/enable.log" 2>&1 || { cat "$scratch/enable.log" >&2; fail "systemctl enable failed"; }
enabled="$wants/vantablt@home-bbs.timer $wants/vantablt@srv-bbs.timer"
check_enabled() {
    for link in $enabled; do
        # systemctl names the unit by /lib or /usr/lib, which are one here.
        case "$(readlink "$link")" in
        /lib/systemd/system/vantablt@.timer | /usr/lib/systemd/system/vantablt@.timer) ;;
        *) false ;;
        esac ||
            fail "$1: $link is not the link to vantablt@.timer"
    done
}
check_enabled "after enabling"

# An upgrade: the sysop's settings and the enabled timers stay.
echo "VANTABLT_BULLETIN=gen/blt7" >>"$root/etc/default/vantablt"
in_root -i "$scratch/later.deb"
check_enabled "after the upgrade"
grep -qx VANTABLT_BULLETIN=gen/blt7 "$root/etc/default/vantablt" || fail "the upgrade replaced the settings"
# Installing the same version again goes the same way.
in_root -i "$scratch/later.deb"
check_enabled "after installing again"

in_root -r vanta-door-tools
[ ! -e "$root/usr/bin/vantablt" ] || fail "dpkg -r left /usr/bin/vantablt"
[ -f "$root/etc/default/vantablt" ] || fail "dpkg -r removed the settings, which only a purge removes"

in_root --purge vanta-door-tools
[ ! -e "$root/etc/default/vantablt" ] || fail "the purge left /etc/default/vantablt"
left=$(unit_links)
[ -z "$left" ] || fail "the purge left links to the package's units: $left"
state=$(find "$root/var/lib/systemd" -name 'vantablt@*' 2>/dev/null)
[ -z "$state" ] || fail "the purge left deb-systemd-helper's records: $state"
[ ! -e "$root/usr/share/doc/vanta-door-tools" ] || fail "the purge left /usr/share/doc/vanta-door-tools"
if grep -q 'dangling\|warning\|error' "$scratch/dpkg.log"; then
    cat "$scratch/dpkg.log" >&2
    fail "dpkg or a maintainer script had something to say"
fi

[ "$failures" -eq 0 ] || exit 1
echo "installed, enabled, upgraded, removed and purged in a throwaway root; no link is left"

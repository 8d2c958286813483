#!/bin/sh
# Runs the nightly bulletin's units under systemd itself, with every one of
# their restrictions in force: the package is installed in a throwaway root
# (see throwaway_root.sh), which systemd-nspawn boots; a unit in there runs
# the checks below, then removes and purges the package with systemd running,
# and powers the container off; the results are read from the root afterwards. The BBS directory belongs to the BBS's user and
# its gen/ is closed to everyone else, so a root run needs the capabilities
# the unit keeps.
# Usage: unit_under_systemd_test.sh BUILD_DIR SOURCE_DIR
# Ends with status 77 (skipped), with the reason, where it cannot run.
set -u
build=$1
source=$2
. "$source/tests/install/throwaway_root.sh"
# LeakSanitizer stops the program's threads with ptrace, which the unit's
# system-call filter refuses, so a sanitizer build cannot run in the sandbox.
[ "${VANTA_SANITIZE:-OFF}" = OFF ] ||
    skip "a sanitizer build's programs cannot run in the unit's sandbox (LeakSanitizer needs ptrace)"
# A cross build's programs run here under qemu-user, whose translated code
# needs memory both writable and executable, or (i386) through the 32-bit
# system calls: MemoryDenyWriteExecute= and SystemCallArchitectures=native
# refuse both, as they should on the machine the package is for.
[ "${VANTA_CROSSCOMPILING:-OFF}" = OFF ] ||
    skip "a cross build's programs cannot run in the unit's sandbox on this machine (qemu-user or 32-bit system calls)"
needs="systemd-nspawn chroot useradd"
enter_namespace "$@"
. "$source/tests/install/sysop_checks.sh"
make_throwaway_root

DEBIAN_FRONTEND=noninteractive dpkg --root="$root" -i "$package" >"$scratch/dpkg.log" 2>&1 ||
    { cat "$scratch/dpkg.log" >&2; fail "dpkg -i failed in the throwaway root"; exit 1; }
bbs=$root/srv/bbs
mkdir -p "$bbs/gen"
cp -R "$source/sample/bbs/." "$bbs"
doors=$(grep -c '' "$bbs/vanta.cfg")
# The last bulletin, the BBS user's and readable by its group only.
printf '@CLS@\r\nold\r\n' >"$bbs/gen/blt9"
chroot "$root" useradd --system --no-create-home bbs || { fail "no user bbs in the throwaway root"; exit 1; }
chroot "$root" chown bbs:bbs /srv/bbs /srv/bbs/vanta.cfg /srv/bbs/gen /srv/bbs/gen/blt9
chmod 0700 "$bbs/gen"
chmod 0640 "$bbs/gen/blt9"

# A machine image may forbid maintainer scripts to start or stop services
# (policy-rc.d answering 101); a sysop's machine does not.
rm -f "$root/usr/sbin/policy-rc.d"
# Nothing else starts in the container; the probe runs once it is up.
rm -f "$root"/etc/systemd/system/multi-user.target.wants/*
cat >"$root/probe" <<'PROBE'
#!/bin/sh
# One line of results a check, KEY=VALUE, in /probe.out.
unit=vantablt@srv-bbs.service
out=/probe.out
run() {
    systemctl start "$unit"
    echo "$1.status=$(systemctl show -p ExecMainStatus --value "$unit")" >>$out
    echo "$1.owner=$(stat -c '%U:%G %a' /srv/bbs/gen/blt9)" >>$out
    head -c 5 /srv/bbs/gen/blt9 | sed "s/^/$1.begins=/" >>$out; echo >>$out
    echo "$1.lines=$(wc -l </srv/bbs/gen/blt9)" >>$out
    # What this run's processes wrote. A container may not set up the
    # loopback device of the private network, which systemd says and skips.
    journalctl --sync
    journalctl -q -o cat --no-pager _SYSTEMD_INVOCATION_ID="$(systemctl show -p InvocationID --value "$unit")" |
        grep -v '^Failed to configure loopback network device' | sed "s/^/$1.journal=/" >>$out
}
echo started=yes >$out
run root
cp /srv/bbs/ppe/004.lst /004.lst && : >/srv/bbs/ppe/004.lst
run empty-usage-file
cp /004.lst /srv/bbs/ppe/004.lst
mkdir -p "/etc/systemd/system/$unit.d"
# A settings file of the instance's own, as its comment in the unit says.
mkdir -p /var/www/bbs
echo VANTABLT_BULLETIN=/var/www/bbs/blt9 >/etc/default/vantablt-outside
printf '[Service]\nEnvironmentFile=/etc/default/vantablt-outside\n' >"/etc/systemd/system/$unit.d/outside.conf"
systemctl daemon-reload
run outside
echo "outside.written=$(test -e /var/www/bbs/blt9 && echo yes || echo no)" >>$out
printf '[Service]\nUser=bbs\nGroup=bbs\n' >"/etc/systemd/system/$unit.d/outside.conf"
systemctl daemon-reload
run bbs-user
systemctl enable --now vantablt@srv-bbs.timer 2>/dev/null
echo "timer.active=$(systemctl is-active vantablt@srv-bbs.timer)" >>$out
echo "timer.triggers=$(systemctl show -p Triggers --value vantablt@srv-bbs.timer)" >>$out
# The maintainer scripts with systemd running: removing stops the timer and
# has systemd forget the units, purging takes the links.
dpkg -r vanta-door-tools >/probe.dpkg 2>&1
echo "removed.timer=$(systemctl is-active vantablt@srv-bbs.timer)" >>$out
echo "removed.load=$(systemctl show -p LoadState --value vantablt@srv-bbs.timer)" >>$out
dpkg --purge vanta-door-tools >>/probe.dpkg 2>&1
# The sysop's drop-in stays, as any file of the sysop's does.
echo "purged.links=$(find /etc/systemd/system -type l -name 'vantablt@*' | wc -l)" >>$out
echo "done=yes" >>$out
systemctl poweroff
PROBE
chmod 755 "$root/probe"
cat >"$root/etc/systemd/system/probe.service" <<'UNIT'
[Unit]
After=multi-user.target
[Service]
Type=oneshot
ExecStart=/probe
[Install]
WantedBy=multi-user.target
UNIT
ln -s /etc/systemd/system/probe.service "$root/etc/systemd/system/multi-user.target.wants/probe.service"

timeout 90 systemd-nspawn --quiet --directory="$root" --boot --register=no --link-journal=no --keep-unit \
    </dev/null >"$scratch/boot.log" 2>&1
out=$root/probe.out
if ! grep -qx started=yes "$out" 2>/dev/null; then
    tail -n 20 "$scratch/boot.log"
    skip "systemd did not come up in a container here (its last lines are above)"
elif ! grep -qx done=yes "$out"; then
    tail -n 30 "$scratch/boot.log" >&2
    fail "the probe did not finish in the container"
    exit 1
fi

result() {
    sed -n "s/^$1=//p" "$out"
}
expect() {
    [ "$(result "$1")" = "$2" ] || fail "$1 is '$(result "$1")', not '$2'"
}
# Root writes the bulletin in the BBS user's closed directory and keeps its
# owner and bits; the journal holds nothing of the door names.
expect root.status 0
expect root.owner "bbs:bbs 640"
expect root.begins "@CLS@"
expect root.lines $((5 + doors))
[ -z "$(result root.journal)" ] || fail "the clean run wrote to the journal: $(result root.journal)"
# An error of the check stops the run with its status and the finding in the
# journal, before the bulletin is touched.
expect empty-usage-file.status 2
expect empty-usage-file.lines $((5 + doors))
result empty-usage-file.journal | grep -q '^ppe/004.lst:1: error:' ||
    fail "the journal does not hold the check's finding: $(result empty-usage-file.journal)"
# Outside the BBS directory the service may not write.
expect outside.status 255
expect outside.written no
result outside.journal | grep -q '^vantablt: .*/var/www/bbs/blt9' ||
    fail "the journal does not say the bulletin could not be written: $(result outside.journal)"
# As the BBS's own user, once the directory is the user's.
expect bbs-user.status 0
expect bbs-user.owner "bbs:bbs 640"
expect timer.active active
expect timer.triggers vantablt@srv-bbs.service
expect removed.timer inactive
expect removed.load not-found
expect purged.links 0
grep -i 'warning\|error' "$root/probe.dpkg" >&2 && fail "dpkg or a maintainer script had something to say"

[ "$failures" -eq 0 ] || exit 1
echo "the units run under systemd in a container: the bulletin, the check, the sandbox, the user, the timer, removal and purge"

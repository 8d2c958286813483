# The throwaway root of the tests that install the Debian package, sourced by
# them: a copy of this machine's own root, written to memory (an overlay over
# / with its upper layer on a tmpfs, in a mount namespace of its own). The
# live system is never touched, and all of it is gone when the test ends.
# Needs $source; sets $scratch, $root and $package (the package, made from
# $build). A test that cannot have it is skipped (status 77) with the reason.

skip() {
    echo "SKIPPED: $*"
    exit 77
}

# Runs the sourcing test again, with the arguments given (its own), in a
# mount namespace of its own, unless it is in one already; $needs names the
# tools it needs besides.
enter_namespace() {
    [ -n "${VANTA_ROOT_INSIDE:-}" ] && return
    [ "$(id -u)" -eq 0 ] || skip "the throwaway root takes a mount namespace and overlay mounts, which need root"
    for tool in dpkg dpkg-deb unshare ${needs:-}; do
        command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed (scripts/setup installs it)"
    done
    unshare --mount --propagation private true 2>/dev/null || skip "no mount namespace can be made here"
    VANTA_ROOT_INSIDE=1 exec unshare --mount --propagation private sh "$0" "$@"
}

make_throwaway_root() {
    scratch=$(mktemp -d "${TMPDIR:-/tmp}/vanta-root.XXXXXX") || exit 1
    # Never into the overlay, should it still be mounted: that is a view of /.
    trap 'umount "$scratch/root" 2>/dev/null; umount "$scratch/memory" 2>/dev/null; rm -rf --one-file-system "$scratch"' EXIT
    mkdir "$scratch/memory" "$scratch/root"
    mount -t tmpfs -o size=512m tmpfs "$scratch/memory" || skip "no tmpfs can be mounted here"
    mkdir "$scratch/memory/upper" "$scratch/memory/work"
    mount -t overlay overlay -o "lowerdir=/,upperdir=$scratch/memory/upper,workdir=$scratch/memory/work" \
        "$scratch/root" 2>"$scratch/mount.err" ||
        skip "no overlay over / can be mounted here: $(cat "$scratch/mount.err")"
    root=$scratch/root
    if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1; then
        cat "$scratch/cpack.log" >&2
        echo "FAIL: cpack could not make the package" >&2
        exit 1
    fi
    package=$(ls "$scratch"/package/*.deb)
}

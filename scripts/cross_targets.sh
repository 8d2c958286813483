# The other machines that scripts/test builds for and tests on this one, read
# by scripts/setup and scripts/test (sourced, not run). VANTA_ARCHES names
# them in Debian's words; unset, it is all three, and empty it is none (a
# quick run of the machine's own build only).
VANTA_ARCHES=${VANTA_ARCHES-arm64 armhf i386}
vanta_host_arch=$(dpkg --print-architecture 2>/dev/null || echo unknown)

# The GNU triplet of Debian's cross compiler for a target, which names its
# toolchain file in cmake/toolchains as well.
target_triplet() {
    case $1 in
    arm64) echo aarch64-linux-gnu ;;
    armhf) echo arm-linux-gnueabihf ;;
    i386) echo i686-linux-gnu ;;
    *) return 1 ;;
    esac
}

# The binfmt_misc entry of qemu-user that runs the target's programs here;
# nothing for i386, whose programs an x86-64 kernel runs itself.
target_binfmt() {
    case $1 in
    arm64) echo qemu-aarch64 ;;
    armhf) echo qemu-arm ;;
    esac
}

# The targets are set up for an x86-64 machine; elsewhere (a Raspberry Pi
# building its own programs) the machine's own build is the test.
cross_targets() {
    [ "$vanta_host_arch" = amd64 ] || return 0
    for arch in $VANTA_ARCHES; do
        if ! target_triplet "$arch" >/dev/null; then
            echo "VANTA_ARCHES: unknown architecture $arch (arm64, armhf and i386 are built)" >&2
            return 1
        fi
        echo "$arch"
    done
}

# The Debian packages that the cross builds of the targets named and their
# tests need: the cross compiler, the emulator, and the target's own libraries
# by multiarch, those the build links (terminfo, GoogleTest, libvterm, zlib)
# and the C++ library its programs run on.
cross_packages() {
    for arch in "$@"; do
        echo "g++-$(target_triplet "$arch")"
        [ -n "$(target_binfmt "$arch")" ] && echo qemu-user-static binfmt-support
        for library in libtinfo-dev libgtest-dev libvterm-dev zlib1g-dev libstdc++6; do
            echo "$library:$arch"
        done
    done | sort -u
}

# What the three cross builds share: Debian's cross compiler for the triplet
# that the including file sets in vanta_triplet, and the target's own libraries
# installed beside the machine's by multiarch (libtinfo-dev:arm64 and so on,
# in /usr/lib/TRIPLET and /usr/include/TRIPLET). There is no separate sysroot:
# the target's C library is installed the same way, so its programs run under
# qemu-user through binfmt_misc and see the same files as the machine's own.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${vanta_processor})
set(CMAKE_C_COMPILER ${vanta_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${vanta_triplet}-g++)
# i686-linux-gnu's libraries live in /usr/lib/i386-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE ${vanta_multiarch})

# Programs (cmake, gzip, dpkg-shlibdeps, the test scripts' tools) are the
# machine's; libraries, headers and CMake packages only the target's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /usr/lib/x86_64-linux-gnu/cmake
                      /usr/include/x86_64-linux-gnu)
# pkg-config reads only the target's .pc files: the machine's would name its
# own libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${vanta_multiarch}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# Cross build for Debian's i386 architecture:
#   cmake -S . -B build-i386 --toolchain cmake/toolchains/i686-linux-gnu.cmake
set(vanta_triplet i686-linux-gnu)
set(vanta_processor i686)
set(vanta_multiarch i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)

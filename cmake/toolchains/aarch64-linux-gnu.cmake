# Cross build for Debian's arm64 architecture:
#   cmake -S . -B build-arm64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake
set(vanta_triplet aarch64-linux-gnu)
set(vanta_processor aarch64)
set(vanta_multiarch aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)

# Cross build for Debian's armhf architecture:
#   cmake -S . -B build-armhf --toolchain cmake/toolchains/arm-linux-gnueabihf.cmake
set(vanta_triplet arm-linux-gnueabihf)
set(vanta_processor armv7l)
set(vanta_multiarch arm-linux-gnueabihf)
include(${CMAKE_CURRENT_LIST_DIR}/debian-multiarch.cmake)

# 64-bit Windows, with Debian's mingw-w64 cross compiler. The posix flavour of
# the compiler is used because its C++ library has std::thread and std::mutex;
# its thread library is linked in statically with the rest of the runtime.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The tests run under wine on a Linux machine: Debian's wine64 directly, as
# its wrapper first looks for a 32-bit wine that a 64-bit program needs not.
find_program(VANTA_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(VANTA_WINE NAMES wine64 wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTA_WINE})

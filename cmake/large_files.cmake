# Usage files and bulletins can pass 2 GiB, a door's directory can hold
# millions of entries, and a file's date can lie after January 2038. On a
# 32-bit target (armhf, i386) glibc then needs 64-bit file offsets and a
# 64-bit time_t, which every file call, stat and directory read of the build
# takes from these two macros; on 64-bit targets they change nothing. Without
# 64-bit offsets a directory read fails outright where the file system hands
# out 64-bit positions in it (ext4's hashed directories under qemu-user).
add_compile_definitions(_FILE_OFFSET_BITS=64 _TIME_BITS=64)

include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_DEFINITIONS -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64)
check_cxx_source_compiles("#include <sys/types.h>
static_assert(sizeof(off_t) >= 8);
int main() { return 0; }" VANTA_OFF_T_64)
check_cxx_source_compiles("#include <ctime>
static_assert(sizeof(std::time_t) >= 8);
int main() { return 0; }" VANTA_TIME_T_64)
unset(CMAKE_REQUIRED_DEFINITIONS)
if(NOT VANTA_OFF_T_64)
    message(FATAL_ERROR "This C library has no 64-bit file offsets: files over 2 GiB would be misread")
endif()
if(NOT VANTA_TIME_T_64)
    # glibc before 2.34 has no 64-bit time_t on 32-bit targets.
    message(WARNING "time_t has 32 bits here: file dates after January 2038 cannot be kept")
endif()

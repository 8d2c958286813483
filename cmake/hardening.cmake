# The hardening that Debian builds its own packages with: fortified string and
# memory functions, the strong stack protector, relocations made read-only
# and bound at start-up, and position-independent programs. Only optimised
# builds, where fortifying works; the sanitizer and fuzz builds are left to
# their own instrumentation, which the fortified functions would bypass.
# VANTA_HARDENED tells the package test whether this build's programs must be,
# VANTA_FORTIFIED whether their calls must include fortified ones.
set(VANTA_HARDENED OFF)
if(NOT VANTA_SANITIZE AND NOT VANTA_FUZZ)
    if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
        set(VANTA_HARDENED ON)
    endif()
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    set(vanta_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    add_compile_options($<${vanta_optimised}:-U_FORTIFY_SOURCE> $<${vanta_optimised}:-D_FORTIFY_SOURCE=2>
                        $<${vanta_optimised}:-fstack-protector-strong>)
    add_link_options($<${vanta_optimised}:LINKER:-z,relro,-z,now>)
endif()

# glibc's fortified printf family is written with GCC's __builtin_va_arg_pack,
# which clang lacks, and its stand-in for clang is a C macro that C++ does not
# get: a clang build calls the plain functions, and fortifies only the copies
# whose buffer sizes it can see, which in these programs are none or few.
# lintian's test for fortified functions then says nothing about the build.
set(VANTA_FORTIFIED ${VANTA_HARDENED})
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(VANTA_FORTIFIED OFF)
endif()

# The hardening that Debian builds its own packages with: fortified string and
# memory functions, the strong stack protector, relocations made read-only
# and bound at start-up, and position-independent programs. Only optimised
# builds, where fortifying works; the sanitizer and fuzz builds are left to
# their own instrumentation, which the fortified functions would bypass.
# VANTA_HARDENED tells the package test whether this build's programs must be.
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
    if(WIN32)
        # A PE program has no lazy binding to turn off; its linker's own
        # defaults give it address randomisation and no-execute data.
        # The stack protector's and the fortified functions' checks live in
        # a library of their own there, linked in with the rest.
        add_link_options($<${vanta_optimised}:LINKER:--dynamicbase> $<${vanta_optimised}:LINKER:--nxcompat>
                         $<${vanta_optimised}:-fstack-protector-strong>)
    else()
        add_link_options($<${vanta_optimised}:LINKER:-z,relro,-z,now>)
    endif()
endif()

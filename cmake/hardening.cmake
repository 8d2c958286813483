# The hardening that Debian builds its own packages with: fortified string and
# memory functions, the strong stack protector, relocations made read-only
# and bound at start-up, and position-independent programs. Only optimised
# builds, where fortifying works; the sanitizer and fuzz builds are left to
# their own instrumentation, which the fortified functions would bypass.
if(NOT VANTA_SANITIZE AND NOT VANTA_FUZZ)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    set(vanta_optimised $<CONFIG:Release,RelWithDebInfo,MinSizeRel>)
    add_compile_options($<${vanta_optimised}:-U_FORTIFY_SOURCE> $<${vanta_optimised}:-D_FORTIFY_SOURCE=2>
                        $<${vanta_optimised}:-fstack-protector-strong>)
    add_link_options($<${vanta_optimised}:LINKER:-z,relro,-z,now>)
endif()

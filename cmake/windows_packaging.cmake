# The Windows zip that `cpack` makes in a Windows build: the programs with
# the C++ runtime linked in, the README, the manual pages as plain text and
# the sample BBS directory, all under one folder to unpack anywhere.
set(VANTA_WINDOWS_PROGRAMS vantablt vantacheck vantaview)
if(TARGET vantaed3)
    list(PREPEND VANTA_WINDOWS_PROGRAMS vantaed3)
endif()
install(TARGETS ${VANTA_WINDOWS_PROGRAMS} RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sample/bbs DESTINATION sample)

# The manual pages, set as text by groff on the machine that builds: Windows
# has no man, and Notepad shows these (UTF-8) as they are.
find_program(VANTA_GROFF groff REQUIRED)
set(pages)
foreach(program vantaed3 vantablt vantacheck vantaview)
    set(page ${PROJECT_BINARY_DIR}/manual/${program}.txt)
    add_custom_command(OUTPUT ${page}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/manual
        COMMAND sh -c "'${VANTA_GROFF}' -man -Tutf8 -P-c -P-b -P-o -P-u \"$1\" >\"$2\"" sh
                ${PROJECT_SOURCE_DIR}/docs/man/${program}.1 ${page}
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/man/${program}.1
        VERBATIM)
    list(APPEND pages ${page})
endforeach()
add_custom_target(vanta_manual_text ALL DEPENDS ${pages})
install(FILES ${pages} DESTINATION manual)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME vanta-door-tools)
set(CPACK_PACKAGE_VENDOR "VANTA door tools maintainers")
set(CPACK_PACKAGE_FILE_NAME vanta-door-tools-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

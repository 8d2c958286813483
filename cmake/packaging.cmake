# What `cmake --install` puts on the machine, and the Debian package that
# `cpack -G DEB` makes of the same files.

# The installed programs. Each one is a target of this build and has its
# manual page in docs/man/NAME.1; a new program is added to this list and
# nowhere else (the install and package tests read it too).
set(VANTA_PROGRAMS
    vantaed3
    vantablt
    vantacheck
    vantaview
)

# Who answers for the package, and where it lives: the package's fields, its
# copyright file and its changelog all take them from here.
set(VANTA_MAINTAINER_NAME "VANTA door tools maintainers")
set(VANTA_MAINTAINER "${VANTA_MAINTAINER_NAME} <maintainers@vanta-door-tools.org>")
set(VANTA_HOMEPAGE "https://vanta-door-tools.org/")

set(VANTA_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/vanta-door-tools)
set(VANTA_PACKAGE_FILES ${PROJECT_SOURCE_DIR}/packaging)
set(VANTA_PACKAGE_WORK ${PROJECT_BINARY_DIR}/packaging)

# Manual pages are installed compressed, as man reads them; -n keeps the name
# and time out of the file, so the same page always gives the same bytes.
find_program(VANTA_GZIP gzip REQUIRED)
function(vanta_gzip source target)
    add_custom_command(OUTPUT ${target}
        COMMAND sh -c "'${VANTA_GZIP}' -9n -c \"$1\" >\"$2\"" sh ${source} ${target}
        DEPENDS ${source}
        VERBATIM)
endfunction()

# The directories the install writes into, for install_start.cmake to note
# which of them the install makes (the sample brings its subdirectories).
set(vanta_install_directories ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 lib/systemd/system
    ${VANTA_DOCDIR}/examples/bbs)
file(GLOB_RECURSE sample_entries LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/sample/bbs
     ${PROJECT_SOURCE_DIR}/sample/bbs/*)
foreach(entry IN LISTS sample_entries)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/sample/bbs/${entry})
        list(APPEND vanta_install_directories ${VANTA_DOCDIR}/examples/bbs/${entry})
    endif()
endforeach()
install(CODE "set(vanta_install_directories \"${vanta_install_directories}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_start.cmake)

set(compressed)
foreach(program IN LISTS VANTA_PROGRAMS)
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    set(page ${VANTA_PACKAGE_WORK}/${program}.1.gz)
    vanta_gzip(${PROJECT_SOURCE_DIR}/docs/man/${program}.1 ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND compressed ${page})
endforeach()

configure_file(${VANTA_PACKAGE_FILES}/changelog.in ${VANTA_PACKAGE_WORK}/changelog.Debian @ONLY)
configure_file(${VANTA_PACKAGE_FILES}/copyright.in ${VANTA_PACKAGE_WORK}/copyright @ONLY)
vanta_gzip(${VANTA_PACKAGE_WORK}/changelog.Debian ${VANTA_PACKAGE_WORK}/changelog.Debian.gz)
list(APPEND compressed ${VANTA_PACKAGE_WORK}/changelog.Debian.gz)
add_custom_target(vanta_compressed_files ALL DEPENDS ${compressed})

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${VANTA_PACKAGE_WORK}/copyright DESTINATION ${VANTA_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/sample/bbs DESTINATION ${VANTA_DOCDIR}/examples)

# The nightly bulletin's systemd units and their settings file. Where they go
# and what they name depends on the prefix, which only the install knows
# (/usr for the package, /usr/local or another for `cmake --install`).
install(CODE "set(vanta_package_files \"${VANTA_PACKAGE_FILES}\")
set(vanta_package_work \"${VANTA_PACKAGE_WORK}\")
set(vanta_bindir \"${CMAKE_INSTALL_BINDIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_units.cmake)

# An install into a prefix leaves the list of the files it wrote in its doc
# directory, so that it can be removed without touching anything else; the
# package has dpkg for that and leaves the list out. This stays the last
# install rule.
install(CODE "set(vanta_docdir \"${VANTA_DOCDIR}\")")
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_file_list.cmake)

set(CPACK_GENERATOR DEB)
# Only the package has Debian's changelog and lintian's override, and only an
# install into a prefix needs the list of its files: the script puts the one
# in and takes the other out of what the package is made from.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_debian_files.cmake)
set(CPACK_VANTA_PACKAGE_FILES ${VANTA_PACKAGE_FILES})
set(CPACK_VANTA_PACKAGE_WORK ${VANTA_PACKAGE_WORK})
set(CPACK_VANTA_DOCDIR ${VANTA_DOCDIR})
set(CPACK_PACKAGE_NAME vanta-door-tools)
set(CPACK_PACKAGE_VENDOR "${VANTA_MAINTAINER_NAME}")
set(CPACK_PACKAGE_CONTACT "${VANTA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VANTA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VANTA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sysop's tools for the door menu and door bulletin of a dial-up BBS")
# The paragraph under the synopsis; CPack puts the synopsis above it.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "The door menu of a dial-up BBS and the bulletin made from it: vantaed3\n"
       "edits the door menu file vanta.cfg on an 80x25 colour terminal,\n"
       "vantablt writes the door bulletin that the callers see from the door menu\n"
       "and the doors' usage files, vantacheck says beforehand what either will\n"
       "do with them, and vantaview shows a bulletin as the callers see it or\n"
       "converts it to ANSI, HTML or text. A systemd timer (not enabled) or a\n"
       "cron job runs the bulletin generator every night; the README and a\n"
       "sample BBS directory are in /usr/share/doc/vanta-door-tools.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The maintainer scripts look after the links that enabling the timer makes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${VANTA_PACKAGE_FILES}/conffiles ${VANTA_PACKAGE_FILES}/postinst
    ${VANTA_PACKAGE_FILES}/prerm ${VANTA_PACKAGE_FILES}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The package is for the machine that the programs were built for, which a
# cross build (cmake/toolchains) tells apart from the one building them:
# Debian's name for the compiler's target, such as armhf for
# arm-linux-gnueabihf. Without dpkg-architecture CPack takes the machine's.
find_program(VANTA_DPKG_ARCHITECTURE dpkg-architecture)
if(VANTA_DPKG_ARCHITECTURE AND CMAKE_CXX_LIBRARY_ARCHITECTURE)
    execute_process(COMMAND ${VANTA_DPKG_ARCHITECTURE} -t${CMAKE_CXX_LIBRARY_ARCHITECTURE} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()

# The run-time libraries are read from the binaries themselves when Debian's
# tools for that are there; otherwise they are named: the editor needs the
# terminfo library.
find_program(VANTA_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VANTA_FILE_COMMAND file)
if(VANTA_DPKG_SHLIBDEPS AND VANTA_FILE_COMMAND)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libc6, libgcc-s1, libstdc++6, libtinfo6 (>= 6)")
endif()

include(CPack)

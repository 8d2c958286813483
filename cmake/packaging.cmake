# What `cmake --install` puts beside the two programs, and the Debian package
# that `cpack -G DEB` makes of the same files.

install(FILES ${PROJECT_SOURCE_DIR}/docs/man/vantaed3.1 ${PROJECT_SOURCE_DIR}/docs/man/vantablt.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vanta-door-tools)
set(CPACK_PACKAGE_VENDOR "VANTA door menu tools")
set(CPACK_PACKAGE_CONTACT "VANTA door menu tools <root@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "door menu editor and door bulletin generator for a BBS")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "vantaed3 edits the door menu file vanta.cfg of a dial-up BBS on an 80x25\n"
       "colour terminal; vantablt writes the door bulletin from the door menu and\n"
       "the doors' usage files, for a nightly cron job.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# The run-time libraries are read from the binaries themselves when Debian's
# tools for that are there; otherwise they are named: the editor needs the
# wide-character curses library and its terminfo library.
find_program(VANTA_DPKG_SHLIBDEPS dpkg-shlibdeps)
find_program(VANTA_FILE_COMMAND file)
if(VANTA_DPKG_SHLIBDEPS AND VANTA_FILE_COMMAND)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS
        "libc6, libgcc-s1, libstdc++6, libncursesw6 (>= 6), libtinfo6 (>= 6)")
endif()

include(CPack)

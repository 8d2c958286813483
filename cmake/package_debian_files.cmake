# Runs when CPack has installed what the Debian package is made from, before
# it makes the package (the CPACK_VANTA_ settings come from packaging.cmake).
# The paths below are whole: file(INSTALL) must not put CPack's DESTDIR
# before them once more.
set(ENV{DESTDIR})
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr)
file(REMOVE ${root}/${CPACK_VANTA_DOCDIR}/installed-files)
file(INSTALL ${CPACK_VANTA_PACKAGE_WORK}/changelog.Debian.gz DESTINATION ${root}/${CPACK_VANTA_DOCDIR}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The package is not uploaded to Debian's archive, so its first changelog
# entry has no request-for-packaging bug to close.
file(INSTALL ${CPACK_VANTA_PACKAGE_FILES}/lintian-overrides DESTINATION ${root}/share/lintian/overrides
     RENAME vanta-door-tools FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

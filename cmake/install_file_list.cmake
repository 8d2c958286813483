# Runs at the end of an install into a prefix: writes the list of the files
# this install wrote, one path a line, itself last, as they stand on the
# machine (the install's list leaves DESTDIR out). Removing them removes this
# install and nothing else, whatever other installs from the same build tree
# did since.
set(list_file ${CMAKE_INSTALL_PREFIX}/${vanta_docdir}/installed-files)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${list_file})
list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" text)
file(WRITE "$ENV{DESTDIR}${list_file}" "${text}\n")
message(STATUS "Listed in: $ENV{DESTDIR}${list_file}")

# Runs at the end of an install into a prefix: writes the list of the files
# this install wrote, one path a line, itself last, as they stand on the
# machine (without DESTDIR). Removing them removes this install and nothing
# else, whatever other installs from the same build tree did since.
set(list_file ${CMAKE_INSTALL_PREFIX}/${vanta_docdir}/installed-files)
set(text "")
foreach(path IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
    if(NOT "$ENV{DESTDIR}" STREQUAL "")
        string(LENGTH "$ENV{DESTDIR}" skip)
        string(SUBSTRING "${path}" ${skip} -1 path)
    endif()
    string(APPEND text "${path}\n")
endforeach()
string(APPEND text "${list_file}\n")
file(WRITE "$ENV{DESTDIR}${list_file}" "${text}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${list_file}")
message(STATUS "Listed in: $ENV{DESTDIR}${list_file}")

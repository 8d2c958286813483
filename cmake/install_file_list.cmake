# Runs at the end of an install into a prefix: writes the list of what this
# install wrote, one path a line, as they stand on the machine (the install's
# list leaves DESTDIR out): the files, the list itself last among them, then
# the directories the install made, each before its parent. Removing them in
# that order removes this install and nothing else, whatever other installs
# from the same build tree did since.
set(list_file ${CMAKE_INSTALL_PREFIX}/${vanta_docdir}/installed-files)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${list_file})

# What install_start.cmake found missing and is there now was made by this
# install; what an earlier install made and listed is still ours.
set(made)
foreach(directory IN LISTS vanta_directories_missing)
    if(IS_DIRECTORY "$ENV{DESTDIR}${directory}")
        list(APPEND made ${directory})
    endif()
endforeach()
if(EXISTS "$ENV{DESTDIR}${list_file}")
    file(STRINGS "$ENV{DESTDIR}${list_file}" listed)
    foreach(path IN LISTS listed)
        if(IS_DIRECTORY "$ENV{DESTDIR}${path}")
            list(APPEND made ${path})
        endif()
    endforeach()
endif()
list(REMOVE_DUPLICATES made)
# A directory sorts before the paths in it, so the reverse order puts every
# directory after its contents.
list(SORT made)
list(REVERSE made)

list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" text)
if(made)
    list(JOIN made "\n" directories)
    string(APPEND text "\n${directories}")
endif()
file(WRITE "$ENV{DESTDIR}${list_file}" "${text}\n")
message(STATUS "Listed in: $ENV{DESTDIR}${list_file}")

# Runs first at install time. The settings file goes where GNU's rules put it
# for this prefix (/etc beside /usr, PREFIX/etc elsewhere). And the
# directories that this install writes into and that are not there yet are
# noted, with their parents: the list of installed files names those the
# install made, so that removing it takes them away again and leaves no empty
# directory behind.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
    set(settings_dir /etc/default)
else()
    set(settings_dir ${CMAKE_INSTALL_PREFIX}/etc/default)
endif()

set(vanta_directories_missing)
foreach(directory IN LISTS vanta_install_directories settings_dir)
    if(NOT IS_ABSOLUTE "${directory}")
        set(directory ${CMAKE_INSTALL_PREFIX}/${directory})
    endif()
    while(NOT directory STREQUAL "/" AND NOT IS_DIRECTORY "$ENV{DESTDIR}${directory}")
        list(APPEND vanta_directories_missing ${directory})
        get_filename_component(directory ${directory} DIRECTORY)
    endwhile()
endforeach()

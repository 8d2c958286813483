# Runs at install time, after install_start.cmake chose the settings
# directory. The units go into PREFIX/lib/systemd/system, which systemd reads
# for /usr and /usr/local, and the service names the installed generator and
# the settings file.
set(VANTA_SETTINGS_FILE ${settings_dir}/vantablt)
set(VANTA_BINDIR ${CMAKE_INSTALL_PREFIX}/${vanta_bindir})
configure_file(${vanta_package_files}/vantablt@.service.in ${vanta_package_work}/vantablt@.service @ONLY)
file(INSTALL ${vanta_package_work}/vantablt@.service ${vanta_package_files}/vantablt@.timer
     DESTINATION ${CMAKE_INSTALL_PREFIX}/lib/systemd/system
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The settings are the sysop's once written: installing again keeps them.
if(EXISTS "$ENV{DESTDIR}${VANTA_SETTINGS_FILE}")
    message(STATUS "Kept: $ENV{DESTDIR}${VANTA_SETTINGS_FILE}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES ${VANTA_SETTINGS_FILE})
else()
    file(INSTALL ${vanta_package_files}/vantablt.default DESTINATION ${settings_dir}
         RENAME vantablt FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

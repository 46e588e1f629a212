# Installs the game the way Debian lays out games:
#   games/                       the commands players type: vantor, vantor-repair
#   lib/games/vantor/            ProjectVantor and ProjectKelmor, started by the commands
#                                in the player's working folder (on their own they would
#                                look for levels in whatever folder they are started from)
#   share/games/vantor/          the shipped levels and the first progress file
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6, share/doc/vantor
# `cmake --build BUILD --target uninstall` removes what the last install put in place.
include(GNUInstallDirs)

set(VANTOR_INSTALL_GAMESDIR games CACHE STRING "Commands players start, relative to the prefix")
set(VANTOR_INSTALL_PROGRAMDIR lib/games/vantor CACHE STRING "The programs the commands start, relative to the prefix")
set(VANTOR_INSTALL_GAMEDATADIR ${CMAKE_INSTALL_DATAROOTDIR}/games/vantor
    CACHE STRING "Shipped levels and first progress file, relative to the prefix")

set(dist ${PROJECT_SOURCE_DIR}/dist)
set(generated ${PROJECT_BINARY_DIR}/dist)

# vantor_launcher(NAME PROGRAM PURPOSE OUTPUT_DIR PROGRAM_DIR DATA_DIR): writes the
# launcher NAME into OUTPUT_DIR, starting PROGRAM from PROGRAM_DIR with the data
# of DATA_DIR; the two folders are kept relative to the launcher's own.
function(vantor_launcher name program purpose output_dir program_dir data_dir)
  set(LAUNCHER_NAME ${name})
  set(LAUNCHER_PROGRAM ${program})
  set(LAUNCHER_PURPOSE ${purpose})
  file(RELATIVE_PATH LAUNCHER_PROGRAMS_FROM_HERE ${output_dir} ${program_dir})
  file(RELATIVE_PATH LAUNCHER_DATA_FROM_HERE ${output_dir} ${data_dir})
  configure_file(${dist}/launcher.in ${output_dir}/${name} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()

# The commands, each with the program it starts and its manual page. Both are
# written twice: for the build tree (scripts/play uses those) and for the
# installed layout.
set(vantor_purpose_vantor "Starts the space shooter ProjectVantor in the player's working folder.")
set(vantor_purpose_vantor-repair "Starts ProjectKelmor, which sets the game's progress back to level 1 of 10.")
set(vantor_commands vantor:ProjectVantor vantor-repair:ProjectKelmor)

set(install_root ${PROJECT_BINARY_DIR}/install-layout)
foreach(command_and_program ${vantor_commands})
  string(REPLACE ":" ";" pair ${command_and_program})
  list(GET pair 0 command)
  list(GET pair 1 program)
  vantor_launcher(${command} ${program} "${vantor_purpose_${command}}"
                  ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/data)
  vantor_launcher(${command} ${program} "${vantor_purpose_${command}}"
                  ${install_root}/${VANTOR_INSTALL_GAMESDIR} ${install_root}/${VANTOR_INSTALL_PROGRAMDIR}
                  ${install_root}/${VANTOR_INSTALL_GAMEDATADIR})
  install(PROGRAMS ${install_root}/${VANTOR_INSTALL_GAMESDIR}/${command} DESTINATION ${VANTOR_INSTALL_GAMESDIR})
  install(TARGETS ${program} RUNTIME DESTINATION ${VANTOR_INSTALL_PROGRAMDIR})
endforeach()

# vantor_manual_page(PAGE): installs dist/PAGE (section 6) compressed as Debian
# keeps manual pages; -n leaves out the time stamp, so every build gives the same bytes.
find_program(GZIP gzip REQUIRED)
function(vantor_manual_page page)
  add_custom_command(
    OUTPUT ${generated}/${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND ${GZIP} -9 -n -c ${dist}/${page} > ${generated}/${page}.gz
    DEPENDS ${dist}/${page}
    VERBATIM)
  add_custom_target(manual_page_${page} ALL DEPENDS ${generated}/${page}.gz)
  install(FILES ${generated}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endfunction()

vantor_manual_page(vantor.6)
vantor_manual_page(vantor-repair.6)

# vantor_install_command(TARGET PAGE): a program players run as it is, from any
# folder, installed under games/ beside the two launchers with its manual page.
function(vantor_install_command target page)
  install(TARGETS ${target} RUNTIME DESTINATION ${VANTOR_INSTALL_GAMESDIR})
  vantor_manual_page(${page})
endfunction()

# Further commands go here, one line each:
#   vantor_install_command(TARGET PAGE)
vantor_install_command(vantor-level vantor-level.6)
vantor_install_command(vantor-settings vantor-settings.6)

# Desktop integration.
install(FILES ${dist}/vantor.desktop ${dist}/vantor-repair.desktop ${dist}/vantor-settings.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${dist}/org.example.vantor.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size 48 64 128 256)
  install(FILES ${dist}/icons/vantor-${size}.png DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
          RENAME vantor.png)
endforeach()

# The game's data, byte for byte.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/Levels ${PROJECT_SOURCE_DIR}/data/User
        DESTINATION ${VANTOR_INSTALL_GAMEDATADIR} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Copyright and change log, as every Debian package carries them.
add_custom_command(
  OUTPUT ${generated}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
  COMMAND ${GZIP} -9 -n -c ${dist}/changelog > ${generated}/changelog.gz
  DEPENDS ${dist}/changelog
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${generated}/changelog.gz)
install(FILES ${dist}/copyright ${generated}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/vantor)

configure_file(${PROJECT_SOURCE_DIR}/cmake/Uninstall.cmake.in ${PROJECT_BINARY_DIR}/Uninstall.cmake @ONLY)
add_custom_target(uninstall COMMAND ${CMAKE_COMMAND} -P ${PROJECT_BINARY_DIR}/Uninstall.cmake VERBATIM)

include(${PROJECT_SOURCE_DIR}/cmake/Package.cmake)

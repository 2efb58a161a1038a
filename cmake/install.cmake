# The install layout of a Linux desktop: the executable in bin/, the Assets in share/daub/ (where
# the game looks for them from its own folder), the desktop entry, icons, metainfo and man page.
include(GNUInstallDirs)
set(DAUB_APP_ID io.daub.Daub)
set(dist ${PROJECT_SOURCE_DIR}/dist/linux)

install(TARGETS daub RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/daub)
install(FILES ${dist}/${DAUB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist}/${DAUB_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES ${dist}/${DAUB_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${dist}/${DAUB_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${DAUB_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${DAUB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The man page is the help itself, so it cannot fall behind the options.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/daub.1
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section 1
            --name "a puzzle of sponges and paint, and the tools to make its levels"
            --include ${dist}/daub.h2m --output ${CMAKE_BINARY_DIR}/daub.1 $<TARGET_FILE:daub>
    DEPENDS daub ${dist}/daub.h2m VERBATIM)
  add_custom_target(daub_man ALL DEPENDS ${CMAKE_BINARY_DIR}/daub.1)
  install(FILES ${CMAKE_BINARY_DIR}/daub.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(STATUS "help2man not found: no man page (scripts/setup installs it)")
endif()

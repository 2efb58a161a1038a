# The install layout of a Linux desktop, in two components: `game` (the executable in bin/, the
# Assets in share/daub/ where the game looks for them from its own folder, the desktop entry,
# icons, metainfo and shell completions) and `makers` (the manuals in share/doc/daub/ and the man
# pages). `cmake --install BUILD --component game` installs the game alone.
include(GNUInstallDirs)
set(dist ${PROJECT_SOURCE_DIR}/dist/linux)

install(TARGETS daub RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
# Placeholders that keep empty folders in git are no part of the game.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/daub
        COMPONENT game PATTERN .gitkeep EXCLUDE)
install(FILES ${dist}/${DAUB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(FILES ${dist}/${DAUB_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps COMPONENT game)
install(FILES ${dist}/${DAUB_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT game)
configure_file(${dist}/${DAUB_APP_ID}.metainfo.xml ${CMAKE_BINARY_DIR}/${DAUB_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${DAUB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)

# Shell completions, made from the help like the man pages.
set(completions ${CMAKE_BINARY_DIR}/completions)
add_custom_command(OUTPUT ${completions}/daub.bash ${completions}/_daub ${completions}/daub.fish
  COMMAND ${CMAKE_COMMAND} -DDAUB=$<TARGET_FILE:daub> -DOUT=${completions}
          -P ${PROJECT_SOURCE_DIR}/cmake/completions.cmake
  DEPENDS daub ${PROJECT_SOURCE_DIR}/cmake/completions.cmake VERBATIM)
add_custom_target(daub_completions ALL DEPENDS ${completions}/daub.bash)
install(FILES ${completions}/daub.bash RENAME daub
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT game)
install(FILES ${completions}/_daub DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/site-functions
        COMPONENT game)
install(FILES ${completions}/daub.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d COMPONENT game)

# The manuals keep the source tree's layout, so that their links and pictures still hold.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE
              ${PROJECT_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT makers)
install(FILES ${PROJECT_SOURCE_DIR}/docs/levels.md ${PROJECT_SOURCE_DIR}/docs/difficulty.md
              ${PROJECT_SOURCE_DIR}/docs/editor.png ${PROJECT_SOURCE_DIR}/docs/board.png
              ${PROJECT_SOURCE_DIR}/docs/level_start.png ${PROJECT_SOURCE_DIR}/docs/level_half.png
              ${PROJECT_SOURCE_DIR}/docs/level_solved.png
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs COMPONENT makers)

# The man pages are the help itself, so they cannot fall behind the options: daub(1) and one
# page per command.
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man ${CMAKE_BINARY_DIR}/man)
  add_custom_command(OUTPUT ${man}/daub.1
    COMMAND ${CMAKE_COMMAND} -DDAUB=$<TARGET_FILE:daub> -DHELP2MAN=${HELP2MAN}
            -DINCLUDE=${dist}/daub.h2m -DCOMMAND_INCLUDE=${dist}/daub-command.h2m -DOUT=${man}
            -P ${PROJECT_SOURCE_DIR}/cmake/man_pages.cmake
    DEPENDS daub ${dist}/daub.h2m ${dist}/daub-command.h2m ${PROJECT_SOURCE_DIR}/cmake/man_pages.cmake
    VERBATIM)
  add_custom_target(daub_man ALL DEPENDS ${man}/daub.1)
  install(DIRECTORY ${man}/ DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT makers
          FILES_MATCHING PATTERN "*.1")
else()
  message(STATUS "help2man not found: no man pages (scripts/setup installs it)")
endif()

# `cmake --build BUILD --target package_source`: the source tree as daub-VERSION-Source.tar.gz,
# without builds, the git folder or editors' files.
set(CPACK_PACKAGE_NAME daub)
set(CPACK_PACKAGE_VENDOR "The daub developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A puzzle of sponges and paint, and the tools to make its levels")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/\\\\.git$" "/build/" "/build-[^/]*/" "\\\\.swp$"
    "/compile_commands\\\\.json$")
set(CPACK_GENERATOR TGZ)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game makers)
include(CPack)

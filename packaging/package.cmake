# Installation and the Debian package. The installed game finds its songs and help in
# <folder of the program>/../share/games/brackle, so the layout below is fixed relative to
# the prefix: `cmake --install build --prefix /usr/local` and the package (prefix /usr) agree.
set(BRACKLE_APP_ID org.brackle.Brackle)
if(PROJECT_VERSION)
  set(BRACKLE_VERSION ${PROJECT_VERSION})
else()
  set(BRACKLE_VERSION 1.0)
endif()
set(BRACKLE_DEB_VERSION ${BRACKLE_VERSION}-1)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian wants the manual and the changelog compressed, without a time stamp so that two
# builds give the same bytes.
set(PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian.in ${PACKAGE_FILES}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${PACKAGE_FILES}/brackle.6.gz ${PACKAGE_FILES}/changelog.Debian.gz
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/brackle.6 ${PACKAGE_FILES}/brackle.6
                   COMMAND gzip -9nkf ${PACKAGE_FILES}/brackle.6 ${PACKAGE_FILES}/changelog.Debian
                   DEPENDS ${CMAKE_SOURCE_DIR}/docs/brackle.6 ${PACKAGE_FILES}/changelog.Debian
                   COMMENT "Compressing the manual and the changelog")
add_custom_target(brackle-package-files ALL DEPENDS ${PACKAGE_FILES}/brackle.6.gz ${PACKAGE_FILES}/changelog.Debian.gz)

# What the package ships is built with Debian's hardening: checked string and memory calls,
# and relocations made read-only once resolved at start-up.
if(NOT BRACKLE_SANITIZE)
  foreach(target brackle brackle-game brackle-platform brackle-sdl-audio)
    target_compile_definitions(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endforeach()
  target_link_options(brackle PRIVATE -Wl,-z,relro,-z,now)
endif()

install(TARGETS brackle RUNTIME DESTINATION games)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION share/games/brackle
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BRACKLE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${BRACKLE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/BrackleIcon-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${BRACKLE_APP_ID}.png)
endforeach()
install(FILES ${PACKAGE_FILES}/brackle.6.gz DESTINATION share/man/man6)
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/games/brackle\")
endif()")
# What only the Debian package holds.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${PACKAGE_FILES}/changelog.Debian.gz
        DESTINATION share/doc/brackle COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides
        RENAME brackle COMPONENT debian EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR DEB)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Brackle;ALL;/" "${CMAKE_BINARY_DIR};Brackle;debian;/")
set(CPACK_PACKAGE_NAME brackle)
set(CPACK_PACKAGE_VERSION ${BRACKLE_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brackle developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mini-golf game for one to four players")
set(CPACK_PACKAGE_DESCRIPTION
    "Brackle is a mini-golf game for one to four players on the five holes of
Tolvane Valley Links. Click a small dial to aim, set the power from 1 to 13
and putt: the ball bounces off the walls, slips through tunnels and drops
into the cup or falls into water or lava, and a little television replays
the moment. Nine strokes end a player's hole, and the ten best totals go
into the high-score table.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Brackle developers <developers@brackle.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://brackle.org/")
# The libraries come from dpkg-shlibdeps; the fonts and the soundfont are files the game
# opens by name, which no tool can find.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fluid-soundfont-gm")
include(CPack)

# The validators of the desktop files and the manual, and the package with lintian. The
# sanitizer builds leave them out: they check files, not the program's memory or threads.
if(NOT BRACKLE_SANITIZE AND NOT BRACKLE_TSAN)
  add_test(NAME desktop_entry_valid
           COMMAND ${CMAKE_SOURCE_DIR}/tests/validate_file.sh desktop
                   ${CMAKE_SOURCE_DIR}/packaging/${BRACKLE_APP_ID}.desktop)
  add_test(NAME metainfo_valid
           COMMAND ${CMAKE_SOURCE_DIR}/tests/validate_file.sh metainfo
                   ${CMAKE_SOURCE_DIR}/packaging/${BRACKLE_APP_ID}.metainfo.xml)
  add_test(NAME manual_page_renders_cleanly
           COMMAND ${CMAKE_SOURCE_DIR}/tests/validate_file.sh manual ${CMAKE_SOURCE_DIR}/docs/brackle.6)
  add_test(NAME debian_package_lintian_clean
           COMMAND ${CMAKE_SOURCE_DIR}/tests/package_lint.sh ${CMAKE_BINARY_DIR}/CPackConfig.cmake
                   ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/package-check)
  set_tests_properties(debian_package_lintian_clean PROPERTIES TIMEOUT 300)
endif()

# Installation. The installed game finds its songs and help in
# <folder of the program>/../share/games/brackle, so the layout below is fixed relative to
# the prefix: `cmake --install build --prefix /usr/local` and the Debian package (debian/,
# prefix /usr) agree.
set(BRACKLE_APP_ID org.brackle.Brackle)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Debian wants the manual compressed, without a time stamp so that two builds give the same
# bytes.
set(PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
add_custom_command(OUTPUT ${PACKAGE_FILES}/brackle.6.gz
                   COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/brackle.6 ${PACKAGE_FILES}/brackle.6
                   COMMAND gzip -9nf ${PACKAGE_FILES}/brackle.6
                   DEPENDS ${CMAKE_SOURCE_DIR}/docs/brackle.6
                   COMMENT "Compressing the manual")
add_custom_target(brackle-package-files ALL DEPENDS ${PACKAGE_FILES}/brackle.6.gz)

# A build by hand gets part of Debian's hardening: checked string and memory calls, and
# relocations made read-only once resolved at start-up. The Debian package gets all of it from
# dpkg-buildflags (debian/rules), whose flags then stand alone.
if(NOT BRACKLE_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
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

# The validators of the desktop files and the manual, and the Debian package: built twice,
# linted, its program's hardening checked, and the two builds compared byte for byte. The
# sanitizer builds leave them out: they check files, not the program's memory or threads.
if(BRACKLE_TESTS AND NOT BRACKLE_SANITIZE AND NOT BRACKLE_TSAN)
  add_test(NAME desktop_entry_valid
           COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/validate_file.sh desktop
                   ${CMAKE_SOURCE_DIR}/packaging/${BRACKLE_APP_ID}.desktop)
  add_test(NAME metainfo_valid
           COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/validate_file.sh metainfo
                   ${CMAKE_SOURCE_DIR}/packaging/${BRACKLE_APP_ID}.metainfo.xml)
  add_test(NAME manual_page_renders_cleanly
           COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/validate_file.sh manual ${CMAKE_SOURCE_DIR}/docs/brackle.6)
  add_test(NAME debian_package_lintian_clean
           COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/package_lint.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/package-check/built)
  add_test(NAME debian_package_reproducible
           COMMAND ${CMAKE_SOURCE_DIR}/tests/packaging/package_reproducible.sh ${CMAKE_SOURCE_DIR}
                   ${CMAKE_BINARY_DIR}/package-check/built ${CMAKE_BINARY_DIR}/package-check/built-again)
  set_tests_properties(debian_package_lintian_clean PROPERTIES TIMEOUT 900 FIXTURES_SETUP debian_package)
  set_tests_properties(debian_package_reproducible PROPERTIES TIMEOUT 900 FIXTURES_REQUIRED debian_package)
endif()

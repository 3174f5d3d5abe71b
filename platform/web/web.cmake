# The browser edition (`make web`): the game and the platform built with Emscripten, with the
# web backend and the page, into build-web/site/. The resource source, the glyph atlas and the
# assets come from the native build, whose tools make them: BRACKLE_NATIVE_BUILD names it.
if(NOT BRACKLE_NATIVE_BUILD)
  message(FATAL_ERROR "the web build needs -DBRACKLE_NATIVE_BUILD=<the native build folder>")
endif()
set(SITE ${CMAKE_BINARY_DIR}/site)
# Text is drawn from the glyph atlas the native build writes: SDL_ttf and FreeType are not to
# be had here.
brackle_platform_sources(WEB_PLATFORM_SOURCES atlas)
set(WEB_TEXT_SOURCES ${BRACKLE_NATIVE_BUILD}/generated/glyph_atlas.cpp)
set(WEB_BACKEND_SOURCES ${CMAKE_SOURCE_DIR}/platform/web/web_backend.cpp)
file(GLOB WEB_GAME_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/shell/*.cpp ${CMAKE_SOURCE_DIR}/draw/*.cpp ${CMAKE_SOURCE_DIR}/course/*.cpp
     ${CMAKE_SOURCE_DIR}/controls/*.cpp ${CMAKE_SOURCE_DIR}/scoring/*.cpp ${CMAKE_SOURCE_DIR}/sound/*.cpp
     ${CMAKE_SOURCE_DIR}/mascot/*.cpp)
# The game, the platform and the web backend, compiled once for the page and the benchmark.
add_library(brackle-web-core OBJECT ${WEB_GAME_SOURCES} ${WEB_PLATFORM_SOURCES} ${WEB_TEXT_SOURCES}
                                    ${WEB_BACKEND_SOURCES} ${BRACKLE_NATIVE_BUILD}/generated/resources.cpp)
target_include_directories(brackle-web-core PUBLIC ${CMAKE_SOURCE_DIR})
# Link-time optimisation and bulk memory (every current browser has it) bring the ball's motion
# near the desktop's speed.
set(WEB_OPTIMISE -O3 -flto -mbulk-memory CACHE STRING "how the web build optimises")
target_compile_options(brackle-web-core PUBLIC ${WEB_OPTIMISE} -Wall -Wextra)
add_executable(brackle ${CMAKE_SOURCE_DIR}/platform/web/main.cpp $<TARGET_OBJECTS:brackle-web-core>)
target_include_directories(brackle PRIVATE ${CMAKE_SOURCE_DIR})
set(WEB_LIBRARIES ${CMAKE_SOURCE_DIR}/platform/web/audio.js ${CMAKE_SOURCE_DIR}/platform/web/page.js
                  ${CMAKE_SOURCE_DIR}/platform/web/post.js ${CMAKE_SOURCE_DIR}/platform/web/index.html)
# Asyncify: the game's waits (the message loop, the modal dialogs' loops) give the browser its
# turn and come back, so the game code keeps its shape. The songs and help are built in where
# an installed game has them; the player's folder is the browser's storage.
# The program's data starts above 64 KiB: a resource name's address below that is a number
# to the resource calls, as on the desktop, where no data lies so low.
set(WEB_LINK_OPTIONS
  ${WEB_OPTIMISE} -sGLOBAL_BASE=65536 -sASYNCIFY -sASYNCIFY_IMPORTS=[web_wait,web_storage_open] -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/audio.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/platform/web/page.js"
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/platform/web/post.js"
  --embed-file ${CMAKE_SOURCE_DIR}/data@/usr/share/games/brackle)
target_link_options(brackle PRIVATE ${WEB_LINK_OPTIONS})
set_target_properties(brackle PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SITE} SUFFIX .js LINK_DEPENDS "${WEB_LIBRARIES}")
# The page's other files, then its service worker, whose cache is named by a hash of them all:
# written whenever any of them changes, the program included.
set(WEB_SITE_FILES ${CMAKE_SOURCE_DIR}/platform/web/index.html ${CMAKE_SOURCE_DIR}/platform/web/manifest.webmanifest
                   ${CMAKE_SOURCE_DIR}/resources/icons/BrackleIcon-192.png ${CMAKE_SOURCE_DIR}/resources/icons/BrackleIcon-512.png
                   ${BRACKLE_NATIVE_BUILD}/web-assets/midi.mp3 ${BRACKLE_NATIVE_BUILD}/web-assets/game.mp3)
add_custom_command(OUTPUT ${SITE}/sw.js
                   COMMAND ${CMAKE_COMMAND} -E copy ${WEB_SITE_FILES} ${SITE}
                   COMMAND ${CMAKE_COMMAND} -DSITE=${SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/platform/web/sw.js.in
                           -P ${CMAKE_SOURCE_DIR}/platform/web/site_version.cmake
                   DEPENDS brackle ${WEB_SITE_FILES} ${CMAKE_SOURCE_DIR}/platform/web/sw.js.in
                           ${CMAKE_SOURCE_DIR}/platform/web/site_version.cmake
                   COMMENT "Writing the page's service worker")
add_custom_target(brackle-site ALL DEPENDS ${SITE}/sw.js)

# Benchmark, not part of the site (`make bench-web`): the desktop's motion benchmark on the
# headless backend, linked as the page is, so that Asyncify transforms the game's code the same
# way; bench/index.html runs it in the browser, and tests/web/bench.js reads its console.
add_executable(brackle-bench-motion EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/bench/motion.cpp
                                    ${CMAKE_SOURCE_DIR}/platform/headless/headless.cpp $<TARGET_OBJECTS:brackle-web-core>)
target_compile_definitions(brackle-bench-motion PRIVATE BRACKLE_BENCH_IN_PAGE)
target_link_options(brackle-bench-motion PRIVATE ${WEB_LINK_OPTIONS})
set_target_properties(brackle-bench-motion PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench SUFFIX .js
                                                      LINK_DEPENDS "${WEB_LIBRARIES}")
file(WRITE ${CMAKE_BINARY_DIR}/bench/index.html
     "<!doctype html><meta charset=utf-8><title>motion</title><script src=brackle-bench-motion.js></script>\n")

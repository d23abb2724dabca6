# The game for the browser. The linker makes game.html, .js, .wasm and .data in
# build/web/link/ (the .data holds the assets and the two fonts, loaded before the game
# starts); app/web/package-site.mjs then makes the site in build/web/ from them: content-
# hashed names, the page, its service worker, manifest and icons, .gz and .br copies.

# Where the package puts them, for the code that opens them.
set(SIDESTRIKE_PACKAGED_ASSETS_DIR /assets)
set(SIDESTRIKE_PACKAGED_FONTS_DIR /fonts)
target_compile_definitions(sidestrike_sdl PRIVATE
  SIDESTRIKE_PACKAGED_FONTS_DIR="${SIDESTRIKE_PACKAGED_FONTS_DIR}")

# The interface font and the comic hit-word font, from Debian's font packages, cut down to
# the characters the game can show (fonttools, Debian's python3-fonttools).
find_file(SIDESTRIKE_FONT_DEJAVU DejaVuSans-Bold.ttf
  PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(SIDESTRIKE_FONT_COMIC_NEUE ComicNeue-Bold.otf
  PATHS /usr/share/fonts/opentype/comic-neue NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(SIDESTRIKE_HOST_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_program(SIDESTRIKE_NODE node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_subset "${CMAKE_CURRENT_LIST_DIR}/WebFontSubset.py")
file(GLOB_RECURSE _text_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/*.cpp
  ${CMAKE_SOURCE_DIR}/game/*.h ${SIDESTRIKE_ASSETS_DIR}/*.json)
set(_fonts "${CMAKE_BINARY_DIR}/fonts")
set(_subset_fonts)
foreach(font ${SIDESTRIKE_FONT_DEJAVU} ${SIDESTRIKE_FONT_COMIC_NEUE})
  get_filename_component(_name "${font}" NAME)
  add_custom_command(OUTPUT "${_fonts}/${_name}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${_fonts}"
    COMMAND "${SIDESTRIKE_HOST_PYTHON}" "${_subset}" "${font}" "${_fonts}/${_name}"
      "${CMAKE_SOURCE_DIR}/game" "${SIDESTRIKE_ASSETS_DIR}"
    DEPENDS "${font}" "${_subset}" ${_text_sources}
    COMMENT "Cutting ${_name} down to the game's characters" VERBATIM)
  list(APPEND _subset_fonts "${_fonts}/${_name}")
endforeach()
add_custom_target(sidestrike_web_fonts DEPENDS ${_subset_fonts})

# The browser's backend, over the SDL one.
file(GLOB WEB_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/backend/web/*.cpp)
add_library(sidestrike_web_backend STATIC ${WEB_BACKEND_SOURCES})
target_link_libraries(sidestrike_web_backend PUBLIC sidestrike_sdl)
# Runs before the program: the stored cache is read while the program downloads.
set(_cache_js "${CMAKE_SOURCE_DIR}/engine/backend/web/CacheFolder.js")
target_link_options(sidestrike_web_backend INTERFACE "--pre-js=${_cache_js}")

set(_shell "${CMAKE_SOURCE_DIR}/app/web/shell.html")
add_executable(sidestrike_web app/web/WebMain.cpp app/web/StreetView.cpp)
set_target_properties(sidestrike_web PROPERTIES OUTPUT_NAME game SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/link" LINK_DEPENDS "${_shell};${_subset_fonts};${_cache_js}")
add_dependencies(sidestrike_web sidestrike_web_fonts)
target_compile_definitions(sidestrike_web PRIVATE
  SIDESTRIKE_PACKAGED_ASSETS_DIR="${SIDESTRIKE_PACKAGED_ASSETS_DIR}")
target_link_libraries(sidestrike_web PRIVATE sidestrike_app sidestrike_web_backend)
target_link_options(sidestrike_web PRIVATE
  "--shell-file=${_shell}"
  "--preload-file=${SIDESTRIKE_ASSETS_DIR}@${SIDESTRIKE_PACKAGED_ASSETS_DIR}"
  "--exclude-file=*.md"
  "--preload-file=${_fonts}/DejaVuSans-Bold.ttf@${SIDESTRIKE_PACKAGED_FONTS_DIR}/DejaVuSans-Bold.ttf"
  "--preload-file=${_fonts}/ComicNeue-Bold.otf@${SIDESTRIKE_PACKAGED_FONTS_DIR}/ComicNeue-Bold.otf"
  # The preferences folder is kept in IndexedDB.
  -lidbfs.js
  # The online leaderboard asks with the browser's fetch.
  -sFETCH=1
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=ccall)

# The package changes with any asset: relink when one does.
file(GLOB_RECURSE _assets CONFIGURE_DEPENDS ${SIDESTRIKE_ASSETS_DIR}/*)
set_property(TARGET sidestrike_web APPEND PROPERTY LINK_DEPENDS ${_assets})

# The site, made again whenever the game is linked again.
add_custom_command(TARGET sidestrike_web POST_BUILD
  COMMAND "${SIDESTRIKE_NODE}" "${CMAKE_SOURCE_DIR}/app/web/package-site.mjs"
    --from "${CMAKE_BINARY_DIR}/link" --to "${CMAKE_BINARY_DIR}"
    --art "${SIDESTRIKE_ASSETS_DIR}/UI/figureIcon.svg" --wordmark "${SIDESTRIKE_ASSETS_DIR}/UI/wordmark.svg"
  COMMENT "Packaging the site in ${CMAKE_BINARY_DIR}" VERBATIM)
set_property(TARGET sidestrike_web APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/app/web/package-site.mjs;${CMAKE_SOURCE_DIR}/app/web/sw.js;${CMAKE_SOURCE_DIR}/app/web/manifest.webmanifest;${CMAKE_SOURCE_DIR}/app/web/icon.html")

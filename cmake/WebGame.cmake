# The game for the browser: build/web/index.html with its .js, .wasm and .data. The .data
# holds the assets and the two fonts, which the page preloads before the game starts.

# Where the package puts them, for the code that opens them.
set(SIDESTRIKE_PACKAGED_ASSETS_DIR /assets)
set(SIDESTRIKE_PACKAGED_FONTS_DIR /fonts)
target_compile_definitions(sidestrike_sdl PRIVATE
  SIDESTRIKE_PACKAGED_FONTS_DIR="${SIDESTRIKE_PACKAGED_FONTS_DIR}")

# The interface font and the comic hit-word font, from Debian's font packages.
find_file(SIDESTRIKE_FONT_DEJAVU DejaVuSans-Bold.ttf
  PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(SIDESTRIKE_FONT_COMIC_NEUE ComicNeue-Bold.otf
  PATHS /usr/share/fonts/opentype/comic-neue NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# The browser's backend, over the SDL one.
file(GLOB WEB_BACKEND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/backend/web/*.cpp)
add_library(sidestrike_web_backend STATIC ${WEB_BACKEND_SOURCES})
target_link_libraries(sidestrike_web_backend PUBLIC sidestrike_sdl)

set(_shell "${CMAKE_SOURCE_DIR}/app/web/shell.html")
add_executable(sidestrike_web app/web/WebMain.cpp app/web/StreetView.cpp)
set_target_properties(sidestrike_web PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  LINK_DEPENDS "${_shell}")
target_compile_definitions(sidestrike_web PRIVATE
  SIDESTRIKE_PACKAGED_ASSETS_DIR="${SIDESTRIKE_PACKAGED_ASSETS_DIR}")
target_link_libraries(sidestrike_web PRIVATE sidestrike_app sidestrike_web_backend)
target_link_options(sidestrike_web PRIVATE
  "--shell-file=${_shell}"
  "--preload-file=${SIDESTRIKE_ASSETS_DIR}@${SIDESTRIKE_PACKAGED_ASSETS_DIR}"
  "--exclude-file=*.md"
  "--preload-file=${SIDESTRIKE_FONT_DEJAVU}@${SIDESTRIKE_PACKAGED_FONTS_DIR}/DejaVuSans-Bold.ttf"
  "--preload-file=${SIDESTRIKE_FONT_COMIC_NEUE}@${SIDESTRIKE_PACKAGED_FONTS_DIR}/ComicNeue-Bold.otf"
  # The preferences folder is kept in IndexedDB.
  -lidbfs.js
  # The online leaderboard asks with the browser's fetch.
  -sFETCH=1
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=ccall)

# The package changes with any asset: relink when one does.
file(GLOB_RECURSE _assets CONFIGURE_DEPENDS ${SIDESTRIKE_ASSETS_DIR}/*)
set_property(TARGET sidestrike_web APPEND PROPERTY LINK_DEPENDS ${_assets})

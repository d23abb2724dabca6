# Cross-compiles for the browser with Debian's emscripten, against the libraries that
# scripts/build-web-deps.sh builds from Debian's source packages into a prefix outside the
# clone. That prefix comes from SIDESTRIKE_WEB_DEPS (the environment or the cache); when
# neither names it, the script is asked which one the installed versions call for.
execute_process(COMMAND em-config EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE _emscripten_root OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0 OR NOT EXISTS "${_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")
  message(FATAL_ERROR "emscripten not found (scripts/install-web-tools.sh installs it)")
endif()
include("${_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

if(NOT "$ENV{SIDESTRIKE_WEB_DEPS}" STREQUAL "")
  set(SIDESTRIKE_WEB_DEPS "$ENV{SIDESTRIKE_WEB_DEPS}" CACHE PATH "Prefix of the browser build's libraries" FORCE)
elseif(NOT SIDESTRIKE_WEB_DEPS)
  execute_process(COMMAND "${CMAKE_CURRENT_LIST_DIR}/../scripts/build-web-deps.sh" --print
    OUTPUT_VARIABLE _prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    message(FATAL_ERROR "scripts/build-web-deps.sh --print failed")
  endif()
  set(SIDESTRIKE_WEB_DEPS "${_prefix}" CACHE PATH "Prefix of the browser build's libraries")
endif()
if(NOT EXISTS "${SIDESTRIKE_WEB_DEPS}/versions.txt")
  message(FATAL_ERROR "The browser build's libraries are not built in '${SIDESTRIKE_WEB_DEPS}': run scripts/build-web-deps.sh (make web does)")
endif()
# Searched like the emscripten sysroot: only inside these roots, never the host's /usr.
list(PREPEND CMAKE_FIND_ROOT_PATH "${SIDESTRIKE_WEB_DEPS}")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SIDESTRIKE_WEB_DEPS)

# emcc's JavaScript optimiser needs acorn, which Debian installs under /usr/share/nodejs. A
# Node that is not Debian's own does not search there, so the link step is told to.
if(EXISTS /usr/share/nodejs/acorn)
  foreach(lang C CXX)
    set(CMAKE_${lang}_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "NODE_PATH=/usr/share/nodejs")
  endforeach()
endif()

# Debian's emscripten does not bring htmlmin, which it would run on the page at -O1 and up;
# the page is a small hand-written shell, so it stays as written.
if(NOT CMAKE_EXE_LINKER_FLAGS_INIT MATCHES "MINIFY_HTML")
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -sMINIFY_HTML=0")
endif()

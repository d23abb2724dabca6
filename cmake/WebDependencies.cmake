# The libraries of the browser build, under the target names the desktop build links.
# Built static only, SDL2_image, SDL2_ttf and SDL2_mixer export just their -static targets.
find_package(SDL2 CONFIG REQUIRED)
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  find_package(${lib} CONFIG REQUIRED)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
find_package(nlohmann_json CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)

# The standard <coroutine> on top of the toolchain's std::experimental one.
include_directories(SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web-compat")
add_compile_options(-Wno-deprecated-experimental-coroutine)

# Emscripten's own SDL2 port asks the linker for the JavaScript helpers SDL's audio code
# calls; a SDL2 built outside the ports has to ask itself. The names start with '$', which
# no quoting carries through CMake, Ninja and the shell alike, so they go in a file.
# (A target that sets DEFAULT_LIBRARY_FUNCS_TO_INCLUDE itself must list these too.)
set(SIDESTRIKE_SDL2_JS_HELPERS "${CMAKE_BINARY_DIR}/sdl2-js-helpers.txt")
file(WRITE "${SIDESTRIKE_SDL2_JS_HELPERS}" "$autoResumeAudioContext\n$dynCall\n")
set_property(TARGET SDL2::SDL2-static APPEND PROPERTY INTERFACE_LINK_OPTIONS
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${SIDESTRIKE_SDL2_JS_HELPERS}")

# The engine and the game throw and catch: without this, emscripten turns a throw into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

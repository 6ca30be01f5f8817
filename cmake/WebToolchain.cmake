# The browser build: Debian's emscripten, with the libraries web/build-libs made in VELMORA_WEB_PREFIX.
# Usage: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake -DVELMORA_WEB_PREFIX=DIR ... (scripts/web does it)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT VELMORA_WEB_PREFIX)
  set(VELMORA_WEB_PREFIX "$ENV{VELMORA_WEB_PREFIX}")
endif()
if(NOT EXISTS "${VELMORA_WEB_PREFIX}/.done")
  message(FATAL_ERROR "VELMORA_WEB_PREFIX must name a prefix built by web/build-libs")
endif()
set(VELMORA_WEB_PREFIX "${VELMORA_WEB_PREFIX}" CACHE PATH "Libraries cross-built for the web" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH "${VELMORA_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${VELMORA_WEB_PREFIX}")

# pkg-config files naming each archive by its full path: emcc reads -lSDL2 as a request for its own
# port, which would be downloaded.
set(_pc "${CMAKE_BINARY_DIR}/web-pkgconfig")
file(MAKE_DIRECTORY "${_pc}")
set(_lib "${VELMORA_WEB_PREFIX}/lib")
set(_inc "${VELMORA_WEB_PREFIX}/include")
function(_velmora_pc name cflags libs)
  file(WRITE "${_pc}/${name}.pc" "Name: ${name}\nDescription: ${name} for the web\nVersion: 99\nCflags: ${cflags}\nLibs: ${libs}\n")
endfunction()
_velmora_pc(sdl2 "-I${_inc}/SDL2 -I${_inc}" "${_lib}/libSDL2.a")
_velmora_pc(SDL2_image "-I${_inc}/SDL2" "${_lib}/libSDL2_image.a")
_velmora_pc(SDL2_ttf "-I${_inc}/SDL2 -I${_inc}/freetype2" "${_lib}/libSDL2_ttf.a ${_lib}/libfreetype.a ${_lib}/libz.a")
_velmora_pc(SDL2_mixer "-I${_inc}/SDL2" "${_lib}/libSDL2_mixer.a")
_velmora_pc(sqlite3 "-I${_inc}" "${_lib}/libsqlite3.a")
set(ENV{PKG_CONFIG_LIBDIR} "${_pc}")
set(ENV{PKG_CONFIG_PATH} "")
set(PKG_CONFIG_EXECUTABLE /usr/bin/pkg-config CACHE FILEPATH "")
set(ZLIB_LIBRARY "${_lib}/libz.a" CACHE FILEPATH "")
set(ZLIB_INCLUDE_DIR "${_inc}" CACHE PATH "")

# The standard <coroutine> this libc++ lacks; C++ exceptions; tail calls for coroutines' symmetric
# transfer (clang emits musttail for it).
get_filename_component(_web_dir "${CMAKE_CURRENT_LIST_DIR}/../web" ABSOLUTE)
set(CMAKE_CXX_FLAGS_INIT "-isystem ${_web_dir}/include -fexceptions -mtail-call")
set(CMAKE_C_FLAGS_INIT "-mtail-call")
# Every program runs under Node by default (tests, the program tests' wrapper) with the host's files;
# the page's own link (cmake/Web.cmake) overrides these.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -mtail-call -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB \
-sNODERAWFS=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node \
\"-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\"")
# Programs built here run under Node (test discovery, ctest): without its fetch, which this
# emscripten would take for a browser's.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch --stack-size=8192 CACHE STRING "" FORCE)

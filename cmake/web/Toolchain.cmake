# The browser build's toolchain: Debian's emscripten (its clang 14 and libc++), the libraries that
# scripts/web/libs.sh built from Debian's source packages, and node to run what the build makes
# (the table encoder, the tests). ./run web passes FARM_WEB_LIBS, the libraries' folders.
set(FARM_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN}")
if(NOT FARM_EMSCRIPTEN_ROOT)
  set(FARM_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
get_filename_component(FARM_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)

# node with the switches and module path Debian's emscripten output needs.
set(CMAKE_CROSSCOMPILING_EMULATOR "${FARM_SOURCE_ROOT}/scripts/web/node" CACHE FILEPATH "Runs the build's programs" FORCE)
include("${FARM_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

if(NOT DEFINED FARM_WEB_LIBS)
  set(FARM_WEB_LIBS "$ENV{FARM_WEB_LIBS}")
endif()
set(FARM_WEB_LIBS "${FARM_WEB_LIBS}" CACHE STRING "The libraries' folders from scripts/web/libs.sh")
list(APPEND CMAKE_FIND_ROOT_PATH ${FARM_WEB_LIBS})
list(APPEND CMAKE_PREFIX_PATH ${FARM_WEB_LIBS})
set(ENV{PKG_CONFIG_LIBDIR} "")
foreach(prefix IN LISTS FARM_WEB_LIBS)
  set(ENV{PKG_CONFIG_LIBDIR} "$ENV{PKG_CONFIG_LIBDIR}:${prefix}/lib/pkgconfig")
endforeach()

# The standard headers its libc++ lacks (<coroutine>, std::bit_cast, floating-point <charconv>),
# and C++ exceptions, which emscripten leaves off unless asked.
# Its clang 14 warns that the experimental coroutines <coroutine> stands on will go in LLVM 15.
set(CMAKE_CXX_FLAGS_INIT "-isystem ${FARM_SOURCE_ROOT}/src/platform/compat/web -fexceptions -Wno-deprecated-experimental-coroutine")
set(CMAKE_C_FLAGS_INIT "-isystem ${FARM_SOURCE_ROOT}/src/platform/compat/web -fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
# emcc's linker runs node scripts that need Debian's node modules, whoever starts the build.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

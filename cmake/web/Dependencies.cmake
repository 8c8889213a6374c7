# The browser build's libraries: the folders scripts/web/libs.sh made (on CMAKE_FIND_ROOT_PATH through
# cmake/web/Toolchain.cmake), under the names the native build finds them by.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# Header-only libraries, copied from Debian's -dev packages into one folder.
find_path(FARM_WEB_HEADERS glm/glm.hpp REQUIRED)
foreach(target glm::glm nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${FARM_WEB_HEADERS})
endforeach()

find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
# Ours, not the sysroot's stand-in config, which asks for emscripten's network-fetched SDL port.
find_path(FARM_WEB_SDL2_DIR SDL2Config.cmake PATH_SUFFIXES lib/cmake/SDL2 REQUIRED NO_CMAKE_SYSTEM_PATH)
find_package(SDL2 REQUIRED CONFIG PATHS ${FARM_WEB_SDL2_DIR} NO_DEFAULT_PATH)
# SDL's audio calls two of emscripten's JavaScript helpers that are linked only when asked for
# (emscripten's own SDL port asks for them): resuming the audio context after a tap, and calling
# the audio callback. Named in a file: a '$' on the link line would meet the shell.
target_link_options(SDL2::SDL2-static INTERFACE
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/sdl-audio-library-funcs.txt")

# The table codec needs protobuf's lite runtime only, which is all the browser build carries.
find_path(PROTOBUF_LITE_INCLUDE_DIR google/protobuf/message_lite.h REQUIRED)
find_library(PROTOBUF_LITE_LIBRARY protobuf-lite REQUIRED)
add_library(protobuf::libprotobuf INTERFACE IMPORTED)
target_include_directories(protobuf::libprotobuf SYSTEM INTERFACE ${PROTOBUF_LITE_INCLUDE_DIR})
target_link_libraries(protobuf::libprotobuf INTERFACE ${PROTOBUF_LITE_LIBRARY})

if(FARM_TESTS)
  find_package(GTest REQUIRED CONFIG)
  # libmcrypt calls its algorithms through pointers cast to other signatures, which wasm refuses
  # unless the casts are emulated; only the test that links it pays for that.
  find_library(FARM_WEB_MCRYPT mcrypt REQUIRED)
  find_path(FARM_WEB_MCRYPT_INCLUDE_DIR mcrypt.h REQUIRED)
  add_library(farm_web_mcrypt INTERFACE IMPORTED)
  target_include_directories(farm_web_mcrypt SYSTEM INTERFACE ${FARM_WEB_MCRYPT_INCLUDE_DIR})
  target_link_libraries(farm_web_mcrypt INTERFACE ${FARM_WEB_MCRYPT})
  target_link_options(farm_web_mcrypt INTERFACE -sEMULATE_FUNCTION_POINTER_CASTS=1)
  set(MCRYPT_LIBRARY farm_web_mcrypt)
endif()

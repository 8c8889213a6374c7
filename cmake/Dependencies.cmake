# Every library here comes from Debian's packages; .ci/run installs them.
if(EMSCRIPTEN)
  # The browser build: the same libraries, built by scripts/web/libs.sh from Debian's sources.
  include(${CMAKE_CURRENT_LIST_DIR}/web/Dependencies.cmake)
else()
  find_package(Threads REQUIRED)
  find_package(PkgConfig REQUIRED)
  find_package(glm REQUIRED)
  find_package(nlohmann_json REQUIRED)
  find_package(SQLite3 REQUIRED)
  find_package(OpenSSL REQUIRED)
  find_package(Protobuf REQUIRED)
  find_package(CLI11 REQUIRED)
  find_package(SDL2 REQUIRED)
  if(FARM_TESTS)
    find_package(GTest REQUIRED)
    # libmcrypt is only the independent check of our block cipher; the game never links it.
    find_library(MCRYPT_LIBRARY mcrypt REQUIRED)
  endif()
  if(FARM_BENCH)
    find_package(benchmark REQUIRED)
  endif()
endif()

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_detour INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY})

find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(tweeny_headers INTERFACE)
target_include_directories(tweeny_headers SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

# Debian ships Dear ImGui as a static library with its backends (OpenGL 3, SDL2, ...) compiled in.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)

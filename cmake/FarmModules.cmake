# Shared compile settings for every target of the project.
add_library(farm_options INTERFACE)
target_compile_options(farm_options INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter)
# No fused multiply-add unless the code asks for one: a compiler may fuse a * b + c only where the
# target has the instruction, which rounds once instead of twice, so the same game would compute
# other positions and times natively and in the browser.
target_compile_options(farm_options INTERFACE -ffp-contract=off)
target_include_directories(farm_options INTERFACE ${PROJECT_SOURCE_DIR}/src)
if(FARM_SANITIZE)
  target_compile_options(farm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(farm_options INTERFACE -fsanitize=address,undefined)
endif()
if(FARM_FUZZ)
  target_compile_options(farm_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(farm_options INTERFACE -fsanitize=address,undefined)
endif()

# farm_module(NAME DIRS dir... [DEPS target...]): a static library of every .cpp below the DIRS.
# A module whose folders hold no source yet is an interface library, so the tree builds while it grows.
function(farm_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC farm_options ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE farm_options ${M_DEPS})
  endif()
endfunction()

# farm_test(NAME DIR DEPS...): one GoogleTest executable of every .cpp in DIR.
function(farm_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} farm_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# How the browser build links its programs. FARM_WEB_TARGET says where they run:
#   node  the tests, `farm sim` and the build's tools under node, on the machine's own files
#   page  the game in a web page, its content in the page's file system
set(FARM_WEB_TARGET node CACHE STRING "Where the browser build's programs run: node or page")
set_property(CACHE FARM_WEB_TARGET PROPERTY STRINGS node page)

# Memory grows as the farm does; main returning ends the program as natively (exit codes, atexit).
add_link_options(-sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
# The renderer calls OpenGL ES 3.0, WebGL 2's functions, wherever it is linked (under node too, where
# it is linked and never started).
add_link_options(-sMAX_WEBGL_VERSION=2)
if(FARM_WEB_TARGET STREQUAL "node")
  # The real file system of the machine, as a native program sees it.
  add_link_options(-sNODERAWFS=1)
  set(FARM_CONTENT_DIR "${CMAKE_BINARY_DIR}/content")
else()
  set(FARM_CONTENT_DIR "/content")
endif()

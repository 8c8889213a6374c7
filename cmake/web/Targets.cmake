# Single programs of the browser build.
if(FARM_WEB_TARGET STREQUAL "page")
  # The build's own tools still run under node during the build, on the machine's files.
  foreach(tool farm_table_build)
    if(TARGET ${tool})
      target_link_options(${tool} PRIVATE -sNODERAWFS=1)
    endif()
  endforeach()
  if(TARGET farm)
    # The game as a page: farm.html with its content (and the window's fonts, where the machine has
    # them) in the page's file system, WebGL 2 for the renderer's OpenGL ES 3.0.
    set_target_properties(farm PROPERTIES SUFFIX ".html")
    # SHELL: keeps each --preload-file with its path (CMake folds repeated options into one).
    set(page_files "SHELL:--preload-file ${CMAKE_BINARY_DIR}/content@/content")
    foreach(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
      if(EXISTS ${font})
        list(APPEND page_files "SHELL:--preload-file ${font}@${font}")
      endif()
    endforeach()
    target_link_options(farm PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1 -sMINIFY_HTML=0 -lidbfs.js
      "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/page-pre.js" ${page_files})
    set_property(TARGET farm APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/page-pre.js)
    add_dependencies(farm farm_content_tables farm_content_files)
    include(${CMAKE_CURRENT_LIST_DIR}/PageExtras.cmake)
  endif()
endif()

# Single programs of the browser build.
if(FARM_WEB_TARGET STREQUAL "page")
  # The build's own tools still run under node during the build, on the machine's files.
  foreach(tool farm_table_build)
    if(TARGET ${tool})
      target_link_options(${tool} PRIVATE -sNODERAWFS=1)
    endif()
  endforeach()
  if(TARGET farm)
    include(${CMAKE_CURRENT_LIST_DIR}/PageData.cmake)
    # The game as a page: farm.html (our shell) loads farm.data.js, the content package, then
    # farm.js; WebGL 2 for the renderer's OpenGL ES 3.0; the data folder on IndexedDB (IDBFS).
    set(page_dir ${PROJECT_SOURCE_DIR}/app/web)
    set_target_properties(farm PROPERTIES SUFFIX ".html")
    target_link_options(farm PRIVATE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1 -sMINIFY_HTML=0
      -sFORCE_FILESYSTEM=1 -lidbfs.js
      "-sEXPORTED_RUNTIME_METHODS=FS_createPath,FS_createDataFile,FS_createPreloadedFile,addRunDependency,removeRunDependency"
      "SHELL:--shell-file ${page_dir}/farm.html" "SHELL:--pre-js ${page_dir}/page.js")
    set_property(TARGET farm APPEND PROPERTY LINK_DEPENDS ${page_dir}/farm.html ${page_dir}/page.js)
    add_dependencies(farm farm_page_data)
    include(${CMAKE_CURRENT_LIST_DIR}/PageExtras.cmake)
  endif()
endif()

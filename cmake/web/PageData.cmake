# farm.data (and farm.data.js, which loads it into the page's file system): the content at
# /content and the window's fonts at their Debian paths. Packed by its own command, so a change of
# content packs it again without linking the game.
set(FARM_PAGE_FONTS /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
  CACHE STRING "Font files packed into the page at their own paths")
file(GLOB_RECURSE page_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
# The encoded tables (tools/CMakeLists.txt makes content/Data/<TYPE> from content/tables/<TYPE>.json).
file(GLOB page_table_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/tables/*.json)
set(page_tables)
foreach(source IN LISTS page_table_sources)
  get_filename_component(type ${source} NAME_WE)
  list(APPEND page_tables ${CMAKE_BINARY_DIR}/content/Data/${type})
endforeach()
set(page_preload ${PROJECT_SOURCE_DIR}/content@/content ${CMAKE_BINARY_DIR}/content/Data@/content/Data)
set(page_font_files)
include(${CMAKE_CURRENT_LIST_DIR}/FontSubset.cmake)
foreach(font IN LISTS FARM_PAGE_FONTS)
  if(EXISTS ${font})
    farm_page_font(${font} packed)  # cut to the characters the game writes
    list(APPEND page_preload ${packed}@${font})
    list(APPEND page_font_files ${packed})
  endif()
endforeach()
set(page_data_dir ${CMAKE_BINARY_DIR}/app)
add_custom_command(OUTPUT ${page_data_dir}/farm.data ${page_data_dir}/farm.data.js
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    python3 ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py farm.data --preload ${page_preload}
    --js-output=farm.data.js --no-node
  DEPENDS ${page_content} ${page_tables} ${page_font_files} ${CMAKE_CURRENT_LIST_FILE}
  WORKING_DIRECTORY ${page_data_dir}
  COMMENT "Packing the page's content into farm.data"
  VERBATIM)
add_custom_target(farm_page_data ALL DEPENDS ${page_data_dir}/farm.data ${page_data_dir}/farm.data.js)
add_dependencies(farm_page_data farm_content_tables)

# The page's fonts cut to the characters the game can write: the content's texts and the strings of
# the game's code (the Chinese face alone is 5 MB whole, a few tens of kB cut). The cut copies are
# preloaded at the fonts' own paths, so the renderer opens them as it does natively. A character
# outside the cut draws as the font's missing-glyph box.
#   FARM_PAGE_FONT_FILES  pairs "cut-copy@page-path", as the page preloads them
find_program(FARM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)  # Debian's, which has fontTools
if(NOT FARM_PYTHON3)
  find_program(FARM_PYTHON3 python3 REQUIRED)
endif()
set(font_dir ${CMAKE_BINARY_DIR}/page-fonts)
set(font_tool ${CMAKE_CURRENT_LIST_DIR}/subset_fonts.py)
file(GLOB_RECURSE font_texts CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/* ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h)
set(FARM_PAGE_FONT_FILES "")
set(font_outputs "")
set(font_args "")
foreach(font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
  if(EXISTS ${font})
    get_filename_component(name ${font} NAME)
    list(APPEND font_outputs ${font_dir}/${name})
    list(APPEND font_args ${font} ${font_dir}/${name})
    list(APPEND FARM_PAGE_FONT_FILES "${font_dir}/${name}@${font}")
  endif()
endforeach()
add_custom_command(OUTPUT ${font_outputs}
  COMMAND ${FARM_PYTHON3} ${font_tool} --texts ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/app
          --fonts ${font_args}
  DEPENDS ${font_tool} ${font_texts}
  COMMENT "Cutting the page's fonts to the characters the game writes" VERBATIM)
add_custom_target(farm_page_fonts DEPENDS ${font_outputs})

# The page target preloads the whole fonts at their paths; it takes the cut copies instead.
if(TARGET farm)
  get_target_property(link_options farm LINK_OPTIONS)
  foreach(pair IN LISTS FARM_PAGE_FONT_FILES)
    string(REGEX REPLACE "^.*@" "" font "${pair}")
    list(FIND link_options "SHELL:--preload-file ${font}@${font}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the page does not preload ${font} at its path any more: take the cut fonts from FARM_PAGE_FONT_FILES")
    endif()
    list(REMOVE_AT link_options ${at})
    list(INSERT link_options ${at} "SHELL:--preload-file ${pair}")
  endforeach()
  set_target_properties(farm PROPERTIES LINK_OPTIONS "${link_options}")
  set_property(TARGET farm APPEND PROPERTY LINK_DEPENDS ${font_outputs})
  add_dependencies(farm farm_page_fonts)
endif()

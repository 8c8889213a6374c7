# The page's fonts cut to the characters the game can write: the content's texts and the strings of
# the game's code (the Chinese face is 5 MB whole, a few tens of kB cut). The page packs the cut
# copies at the fonts' own paths, so the renderer opens them as it does natively. A character
# outside the cut draws as the font's missing-glyph box.
#   farm_page_font(FONT OUT)  sets OUT to the cut copy of FONT, made at build time
find_program(FARM_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)  # Debian's, which has fontTools
if(NOT FARM_PYTHON3)
  find_program(FARM_PYTHON3 python3 REQUIRED)
endif()
set(farm_font_dir ${CMAKE_BINARY_DIR}/page-fonts)
set(farm_font_tool ${CMAKE_CURRENT_LIST_DIR}/subset_fonts.py)
set(farm_font_roots ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/app)
file(GLOB_RECURSE farm_font_texts CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/content/* ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
  ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h)

function(farm_page_font font out)
  get_filename_component(name ${font} NAME)
  set(cut ${farm_font_dir}/${name})
  add_custom_command(OUTPUT ${cut}
    COMMAND ${FARM_PYTHON3} ${farm_font_tool} --texts ${farm_font_roots} --fonts ${font} ${cut}
    DEPENDS ${font} ${farm_font_tool} ${farm_font_texts}
    COMMENT "Cutting ${name} to the characters the game writes" VERBATIM)
  set(${out} ${cut} PARENT_SCOPE)
endfunction()

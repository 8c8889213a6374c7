# What makes the page an app on a phone: the web app manifest and its icons (drawn at build time by
# tools/icons), the service worker that keeps the game for play without a network, and the script
# that registers it. Included by the page target; everything lands beside farm.html.

set(page_dir ${CMAKE_BINARY_DIR}/app)
set(page_web ${PROJECT_SOURCE_DIR}/app/web)
set(icon_sizes 192 512)
set(icon_files "")
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_files ${page_dir}/icons/icon-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND ${FARM_PYTHON3} ${PROJECT_SOURCE_DIR}/tools/icons/make_icons.py ${page_dir}/icons ${icon_sizes}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/icons/make_icons.py
  COMMENT "Drawing the home-screen icons" VERBATIM)
add_custom_command(OUTPUT ${page_dir}/farm.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${page_web}/farm.webmanifest ${page_dir}/farm.webmanifest
  DEPENDS ${page_web}/farm.webmanifest VERBATIM)
add_custom_command(OUTPUT ${page_dir}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${page_web}/index.html ${page_dir}/index.html
  DEPENDS ${page_web}/index.html VERBATIM)
add_custom_target(farm_page_icons DEPENDS ${icon_files} ${page_dir}/farm.webmanifest ${page_dir}/index.html)

target_link_options(farm PRIVATE "SHELL:--pre-js ${page_web}/offline.js")
set_property(TARGET farm APPEND PROPERTY LINK_DEPENDS ${page_web}/offline.js)

# After every build: the worker's version follows the files it caches (written only on a change).
set(offline_files index.html farm.html farm.js farm.wasm farm.data farm.data.js farm.webmanifest)
foreach(size IN LISTS icon_sizes)
  list(APPEND offline_files icons/icon-${size}.png)
endforeach()
string(REPLACE ";" "," offline_files_arg "${offline_files}")
add_custom_target(farm_page_offline ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE_DIR=${page_dir} -DTEMPLATE=${page_web}/sw.js "-DFILES=${offline_files_arg}"
          -P ${CMAKE_CURRENT_LIST_DIR}/StampServiceWorker.cmake
  COMMENT "Stamping the service worker with the page's version" VERBATIM)
add_dependencies(farm_page_offline farm farm_page_data farm_page_icons)

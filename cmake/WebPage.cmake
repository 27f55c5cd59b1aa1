# The browser build's page: the game linked for WebGL 2 with its content and glyph atlases
# preloaded into the page's file system (its sounds it synthesizes itself), and build/web/dist/ holding everything a static server
# hands out (index.html, the manifest, the icon, the script, the wasm and the data file).
# SHELL: keeps each option with its value; CMake would fold the repeated "--preload-file".
set(STILT_WEB_PRELOAD
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${STILT_FONTS_DIR}@/fonts"
  "SHELL:--exclude-file *.md")
# -Oz on the final link only: the optimiser's last pass then favours size, 12 KB off the gzipped
# wasm for no measurable cost in synthesis speed; the code itself stays compiled at -O3.
target_link_options(stilt-runner PRIVATE
  -Oz
  -sENVIRONMENT=web
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  ${STILT_WEB_PRELOAD})
file(GLOB_RECURSE STILT_CONTENT_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET stilt-runner APPEND PROPERTY LINK_DEPENDS ${STILT_CONTENT_FILES} ${STILT_ATLASES})

set(STILT_WEB_DIST ${CMAKE_BINARY_DIR}/dist)
file(GLOB STILT_SHELL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
add_custom_target(web-dist ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${STILT_WEB_DIST}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${STILT_WEB_DIST}
  COMMAND ${CMAKE_COMMAND} -E copy ${STILT_SHELL_FILES} ${STILT_WEB_DIST}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:stilt-runner>/stilt-runner.js
    $<TARGET_FILE_DIR:stilt-runner>/stilt-runner.wasm $<TARGET_FILE_DIR:stilt-runner>/stilt-runner.data
    ${STILT_WEB_DIST}
  DEPENDS stilt-runner ${STILT_SHELL_FILES}
  COMMENT "Writing the page into ${STILT_WEB_DIST}")

# The browser build: chores.js, chores.wasm and chores.data (the game's files, packed). The
# pictures and sounds the build generates come from the desktop build (CHORES_DESKTOP_GENERATED),
# which makes them with host tools; the fonts from the system's Quicksand package.
if(NOT CHORES_DESKTOP_GENERATED)
  message(FATAL_ERROR "the browser build needs -DCHORES_DESKTOP_GENERATED=<desktop build>/generated")
endif()
target_include_directories(chores_engine SYSTEM BEFORE PUBLIC "${CMAKE_SOURCE_DIR}/web/compat")
target_compile_options(chores_engine PUBLIC -Wno-deprecated-experimental-coroutine)

set(CHORES_WEB_FONTS "/usr/share/fonts/truetype/quicksand" CACHE PATH "where Quicksand's .ttf files are")

set(_packed
  "${CHORES_ASSET_DIR}@/chores"
  "${CHORES_DESKTOP_GENERATED}/Emoji@/chores/Emoji"
  "${CHORES_DESKTOP_GENERATED}/Sounds@/chores/Sounds"
  "${CHORES_WEB_FONTS}/Quicksand-Medium.ttf@/chores/Fonts/Quicksand-Medium.ttf"
  "${CHORES_WEB_FONTS}/Quicksand-Bold.ttf@/chores/Fonts/Quicksand-Bold.ttf")
set(_link_options
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS,ENV,addRunDependency,removeRunDependency
  -lidbfs.js
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
  "SHELL:--exclude-file '*/sounds/recipes.json'")
foreach(_item ${_packed})
  list(APPEND _link_options "SHELL:--preload-file '${_item}'")
endforeach()
target_link_options(chores PRIVATE ${_link_options})

# Packing happens at link time: a changed asset links again.
file(GLOB_RECURSE _packed_files CONFIGURE_DEPENDS "${CHORES_ASSET_DIR}/*"
     "${CHORES_DESKTOP_GENERATED}/Emoji/*" "${CHORES_DESKTOP_GENERATED}/Sounds/*")
set_property(TARGET chores APPEND PROPERTY LINK_DEPENDS ${_packed_files} "${CMAKE_SOURCE_DIR}/web/library.js")

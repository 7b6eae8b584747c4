# `cmake --install build --prefix P`: the program in P/bin, its data in P/share/chores (where the
# program looks, relative to itself), and what a desktop needs to list and launch it.
set(CHORES_APP_ID io.github.chores_game.Chores)
set(CHORES_PACKAGING "${CMAKE_SOURCE_DIR}/packaging")

install(TARGETS chores RUNTIME DESTINATION bin)
# Sound recipes and the emoji list are inputs of the build, not data of the game.
install(DIRECTORY "${CMAKE_SOURCE_DIR}/assets/" DESTINATION share/chores
        PATTERN "emoji-manifest.json" EXCLUDE PATTERN "sounds" EXCLUDE)
install(DIRECTORY "${CHORES_GENERATED_DIR}/" DESTINATION share/chores
        PATTERN "*.cpp" EXCLUDE PATTERN ".extracted" EXCLUDE)

install(FILES "${CHORES_PACKAGING}/${CHORES_APP_ID}.desktop" DESTINATION share/applications)
install(FILES "${CHORES_PACKAGING}/${CHORES_APP_ID}.metainfo.xml" DESTINATION share/metainfo)
install(FILES "${CHORES_PACKAGING}/chores.svg" DESTINATION share/icons/hicolor/scalable/apps
        RENAME "${CHORES_APP_ID}.svg")

if(TARGET chores_svg2png)
  set(CHORES_ICON_PNG "${CMAKE_BINARY_DIR}/icons/${CHORES_APP_ID}.png")
  add_custom_command(
    OUTPUT "${CHORES_ICON_PNG}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/icons"
    COMMAND chores_svg2png "${CHORES_PACKAGING}/chores.svg" "${CHORES_ICON_PNG}" 256 256
    DEPENDS chores_svg2png "${CHORES_PACKAGING}/chores.svg"
    COMMENT "Drawing the program's icon"
    VERBATIM)
  add_custom_target(chores_icon ALL DEPENDS "${CHORES_ICON_PNG}")
  install(FILES "${CHORES_ICON_PNG}" DESTINATION share/icons/hicolor/256x256/apps)
endif()

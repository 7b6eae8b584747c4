# Build-time art: emoji pictures extracted from the pinned icon set, and the picture review tool.
get_filename_component(CHORES_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
if(NOT DEFINED CHORES_GENERATED_DIR)
  set(CHORES_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
endif()

set(CHORES_EMOJI_MANIFEST "${CHORES_ROOT}/assets/emoji-manifest.json")
set(CHORES_EMOJI_LOCK "${CHORES_ROOT}/package-lock.json")
set(CHORES_EMOJI_SCRIPT "${CHORES_ROOT}/tools/extract-emoji.mjs")
# The stamp lives inside the output folder, so deleting the folder brings the pictures back.
set(CHORES_EMOJI_STAMP "${CHORES_GENERATED_DIR}/Emoji/.extracted")

find_program(CHORES_NODE node)
if(CHORES_NODE)
  add_custom_command(
    OUTPUT "${CHORES_EMOJI_STAMP}"
    COMMAND "${CHORES_NODE}" "${CHORES_EMOJI_SCRIPT}" "${CHORES_GENERATED_DIR}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${CHORES_EMOJI_STAMP}"
    DEPENDS "${CHORES_EMOJI_MANIFEST}" "${CHORES_EMOJI_LOCK}" "${CHORES_EMOJI_SCRIPT}"
    WORKING_DIRECTORY "${CHORES_ROOT}"
    COMMENT "Extracting emoji pictures"
    VERBATIM)
  add_custom_target(chores_assets DEPENDS "${CHORES_EMOJI_STAMP}")
else()
  add_custom_target(chores_assets
    COMMAND "${CMAKE_COMMAND}" -E echo "chores_assets: node is not installed; run scripts/install-deps.sh"
    COMMAND "${CMAKE_COMMAND}" -E false
    VERBATIM)
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(CHORES_SVG2PNG_SDL REQUIRED IMPORTED_TARGET SDL2_image sdl2)
add_executable(chores_svg2png "${CHORES_ROOT}/tools/svg2png/svg2png.cpp")
target_link_libraries(chores_svg2png PRIVATE PkgConfig::CHORES_SVG2PNG_SDL)

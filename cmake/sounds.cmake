# Sound effects and music are synthesised from assets/sounds/recipes.json at build time.
add_library(chores_loudness STATIC tools/synth/loudness.cpp)
target_include_directories(chores_loudness PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(chores_synth tools/synth/synth.cpp tools/synth/recipe.cpp)
target_link_libraries(chores_synth PRIVATE chores_loudness nlohmann_json::nlohmann_json)

set(CHORES_SOUND_RECIPES "${CMAKE_SOURCE_DIR}/assets/sounds/recipes.json")
set(CHORES_SOUND_DIR "${CHORES_GENERATED_DIR}/Sounds")

# The outputs are the recipe names; re-read them whenever the recipes change.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CHORES_SOUND_RECIPES}")
file(READ "${CHORES_SOUND_RECIPES}" _chores_recipes)
string(JSON _chores_sound_count LENGTH "${_chores_recipes}" sounds)
set(CHORES_SOUND_FILES)
math(EXPR _chores_last "${_chores_sound_count} - 1")
foreach(_i RANGE ${_chores_last})
  string(JSON _name MEMBER "${_chores_recipes}" sounds ${_i})
  list(APPEND CHORES_SOUND_FILES "${CHORES_SOUND_DIR}/${_name}.wav")
endforeach()

add_custom_command(
  OUTPUT ${CHORES_SOUND_FILES}
  COMMAND chores_synth "${CHORES_SOUND_RECIPES}" "${CHORES_SOUND_DIR}"
  DEPENDS chores_synth "${CHORES_SOUND_RECIPES}"
  COMMENT "Synthesising sounds"
  VERBATIM)
add_custom_target(chores_sounds ALL DEPENDS ${CHORES_SOUND_FILES})

foreach(_target chores chores_tests)
  if(TARGET ${_target})
    add_dependencies(${_target} chores_sounds)
  endif()
endforeach()
# The sound test measures the files with the synthesiser's own meter, and reads the targets.
if(TARGET chores_tests)
  target_link_libraries(chores_tests PRIVATE chores_loudness)
  target_compile_definitions(chores_tests PRIVATE CHORES_SOUND_RECIPES="${CHORES_SOUND_RECIPES}"
                                                   CHORES_SYNTH="$<TARGET_FILE:chores_synth>")
endif()

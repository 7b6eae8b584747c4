# Sound effects and music are synthesised from assets/sounds/recipes.json at build time.
add_library(chores_loudness STATIC tools/synth/loudness.cpp)
target_include_directories(chores_loudness PUBLIC ${CMAKE_SOURCE_DIR})
add_executable(chores_synth tools/synth/synth.cpp tools/synth/recipe.cpp tools/synth/ogg_writer.cpp)
pkg_check_modules(CHORES_VORBIS REQUIRED IMPORTED_TARGET vorbisenc vorbisfile vorbis ogg)
target_link_libraries(chores_synth PRIVATE chores_loudness nlohmann_json::nlohmann_json
                                           PkgConfig::CHORES_VORBIS)

# The meter measures what the game played, recorded through SDL's disk audio driver.
add_executable(chores_meter tools/synth/meter.cpp)
target_link_libraries(chores_meter PRIVATE chores_loudness)

set(CHORES_SOUND_RECIPES "${CMAKE_SOURCE_DIR}/assets/sounds/recipes.json")
set(CHORES_SOUND_DIR "${CHORES_GENERATED_DIR}/Sounds")

# The outputs are the recipe names; re-read them whenever the recipes change. Music (a name that
# ends in "Music") is written as Ogg Vorbis: it is most of the browser's download otherwise.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CHORES_SOUND_RECIPES}")
file(READ "${CHORES_SOUND_RECIPES}" _chores_recipes)
string(JSON _chores_sound_count LENGTH "${_chores_recipes}" sounds)
set(CHORES_SOUND_FILES)
set(_chores_ogg_args)
math(EXPR _chores_last "${_chores_sound_count} - 1")
foreach(_i RANGE ${_chores_last})
  string(JSON _name MEMBER "${_chores_recipes}" sounds ${_i})
  if(_name MATCHES "Music$")
    list(APPEND CHORES_SOUND_FILES "${CHORES_SOUND_DIR}/${_name}.ogg")
    list(APPEND _chores_ogg_args --ogg ${_name})
  else()
    list(APPEND CHORES_SOUND_FILES "${CHORES_SOUND_DIR}/${_name}.wav")
  endif()
endforeach()

add_custom_command(
  OUTPUT ${CHORES_SOUND_FILES}
  COMMAND chores_synth "${CHORES_SOUND_RECIPES}" "${CHORES_SOUND_DIR}" ${_chores_ogg_args}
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
  target_link_libraries(chores_tests PRIVATE chores_loudness PkgConfig::CHORES_VORBIS)
  target_compile_definitions(chores_tests PRIVATE CHORES_SOUND_RECIPES="${CHORES_SOUND_RECIPES}"
                                                   CHORES_SYNTH="$<TARGET_FILE:chores_synth>")
endif()

# The room tables are edited as JSON files and compiled in as text, so the game reads no files of
# its own at run time. The build regenerates the text whenever a room file changes.
set(CHORES_ROOM_DIR "${CMAKE_SOURCE_DIR}/game/state/rooms")
set(CHORES_ROOM_FILES "")
foreach(room RANGE 1 8)
  list(APPEND CHORES_ROOM_FILES "${CHORES_ROOM_DIR}/room${room}.json")
endforeach()

set(CHORES_ROOM_TEXTS "${CHORES_GENERATED_DIR}/room_texts.cpp")
add_custom_command(
  OUTPUT "${CHORES_ROOM_TEXTS}"
  COMMAND "${CMAKE_COMMAND}" "-DROOM_DIR=${CHORES_ROOM_DIR}" "-DOUT=${CHORES_ROOM_TEXTS}"
          -P "${CMAKE_SOURCE_DIR}/cmake/embed_rooms.cmake"
  DEPENDS ${CHORES_ROOM_FILES} "${CMAKE_SOURCE_DIR}/cmake/embed_rooms.cmake"
  COMMENT "Compiling in the room tables"
  VERBATIM)
target_sources(chores_game PRIVATE "${CHORES_ROOM_TEXTS}")

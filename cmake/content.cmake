# The room tables are edited as JSON files and compiled in as text, so the game reads no files of
# its own at run time. The build regenerates the text whenever a room file changes.
# The rooms are the files room1.json, room2.json, ... without a gap, and their number is the
# game's number of rooms (CHORES_ROOM_COUNT, ItemsData::kRoomCount).
set(CHORES_ROOM_DIR "${CMAKE_SOURCE_DIR}/game/state/rooms")
file(GLOB _room_files CONFIGURE_DEPENDS "${CHORES_ROOM_DIR}/room*.json")
list(LENGTH _room_files CHORES_ROOM_COUNT)
if(CHORES_ROOM_COUNT EQUAL 0)
  message(FATAL_ERROR "no room tables in ${CHORES_ROOM_DIR}")
endif()
set(CHORES_ROOM_FILES "")
foreach(room RANGE 1 ${CHORES_ROOM_COUNT})
  set(_file "${CHORES_ROOM_DIR}/room${room}.json")
  if(NOT EXISTS "${_file}")
    message(FATAL_ERROR "the room tables are numbered from room1.json without a gap: ${_file} is missing")
  endif()
  list(APPEND CHORES_ROOM_FILES "${_file}")
endforeach()
target_compile_definitions(chores_game PUBLIC CHORES_ROOM_COUNT=${CHORES_ROOM_COUNT})

set(CHORES_ROOM_TEXTS "${CHORES_GENERATED_DIR}/room_texts.cpp")
add_custom_command(
  OUTPUT "${CHORES_ROOM_TEXTS}"
  COMMAND "${CMAKE_COMMAND}" "-DROOM_DIR=${CHORES_ROOM_DIR}" "-DROOM_COUNT=${CHORES_ROOM_COUNT}"
          "-DOUT=${CHORES_ROOM_TEXTS}"
          -P "${CMAKE_SOURCE_DIR}/cmake/embed_rooms.cmake"
  DEPENDS ${CHORES_ROOM_FILES} "${CMAKE_SOURCE_DIR}/cmake/embed_rooms.cmake"
  COMMENT "Compiling in the room tables"
  VERBATIM)
target_sources(chores_game PRIVATE "${CHORES_ROOM_TEXTS}")

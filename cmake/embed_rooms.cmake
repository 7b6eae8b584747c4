# cmake -DROOM_DIR=<dir with room1.json..roomN.json> -DROOM_COUNT=N -DOUT=<file.cpp> -P embed_rooms.cmake
# Writes RoomTableText() with each room file as a raw string literal.
set(delimiter "room_json")
set(body "")
foreach(room RANGE 1 ${ROOM_COUNT})
  set(file "${ROOM_DIR}/room${room}.json")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "missing room table ${file}")
  endif()
  file(READ "${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the text )${delimiter}\" and cannot be compiled in")
  endif()
  string(APPEND body "    case ${room}:\n      return R\"${delimiter}(${text})${delimiter}\";\n")
endforeach()

file(WRITE "${OUT}.tmp" "// Generated from game/state/rooms/*.json by cmake/embed_rooms.cmake. Do not edit.
#include \"game/state/room_texts.h\"

namespace game {

std::string_view RoomTableText(int room) {
  switch (room) {
${body}    default:
      return {};
  }
}

}  // namespace game
")
file(RENAME "${OUT}.tmp" "${OUT}")

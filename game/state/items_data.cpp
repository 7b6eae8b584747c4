/*
 * Fills room tables in two stages: Read parses a room's text once into a private cache, and Filled
 * copies the cached rows into Rooms when that table is still empty. ReadAhead runs only the first
 * stage. Reset clears the tables but not the cache, so a later Init copies without parsing again.
 */
#include "game/state/items_data.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/room_file.h"
#include "game/state/room_texts.h"

namespace game {
namespace {

// What a room's compiled-in text reads as: its rows, or the first problem with it.
struct ReadText {
  bool read = false;
  RoomTable rows;
  std::string problem;
};

const ReadText& Read(int32_t room) {
  static std::array<ReadText, ItemsData::kRoomCount> texts;
  ReadText& text = texts[static_cast<std::size_t>(room - 1)];
  if (!text.read) {
    text.read = true;
    const std::vector<std::string> problems = ReadRoomTable(room, RoomTableText(room), text.rows);
    // Only the first problem is kept; Filled throws it before copying, so rows read beside a bad
    // one never reach Rooms.
    if (!problems.empty()) text.problem = problems.front();
  }
  return text;
}

}  // namespace

const RoomTable* ItemsData::Table(int32_t room) {
  if (room < 1 || room > kRoomCount) return nullptr;
  return &Rooms[static_cast<std::size_t>(room - 1)];
}

void ItemsData::Reset() {
  for (RoomTable& table : Rooms)
    table = RoomTable{};
  activeRoom_ = &NoRoomYet;
}

const RoomTable* ItemsData::Filled(int32_t room) {
  const RoomTable* table = Table(room);
  if (table && table->empty()) {
    const ReadText& text = Read(room);
    if (!text.problem.empty()) throw std::runtime_error(text.problem);
    // This is the element `table` points to, so the pointer returned below sees the new rows.
    Rooms[static_cast<std::size_t>(room - 1)] = text.rows;
  }
  return table;
}

void ItemsData::Init(int32_t room) {
  if (const RoomTable* table = Filled(room)) activeRoom_ = table;
}

void ItemsData::ReadAhead(int32_t room) {
  if (Table(room)) Read(room);
}

}  // namespace game

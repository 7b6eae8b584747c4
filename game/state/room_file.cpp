/*
 * Converts between JSON rows and ItemData through one table, kFields, which pairs each field name
 * with functions to read, write and describe it. ReadRoomTable parses the text, then looks up each
 * name of a row in that table and adds the row only if nothing was wrong with it. ItemDataToJson
 * walks the same table the other way. The kind of each value follows from the member's C++ type,
 * so a new field of a type already handled needs just a new line in kFields.
 */
#include "game/state/room_file.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <set>
#include <type_traits>

namespace game {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// 0.7f would print as 0.699999988079071; the shortest text that reads back as the same float
// is what the designer wrote.
double ShortestDouble(float value) {
  // to_chars writes no terminating zero, but strtod needs one: the array starts zeroed and its
  // last byte is held back.
  std::array<char, 32> text{};
  std::to_chars(text.data(), text.data() + text.size() - 1, value);
  return std::strtod(text.data(), nullptr);
}

// Counts from 0 to Count - 1, so the enum's values must have no gaps and Count must match them.
template <class Enum, int Count>
std::string NameList() {
  std::string names;
  for (int i = 0; i < Count; ++i) {
    if (i > 0) names += ", ";
    names += ToName(static_cast<Enum>(i));
  }
  return names;
}

template <class T>
std::string Expected() {
  if constexpr (std::is_same_v<T, std::string>) return "text";
  if constexpr (std::is_same_v<T, float>) return "a number";
  if constexpr (std::is_same_v<T, int32_t>) return "a whole number";
  if constexpr (std::is_same_v<T, bool>) return "true or false";
  if constexpr (std::is_same_v<T, ItemScale>) return "[x, y]";
  if constexpr (std::is_same_v<T, ItemActionType>) {
    return "one of " + NameList<ItemActionType, kItemActionTypeCount>();
  }
  if constexpr (std::is_same_v<T, ToolType>)
    return "one of " + NameList<ToolType, kToolTypeCount>();
}

// Checks the JSON kind before converting, so a wrong kind gives false instead of an exception from
// the library, and leaves `out` as it was.
template <class T>
bool Read(const json& value, T& out) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
  } else if constexpr (std::is_same_v<T, float>) {
    if (!value.is_number()) return false;
    out = value.get<float>();
  } else if constexpr (std::is_same_v<T, int32_t>) {
    // A number written as 2.0 is refused too, because the parser stores it as floating point.
    if (!value.is_number_integer()) return false;
    // Taken as 64 bits first, so that 2147483648 is refused by the range check and not wrapped to
    // a negative value.
    const auto wide = value.get<int64_t>();
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
      return false;
    }
    out = static_cast<int32_t>(wide);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
  } else if constexpr (std::is_same_v<T, ItemScale>) {
    // The size is tested before value[0] and value[1], since indexing a const array past its end
    // is undefined; [36] stops here.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
      return false;
    }
    out = {value[0].get<float>(), value[1].get<float>()};
  } else {
    if (!value.is_string()) return false;
    const auto name = value.get<std::string>();
    std::optional<T> parsed;
    if constexpr (std::is_same_v<T, ItemActionType>) parsed = ItemActionTypeFromName(name);
    if constexpr (std::is_same_v<T, ToolType>) parsed = ToolTypeFromName(name);
    if (!parsed) return false;
    out = *parsed;
  }
  return true;
}

template <class T>
ordered_json Write(const T& value) {
  if constexpr (std::is_same_v<T, float>) {
    return ShortestDouble(value);
  } else if constexpr (std::is_same_v<T, ItemScale>) {
    return ordered_json::array({ShortestDouble(value.x), ShortestDouble(value.y)});
  } else if constexpr (std::is_enum_v<T>) {
    return ToName(value);
  } else {
    return value;
  }
}

// Plain function pointers that hide the member's type, so fields of different types fit in one
// array.
struct Field {
  std::string_view name;
  bool (*read)(const json& value, ItemData& data);  // false: the value has the wrong kind
  ordered_json (*write)(const ItemData& data);
  std::string (*expected)();
};

// Member is a template argument, not a captured value; the lambdas therefore capture nothing and
// can turn into the function pointers of Field.
template <auto Member>
constexpr Field MakeField(std::string_view name) {
  using T = std::remove_cvref_t<decltype(std::declval<ItemData&>().*Member)>;
  return {name, [](const json& value, ItemData& data) { return Read(value, data.*Member); },
          [](const ItemData& data) { return Write(data.*Member); }, &Expected<T>};
}

// Declaration order of ItemData, which is also the order a dump lists them in.
const std::array kFields = {
    MakeField<&ItemData::ACTION>("ACTION"),
    MakeField<&ItemData::SCALE>("SCALE"),
    MakeField<&ItemData::END_SCALE_FACTOR>("END_SCALE_FACTOR"),
    MakeField<&ItemData::END_POS_ANCHOR>("END_POS_ANCHOR"),
    MakeField<&ItemData::START_POS_ANCHORS>("START_POS_ANCHORS"),
    MakeField<&ItemData::START_ROT>("START_ROT"),
    MakeField<&ItemData::END_ROT>("END_ROT"),
    MakeField<&ItemData::TOOL>("TOOL"),
    MakeField<&ItemData::ITEM_HOLDER>("ITEM_HOLDER"),
    MakeField<&ItemData::DESTROY_WITH_I_H>("DESTROY_WITH_I_H"),
    MakeField<&ItemData::ITEMS_LIST>("ITEMS_LIST"),
    MakeField<&ItemData::END_POS_ANCHOR2>("END_POS_ANCHOR2"),
    MakeField<&ItemData::PREFAB2>("PREFAB2"),
};

// The match is exact, case included. "key" is no field of ItemData and is not found here, which is
// why ReadRoomTable skips it first.
const Field* FindField(std::string_view name) {
  for (const Field& field : kFields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> ReadRoomTable(int room, std::string_view text, RoomTable& table) {
  const std::string where = "room " + std::to_string(room);
  std::vector<std::string> problems;

  // The parser keeps only the last of two equal names in an object; catch that on the way in.
  int row_number = 0;
  std::set<std::string> names_in_row;
  std::set<int> rows_with_repeats;
  // Depth 0 is the table itself, 1 a row, 2 a name within a row. Names nested deeper are not
  // checked. The row count goes up as a row starts, so a repeat in the first row is reported as
  // row 1.
  const json::parser_callback_t catch_repeats = [&](int depth, json::parse_event_t event,
                                                    json& parsed) {
    using Event = json::parse_event_t;
    if (depth == 1 &&
        (event == Event::object_start || event == Event::array_start || event == Event::value)) {
      ++row_number;  // each element of the table is a row, whatever it is
      names_in_row.clear();
    } else if (depth == 2 && event == Event::key &&
               !names_in_row.insert(parsed.get<std::string>()).second) {
      problems.push_back(where + " row " + std::to_string(row_number) + ": " +
                         parsed.get<std::string>() + " given twice");
      rows_with_repeats.insert(row_number);
    }
    // True keeps the parsed element; false would make the parser drop it.
    return true;
  };
  json rows;
  try {
    rows = json::parse(text, catch_repeats);
  } catch (const json::parse_error& error) {
    // Text that does not parse gives this one problem alone; repeats noted up to that point are
    // left out.
    return {where + ": not valid JSON: " + error.what()};
  }
  if (!rows.is_array()) return {where + ": the table is not a JSON array of rows"};

  int number = 0;
  for (const json& row : rows) {
    // Counts every element, even one that is not an object, just as the callback did, so `number`
    // can be looked up in rows_with_repeats.
    std::string row_where = where + " row " + std::to_string(++number);
    if (!row.is_object()) {
      problems.push_back(row_where + ": not a JSON object");
      continue;
    }
    const auto key = row.find("key");
    if (key == row.end() || !key->is_string() || key->get<std::string>().empty()) {
      problems.push_back(row_where + ": no \"key\" text");
      continue;
    }
    row_where += " " + key->get<std::string>();

    // Starts from the defaults, so a field the row leaves out keeps its default value.
    ItemData data;
    bool good = !rows_with_repeats.contains(number);
    // Goes on after a bad field, so one pass reports all bad fields of the row.
    for (const auto& [name, value] : row.items()) {
      if (name == "key") continue;
      const Field* field = FindField(name);
      if (field == nullptr) {
        problems.push_back(row_where + ": unknown field " + name);
        good = false;
      } else if (!field->read(value, data)) {
        problems.push_back(row_where + ": " + name + ": expected " + field->expected() + ", got " +
                           value.dump());
        good = false;
      }
    }
    // A row with a problem never reaches Add and does not claim its key: a later good row with the
    // same key is still added.
    if (good && !table.Add(key->get<std::string>(), std::move(data))) {
      problems.push_back(row_where + ": the key is already used by an earlier row");
    }
  }
  return problems;
}

ordered_json ItemDataToJson(const ItemData& data) {
  ordered_json out = ordered_json::object();
  // Writes fields that hold their default as well, unlike a content file, which may leave them
  // out.
  for (const Field& field : kFields)
    out[std::string(field.name)] = field.write(data);
  return out;
}

}  // namespace game

/*
 * Checks the rooms' item tables against fixed expectations and returns the problems as readable
 * lines, an empty list meaning none were found. CheckRoomTable turns a table into rows, then
 * compares counts, keys, cleaning rows, anchors, holders and alternative pairs, and goes on after
 * a problem so that one run reports as much as it can. The checks write to one shared Report, and
 * the two anchor registers gather names over all rows before they can tell which anchors were left
 * out. CheckContent does this for every room, while CheckRoomResources separately asks a callback
 * whether the paths a table needs exist.
 */
#include "game/state/content_check.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>
#include <set>

#include "game/state/items_data.h"
#include "game/state/room_file.h"
#include "game/state/room_texts.h"

namespace game {
namespace {

// What a room's scene and its design fix: rows per action and per tool, and the anchors the scene
// provides (A1..A<last> and E1..E<last>, each without the one numbered `gap`, 0 for none).
struct RoomShape {
  // Their sum is also the expected number of rows: room 1 has 3 + 10 + 2 + 0 + 6 + 2 + 1 = 24. A
  // new action type needs a column in its enum position.
  std::array<int, kItemActionTypeCount> actions;  // by ItemActionType value
  // Clean rows per tool; together they must equal the clean column, as 2 + 2 + 3 = 7 in room 3.
  int duster, brush, sponge;
  // Room 1 has last 36 and gap 22, so its rows must name 35 start anchors, A1 to A36 without A22.
  int last_start, start_gap;
  int last_end, end_gap;
};

// clang-format off
constexpr RoomShape kShapes[] = {
  // rotate move mACS dispose clean cS eS hide none | duster brush sponge | A last,gap | E last,gap
  {{3,   10,  2,   0,      6,    2, 1, 0,   0},     2, 2, 2,               36, 22,  15, 13},  // room 1
  {{0,   15,  4,   0,      6,    1, 1, 0,   0},     2, 2, 2,               37, 33,  20, 0},  // room 2
  {{0,   5,   10,  6,      7,    2, 0, 0,   0},     2, 2, 3,               32, 0,   17, 0},  // room 3
  {{7,   8,   7,   6,      6,    1, 0, 0,   0},     2, 2, 2,               40, 0,   16, 0},  // room 4
  {{4,   6,   7,   6,      9,    2, 1, 0,   0},     3, 3, 3,               48, 32,  15, 0},  // room 5
  {{5,   18,  2,   6,      7,    1, 0, 0,   0},     3, 2, 2,               48, 0,   21, 0},  // room 6
  {{3,   10,  6,   7,      9,    2, 1, 0,   0},     3, 3, 3,               42, 0,   18, 0},  // room 7
  {{4,   15,  7,   0,      9,    3, 1, 0,   0},     3, 3, 3,               39, 0,   25, 0},  // room 8
};
// clang-format on
static_assert(std::size(kShapes) == ItemsData::kRoomCount, "a shape per room");

struct Row {
  int number;  // 1-based, in table order
  // The key and data refer into the table, so rows must not outlive the RoomTable they were made
  // from.
  const std::string& key;
  const ItemData& data;
  std::string_view name;  // item name
};

std::string Label(const Row& row) {
  return "row " + std::to_string(row.number) + " " + row.key;
}

class Report {
 public:
  explicit Report(int room) : room_("room " + std::to_string(room)) {}
  void Room(const std::string& what) { lines_.push_back(room_ + ": " + what); }
  void At(const Row& row, const std::string& what) {
    lines_.push_back(room_ + " " + Label(row) + ": " + what);
  }
  // Moves the lines out, so it is called last.
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::string room_;
  std::vector<std::string> lines_;
};

// The number of "A12" for letter 'A'; nothing when the name is not the letter and a number.
std::optional<int> AnchorNumber(std::string_view anchor, char letter) {
  // A leading zero is refused, so "A07" cannot pass for A7.
  if (anchor.size() < 2 || anchor[0] != letter || anchor[1] == '0') return std::nullopt;
  int number = 0;
  const char* end = anchor.data() + anchor.size();
  const auto [stop, error] = std::from_chars(anchor.data() + 1, end, number);
  // The number must run to the end of the name: "A12b" stops at the b and gives nothing, as does a
  // number too large for an int.
  if (error != std::errc() || stop != end) return std::nullopt;
  return number;
}

// Names the anchors of one kind in a room: each must be provided and named by one row only.
class AnchorRegister {
 public:
  AnchorRegister(char letter, int last, int gap, std::string_view kind)
      : letter_(letter), last_(last), gap_(gap), kind_(kind) {}

  void Name(const std::string& anchor, const Row& row, Report& report) {
    const std::optional<int> number = AnchorNumber(anchor, letter_);
    // A name that is not provided is reported and not recorded, so it cannot also show up as a
    // duplicate. In room 1, A22 (the gap) and A37 (past the last) both end here.
    if (!number || *number > last_ || *number == gap_) {
      report.At(row, kind_ + " anchor " + anchor + " not provided by the room");
      return;
    }
    // The first row to name an anchor stays its owner, and later ones are reported against it.
    const auto [owner, added] = owners_.try_emplace(*number, Label(row));
    if (!added) report.At(row, kind_ + " anchor " + anchor + " also named by " + owner->second);
  }

  // Meaningful only after all rows have been through Name(); earlier, anchors of rows still to
  // come would count as unnamed.
  void ReportUnnamed(Report& report) const {
    for (int number = 1; number <= last_; ++number) {
      if (number != gap_ && !owners_.contains(number)) {
        report.Room(kind_ + " anchor " + letter_ + std::to_string(number) + " named by no row");
      }
    }
  }

 private:
  char letter_;
  int last_, gap_;
  std::string kind_;
  std::map<int, std::string> owners_;  // anchor number -> row label
};

// Dirt names the tool that removes it; nothing else is dirt.
std::optional<ToolType> ToolForDirt(std::string_view name) {
  if (name == "Cobweb") return ToolType::duster;
  if (name == "Stain") return ToolType::sponge;
  if (name == "Dirt") return ToolType::brush;
  return std::nullopt;
}

void CheckKey(const Row& row, Report& report) {
  if (row.name.empty()) report.At(row, "the key has no item name before '*'");
  // Equal lengths mean the key has no '*', and a bare item name needs no suffix. Past this point
  // there is a '*' to step over, so the substr start stays within the key: "Sock*2" has a name of
  // 4 and its suffix starts at 5.
  if (row.name.size() == row.key.size()) return;
  const std::string_view suffix = std::string_view(row.key).substr(row.name.size() + 1);
  // The empty case is tested by itself because all_of is true for an empty range, which would let
  // "Sock*" through.
  if (suffix.empty() ||
      !std::all_of(suffix.begin(), suffix.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    report.At(row, "the key's suffix after '*' must be a number");
  }
}

// Ties three things together: dirt names, the clean action and the matching tool. first_other is
// the first row seen so far that does not clean, or null, so clean rows have to lead the table.
void CheckCleaning(const Row& row, const Row* first_other, Report& report) {
  const std::optional<ToolType> dirt_tool = ToolForDirt(row.name);
  // A row that does not clean may have neither a dirt name nor a tool, and the two are reported
  // separately.
  if (row.data.ACTION != ItemActionType::clean) {
    if (dirt_tool) report.At(row, std::string(row.name) + " must be a clean row");
    if (row.data.TOOL != ToolType::none) {
      report.At(row, "tool " + std::string(ToName(row.data.TOOL)) + " on a " +
                         std::string(ToName(row.data.ACTION)) + " row");
    }
    return;
  }
  if (first_other != nullptr) report.At(row, "clean row after the other " + Label(*first_other));
  if (!dirt_tool) {
    report.At(row, "a clean row must be a Cobweb, a Stain or a Dirt");
  } else if (row.data.TOOL != *dirt_tool) {
    report.At(row, std::string(row.name) + " needs the " + std::string(ToName(*dirt_tool)) +
                       ", not the " + std::string(ToName(row.data.TOOL)));
  }
}

void CheckAnchors(const Row& row, AnchorRegister& starts, AnchorRegister& ends, Report& report) {
  // A row may list several start anchors, and each one counts as named by it.
  for (const std::string& anchor : StartAnchors(row.data)) {
    if (anchor.empty()) {
      report.At(row, "empty start anchor in \"" + row.data.START_POS_ANCHORS + "\"");
    } else {
      starts.Name(anchor, row, report);
    }
  }
  const std::string& end = row.data.END_POS_ANCHOR;
  // The end anchor is required or forbidden by the action, so a leftover one on a row that does
  // not use it is reported too. Alternative end anchors are not registered here; CheckAlternatives
  // requires them to be some row's own end anchor.
  if (UsesEndAnchor(row.data.ACTION)) {
    if (end.empty()) {
      report.At(row, "a " + std::string(ToName(row.data.ACTION)) + " row needs an end anchor");
    } else {
      ends.Name(end, row, report);
    }
  } else if (!end.empty()) {
    report.At(row, "end anchor " + end + " on a " + std::string(ToName(row.data.ACTION)) + " row");
  }
}

void CheckCounts(const RoomShape& shape, const std::vector<Row>& rows, Report& report) {
  std::array<int, kItemActionTypeCount> actions{};
  std::array<int, kToolTypeCount> tools{};
  for (const Row& row : rows) {
    // at() throws on a value outside the enum's range instead of writing past the array.
    ++actions.at(static_cast<std::size_t>(row.data.ACTION));
    // Tools on other rows are left out of the count; CheckCleaning reports those.
    if (row.data.ACTION == ItemActionType::clean)
      ++tools.at(static_cast<std::size_t>(row.data.TOOL));
  }
  int expected_rows = 0;
  for (int count : shape.actions)
    expected_rows += count;
  // A missing row shows up twice, in the total and under its action: room 1 short of one move row
  // gives 23 rows for 24 and 9 move rows for 10.
  if (static_cast<int>(rows.size()) != expected_rows) {
    report.Room(std::to_string(rows.size()) + " rows, expected " + std::to_string(expected_rows));
  }
  for (int action = 0; action < kItemActionTypeCount; ++action) {
    if (actions[action] != shape.actions[action]) {
      report.Room(std::to_string(actions[action]) + " " +
                  std::string(ToName(static_cast<ItemActionType>(action))) + " rows, expected " +
                  std::to_string(shape.actions[action]));
    }
  }
  // ToolType::none is not listed, since CheckCleaning already reports a clean row without its
  // tool.
  const std::array<std::pair<ToolType, int>, 3> expected_tools = {
      {{ToolType::duster, shape.duster},
       {ToolType::brush, shape.brush},
       {ToolType::sponge, shape.sponge}}};
  for (const auto& [tool, expected] : expected_tools) {
    const int count = tools.at(static_cast<std::size_t>(tool));
    if (count != expected) {
      report.Room(std::to_string(count) + " clean rows with the " + std::string(ToName(tool)) +
                  ", expected " + std::to_string(expected));
    }
  }
}

// A changeSprite holder looks for "name;" anywhere in what it recorded, so a listed name that
// ends another member's name ("Sock1" in "RedSock1;") would count as in before it is.
void CheckNoNameEndsAnother(const Row& holder, const std::map<std::string, const Row*>& members,
                            Report& report) {
  for (const std::string& listed : HeldItemNames(holder.data)) {
    for (const auto& [held, member] : members) {
      // Only endings matter, because the ';' must follow straight after the name: "Sock" is not
      // found in "Sock1;".
      if (held != listed && held.ends_with(listed)) {
        report.At(holder, "items list name " + listed + " ends " + held + " of " + Label(*member) +
                              ", so the tap is accepted before " + listed + " is in");
      }
    }
  }
}

// A holder's ITEMS_LIST must name exactly the rows whose ITEM_HOLDER names it, in the form the
// holder tests: a changeSprite holder sees what was recorded (the changed-state name), an
// eraseSprite holder sees its children (the item names).
void CheckHolders(const std::vector<Row>& rows, Report& report) {
  // Keyed by item name, because that is what ITEM_HOLDER refers to. The first row with a name
  // wins.
  std::map<std::string_view, const Row*> holders;
  for (const Row& row : rows) {
    if (row.data.ITEMS_LIST.empty()) continue;
    const ItemActionType action = row.data.ACTION;
    if (action != ItemActionType::changeSprite && action != ItemActionType::eraseSprite) {
      report.At(row, "items list on a " + std::string(ToName(action)) +
                         " row; only changeSprite and eraseSprite rows hold items");
    }
    // A row with the wrong action is entered all the same, so the rows that point to it are not
    // reported as having no holder.
    holders.try_emplace(row.name, &row);
  }
  // Things are put into the first object found by the holder's name.
  for (const Row& row : rows) {
    const auto holder = holders.find(row.name);
    if (holder != holders.end() && holder->second != &row) {
      report.At(row, "shares its item name with the holder " + Label(*holder->second));
    }
  }

  // A multiset, because several rows can put in the same name: "Sock*1" and "Sock*2" both give
  // "Sock", and the list must then name it twice.
  std::map<const Row*, std::multiset<std::string>> groups;
  // Only finds a row to show in messages, so the first row for a held name is enough.
  std::map<const Row*, std::map<std::string, const Row*>> members;
  for (const Row& row : rows) {
    if (row.data.DESTROY_WITH_I_H && row.data.ITEM_HOLDER.empty()) {
      report.At(row, "DESTROY_WITH_I_H without a holder");
    }
    if (row.data.ITEM_HOLDER.empty()) continue;
    const auto holder = holders.find(row.data.ITEM_HOLDER);
    if (holder == holders.end()) {
      report.At(row, "holder " + row.data.ITEM_HOLDER + " is no row with an items list");
      // Without a holder there is no group to join, so the remaining checks are passed over.
      continue;
    }
    const bool erase = holder->second->data.ACTION == ItemActionType::eraseSprite;
    if (erase && (row.data.ACTION != ItemActionType::move || !row.data.DESTROY_WITH_I_H)) {
      report.At(row, "the eraseSprite holder " + row.data.ITEM_HOLDER +
                         " only sees move rows put in with DESTROY_WITH_I_H");
    }
    std::string held = erase ? std::string(row.name) : ChangedStateName(row.name);
    // Must come before the next line, which moves the string away.
    members[holder->second].emplace(held, &row);
    groups[holder->second].insert(std::move(held));
  }

  for (const auto& [name, holder] : holders) {
    // A copy to strike names from; what is left at the end was never listed. A holder that no row
    // points to gets an empty group, so all its listed names are reported.
    std::multiset<std::string> missing = groups[holder];
    for (const std::string& listed : HeldItemNames(holder->data)) {
      const auto found = missing.find(listed);
      if (found == missing.end()) {
        report.At(*holder, "items list names " + listed + ", which no row of its group puts in");
      } else {
        // Erasing by iterator removes a single copy. If the list names Sock twice and the group
        // holds Sock and Hat, the first Sock is struck off, the second is reported as put in by no
        // row, and Hat is left over as missing.
        missing.erase(found);
      }
    }
    for (const std::string& held : missing) {
      // The lookup finds a row, since every name in a group was entered in members as well.
      report.At(*holder, "items list misses " + held + " of " + Label(*members[holder][held]));
    }
    if (holder->data.ACTION == ItemActionType::changeSprite)
      CheckNoNameEndsAnother(*holder, members[holder], report);
  }
}

// Alternative pairs: two move rows, each naming the other's end anchor and a template.
void CheckAlternatives(const std::vector<Row>& rows, Report& report) {
  // Finds the partner by its end anchor. Where two rows share one, the first is taken; the anchor
  // register reports the clash.
  std::map<std::string_view, const Row*> by_end;
  for (const Row& row : rows) {
    if (!row.data.END_POS_ANCHOR.empty()) by_end.try_emplace(row.data.END_POS_ANCHOR, &row);
  }
  for (const Row& row : rows) {
    const std::vector<std::string> anchors = AlternativeEndAnchors(row.data);
    const std::vector<std::string> templates = AlternativeTemplates(row.data);
    // Rows without alternatives are the normal case and need no partner.
    if (anchors.empty() && templates.empty()) continue;
    if (row.data.ACTION != ItemActionType::move) {
      report.At(row, "alternatives on a " + std::string(ToName(row.data.ACTION)) +
                         " row; only move rows swap places");
    }
    if (anchors.size() != 1 || templates.size() != 1) {
      report.At(row, "an alternative pair needs one END_POS_ANCHOR2 and one PREFAB2 entry");
      continue;
    }
    // The partner must list exactly this row's end anchor in return. A move row ending at E3 with
    // alternative E5 needs the row ending at E5 to name E3 and nothing else. If that row lists no
    // alternatives, the problem is reported once, from this side.
    const auto partner = by_end.find(anchors[0]);
    if (partner == by_end.end()) {
      report.At(row, "alternative end anchor " + anchors[0] + " is no row's end anchor");
    } else if (partner->second == &row) {
      report.At(row, "names its own end anchor as its alternative");
    } else if (AlternativeEndAnchors(partner->second->data) !=
               std::vector<std::string>{row.data.END_POS_ANCHOR}) {
      report.At(row, "alternative end anchor " + anchors[0] + " belongs to " +
                         Label(*partner->second) + ", which does not name " +
                         row.data.END_POS_ANCHOR + " back");
    }
  }
}

std::vector<Row> RowsOf(const RoomTable& table) {
  std::vector<Row> rows;
  int number = 0;
  // Bound by reference so that the rows point at the table's own entries and not at copies that
  // end with the loop step.
  for (const auto& [key, data] : table)
    rows.push_back({++number, key, data, ItemNameFromKey(key)});
  return rows;
}

}  // namespace

std::vector<std::string> CheckRoomTable(int room, const RoomTable& table) {
  Report report(room);
  // Comes before the shape lookup, which would otherwise read outside kShapes.
  if (room < 1 || room > ItemsData::kRoomCount) {
    report.Room("no such room");
    return report.Take();
  }
  const RoomShape& shape = kShapes[room - 1];
  const std::vector<Row> rows = RowsOf(table);

  CheckCounts(shape, rows, report);
  AnchorRegister starts('A', shape.last_start, shape.start_gap, "start");
  AnchorRegister ends('E', shape.last_end, shape.end_gap, "end");
  const Row* first_other = nullptr;
  for (const Row& row : rows) {
    CheckKey(row, report);
    CheckCleaning(row, first_other, report);
    // Updated after CheckCleaning, so first_other stands for the rows before the current one.
    if (row.data.ACTION != ItemActionType::clean && first_other == nullptr) first_other = &row;
    CheckAnchors(row, starts, ends, report);
  }
  // Waits until the loop above has registered the anchors of all rows.
  starts.ReportUnnamed(report);
  ends.ReportUnnamed(report);
  CheckHolders(rows, report);
  CheckAlternatives(rows, report);
  return report.Take();
}

std::vector<std::string> CheckContent() {
  std::vector<std::string> problems;
  for (int room = 1; room <= ItemsData::kRoomCount; ++room) {
    RoomTable table;
    // The table is checked even when reading it reported problems, so one mistake in the text can
    // bring further lines from the checks. The reading problems come first for each room.
    std::vector<std::string> read = ReadRoomTable(room, RoomTableText(room), table);
    std::vector<std::string> checked = CheckRoomTable(room, table);
    problems.insert(problems.end(), read.begin(), read.end());
    problems.insert(problems.end(), checked.begin(), checked.end());
  }
  return problems;
}

// Compares nothing with the room's shape; it only builds the paths the rows lead to and asks
// exists about them.
std::vector<std::string> CheckRoomResources(int room, const RoomTable& table,
                                            const PathExists& exists) {
  Report report(room);
  for (const Row& row : RowsOf(table)) {
    const auto need = [&](const std::string& path, std::string_view what) {
      if (!exists(path)) report.At(row, std::string(what) + " " + path + " not found");
    };
    const ItemData& data = row.data;
    const ItemActionType action = data.ACTION;
    // The hint copy stands at the start anchor of what turns, at the end anchor of the rest.
    const bool rotate = action == ItemActionType::rotate;
    const bool hint = GetsHintCopy(data);
    // moveAndChangeSprite rows need the changed-state template whether or not they get a hint
    // copy.
    const bool changes = hint || action == ItemActionType::moveAndChangeSprite;

    need(ItemTemplatePath(room, row.name), "template");
    // If the changed-state name is the item's own name, the template was already asked for above.
    if (changes && ChangedStateName(row.name) != row.name) {
      need(ItemTemplatePath(room, ChangedStateName(row.name)), "changed-state template");
    }
    for (const std::string& name : AlternativeTemplates(data)) {
      need(ItemTemplatePath(room, name), "alternative template");
    }
    for (const std::string& anchor : StartAnchors(data)) {
      need(AnchorPath(room, anchor), "start anchor");
      // What turns has its hint at the start, so a row with several start anchors needs a hint
      // anchor for each.
      if (rotate) need(HintAnchorPath(room, anchor), "hint anchor");
    }
    if (UsesEndAnchor(action)) {
      need(AnchorPath(room, data.END_POS_ANCHOR), "end anchor");
      if (hint) need(HintAnchorPath(room, data.END_POS_ANCHOR), "hint anchor");
      // Only the plain anchor is needed for an alternative end; the hint anchor is asked for at
      // the row's own end anchor alone.
      for (const std::string& anchor : AlternativeEndAnchors(data)) {
        need(AnchorPath(room, anchor), "alternative end anchor");
      }
    }
  }
  return report.Take();
}

}  // namespace game

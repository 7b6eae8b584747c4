/*
 * Looks up pieces of the game's static state by a dotted name and gives them back as text. A fixed
 * table pairs each name with a small getter, and the lookup runs the getter it finds, so nothing
 * is cached between calls.
 */
#include <functional>
#include <map>
#include <string>

#include "app/scenario.h"
#include "game/audio/sound_manager.h"
#include "game/items/cleaning_tool.h"
#include "game/navigation/menu_manager.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"

namespace app {
namespace {

// Flags become words rather than 1 or 0, so a caller comparing text must expect "true" or "false".
std::string text(bool b) {
  return b ? "true" : "false";
}
std::string text(int i) {
  return std::to_string(i);
}

// Built once, on the first call. The entries hold getters instead of strings because stored
// strings would freeze the state as it was at that moment.
const std::map<std::string, std::function<std::string()>>& values() {
  using game::GameData;
  using game::RoomScene;
  static const std::map<std::string, std::function<std::string()>> table = {
      {"GameData.CurrentLevel", [] { return text(GameData::CurrentLevel); }},
      {"GameData.LastLevel", [] { return text(GameData::LastLevel); }},
      {"GameData.TimeLeft", [] { return text(GameData::TimeLeft); }},
      {"GameData.bOutOfTime", [] { return text(GameData::bOutOfTime); }},
      {"GameData.CompletedTasks", [] { return text(GameData::CompletedTasks); }},
      {"GameData.TotalTasks", [] { return text(GameData::TotalTasks); }},
      {"GameData.HintsLeft", [] { return text(GameData::HintsLeft); }},
      {"GameData.TutorialShown", [] { return text(GameData::TutorialShown); }},
      {"RoomScene.bPause", [] { return text(RoomScene::bPause); }},
      {"RoomScene.bTaskAnim", [] { return text(RoomScene::bTaskAnim()); }},
      {"RoomScene.selectedRoom", [] { return text(RoomScene::selectedRoom); }},
      {"CleaningTool.activeToolNo", [] { return text(game::CleaningTool::activeToolNo); }},
      {"Tutorial.bTutorial", [] { return text(game::Tutorial::bTutorial); }},
      {"Tutorial.TutorialPhase",
       [] { return text(static_cast<int>(game::Tutorial::TutorialPhase)); }},
      {"MenuManager.activeMenu", [] { return game::MenuManager::activeMenu; }},
      {"SoundManager.soundOn", [] { return text(game::SoundManager::soundOn); }},
  };
  return table;
}

}  // namespace

// Names match exactly, case included; an unknown one gives nullopt. That differs from an empty
// string, which is a real value: MenuManager.activeMenu comes back unconverted and is empty while
// no menu is up.
std::optional<std::string> game_value(const std::string& name) {
  const auto& table = values();
  auto it = table.find(name);
  if (it == table.end()) return std::nullopt;
  return it->second();
}

}  // namespace app

// Building the chosen room when the scene starts.
#include <iterator>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/items/cleaning_tool.h"
#include "game/items/particles_controller.h"
#include "game/navigation/menu_manager.h"
#include "game/navigation/menu_scene_common.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"

namespace game {
namespace {

// Vertical placement of the room picture and its hint twin, by room.
constexpr float kRoomPictureY[] = {-50, -20, -30, 58, 0, -30, -40, 58};
// start() checks the room against kRoomCount and then indexes this table with room - 1, so a table
// of another length would either read past its end or leave rows unused.
static_assert(std::size(kRoomPictureY) == ItemsData::kRoomCount, "a picture placement per room");

// What one tool slot is built from: the template to instantiate and the scene object it hangs
// under. Row k - 1 serves slot k.
struct ToolSlot {
  const char* template_path;
  const char* mount;
};
constexpr ToolSlot kToolSlots[] = {{"Prefabs/Tools/Duster", "Tool01Mask"},
                                   {"Prefabs/Tools/Brush", "Tool02Mask"},
                                   {"Prefabs/Tools/Sponge", "Tool03Mask"}};

}  // namespace

// Binds names to members for the scene and for calls made by name. Routines started by a bare
// string, such as "End" or "TimeNoThanks", are listed under that same string, so renaming one
// means changing both places. SetBlockAll takes arguments and is handed to start_routine already
// made, so it has no entry.
void RoomScene::describe(engine::TypeBuilder<RoomScene>& t) {
  t.field("PopUpCrossPromotion", &RoomScene::PopUpCrossPromotion)
      .field("PopUpPause", &RoomScene::PopUpPause)
      .field("PopUpLevelCompleted", &RoomScene::PopUpLevelCompleted)
      .field("PopUpLevelFailed", &RoomScene::PopUpLevelFailed)
      .field("PopUpWatchVideoForTime", &RoomScene::PopUpWatchVideoForTime)
      .field("PopUpVideoNotAvailable", &RoomScene::PopUpVideoNotAvailable)
      .field("PopUpWIN", &RoomScene::PopUpWIN)
      .field("menuManager", &RoomScene::menuManager)
      .field("SoundOn", &RoomScene::SoundOn)
      .field("SoundOff", &RoomScene::SoundOff)
      .field("BtnSoundIcon", &RoomScene::BtnSoundIcon)
      .field("BtnMenuBG", &RoomScene::BtnMenuBG)
      .field("animMoreOptionsMenu", &RoomScene::animMoreOptionsMenu)
      .field("BlockAll", &RoomScene::BlockAll)
      .field("HintBg", &RoomScene::HintBg)
      .field("LevelBg", &RoomScene::LevelBg)
      .field("animTasks", &RoomScene::animTasks)
      .field("txtAllTasks", &RoomScene::txtAllTasks)
      .field("txtCompletedTasks", &RoomScene::txtCompletedTasks)
      .field("txtHintsLeft", &RoomScene::txtHintsLeft)
      .field("imgHintsLeft", &RoomScene::imgHintsLeft)
      .field("imgHintsLeftOff", &RoomScene::imgHintsLeftOff)
      .field("hintsLeft", &RoomScene::hintsLeft)
      .field("btnHintsLeft", &RoomScene::btnHintsLeft)
      .field("psController", &RoomScene::psController)
      .method("TaskCompleted", &RoomScene::TaskCompleted)
      .method("OutOfTime", &RoomScene::OutOfTime)
      .method("btnNextLevelClick", &RoomScene::btnNextLevelClick)
      .method("btnReplayClick", &RoomScene::btnReplayClick)
      .method("btnHomeClick", &RoomScene::btnHomeClick)
      .method("btnWatchVideoTime", &RoomScene::btnWatchVideoTime)
      .method("btnTimeNoThanksClick", &RoomScene::btnTimeNoThanksClick)
      .method("FinishWatchingVideo", &RoomScene::FinishWatchingVideo)
      .method("FinishWatchingVideoError", &RoomScene::FinishWatchingVideoError)
      .method("btnClosePopUpVideoNotAvailable", &RoomScene::btnClosePopUpVideoNotAvailable)
      .method("ShowHint", &RoomScene::ShowHint)
      .method("btnPauseClick", &RoomScene::btnPauseClick)
      .method("btnResumeGameClick", &RoomScene::btnResumeGameClick)
      .method("btnMenuClick", &RoomScene::btnMenuClick)
      .method("btnMoreAppsClick", &RoomScene::btnMoreAppsClick)
      .method("btnCloseMoreAppsClick", &RoomScene::btnCloseMoreAppsClick)
      .method("btnSoundClick", &RoomScene::btnSoundClick)
      .method("ClickSound", &RoomScene::ClickSound)
      .routine("WaitStart", &RoomScene::WaitStart)
      .routine("End", &RoomScene::End)
      .routine("ErrorWatchVideoUnblock", &RoomScene::ErrorWatchVideoUnblock)
      .routine("TimeNoThanks", &RoomScene::TimeNoThanks)
      .routine("DelayErrorMessage", &RoomScene::DelayErrorMessage)
      .routine("CloseHintError", &RoomScene::CloseHintError)
      .routine("DelayPause", &RoomScene::DelayPause)
      .routine("FadeInHint", &RoomScene::FadeInHint)
      .routine("FadeOutHint", &RoomScene::FadeOutHint)
      .routine("AutoHideMoreOptionsMenu", &RoomScene::AutoHideMoreOptionsMenu);
}

void RoomScene::awake() {
  const engine::Engine& e = engine::Engine::current();
  const float aspect = static_cast<float>(e.screen_width()) / static_cast<float>(e.screen_height());
  // The scale is 1 on a 16:9 screen and changes by 0.07 for each unit of aspect. A 4:3 screen
  // gives 1 - 0.07 * 0.444, about 0.969; a 2:1 screen gives about 1.016.
  const float s = 1.0f + (-0.07f) * (1.7777778f - aspect);
  // The picture's parent is scaled rather than the picture, so everything else under that root
  // follows. The hint layer takes the same factor to stay lined up with the room beneath it.
  if (engine::Image* bg = LevelBg.get())
    if (engine::SceneObject* root = bg->object().parent()) root->set_local_scale({s, s, s});
  if (engine::OverlayGroup* hint = HintBg.get()) hint->object().set_local_scale({s, s, s});
}

void RoomScene::ShowSoundIcon() {
  // The qualifier is needed: inside the class the bare name finds this member, which takes no
  // arguments, and not the shared function.
  game::ShowSoundIcon(BtnSoundIcon.get(), SoundOn, SoundOff);
}

// Leaves only the chosen room's content under a root that holds the content of several rooms. For
// room 3 the children "Room3" and "BG" are switched on and the others destroyed.
void RoomScene::PruneToRoom(engine::SceneObject& root, int room) {
  const std::string keep = "Room" + std::to_string(room);
  // Counting down keeps the indexes still to be visited valid if destroying a child takes it out
  // of the list at once.
  for (std::size_t i = root.child_count(); i-- > 0;) {
    engine::SceneObject* child = root.child(i);
    if (child->name() == keep || child->name() == "BG")
      child->set_active(true);
    else
      engine::destroy(child);
  }
}

void RoomScene::start() {
  GameData::SetVideoReady(false);
  ShowSoundIcon();
  // The state is static and outlives the scene, so without this a replay would begin with the last
  // room's bFinished and tool counts. It also sets bPause, which holds the room still from the
  // outset.
  ResetClassState();
  GameData::Init();
  // The tutorial is told either way: it runs if it has not been shown yet or the test switch is
  // on, and is skipped otherwise.
  if (auto* tutorial = object().get_component<Tutorial>()) {
    if (GameData::TutorialShown == 0 || GameData::TestTutorial)
      tutorial->Run();
    else
      tutorial->Skip();
  }
  if (engine::OverlayGroup* hint = HintBg.get()) hint->object().set_active(true);
  GameData::StartTaskCount();
  start_routine("WaitStart");
  RefreshPause();
  GameData::SetNewLevel();
  if (auto* done = txtCompletedTasks.get()) done->text = "0";
  // The number of hints left picks the badge sprite directly: with three sprites, 0 to 2 have a
  // picture, and a count of 3 or more leaves the badge as the scene set it.
  if (auto* badge = imgHintsLeft.get();
      badge && GameData::HintsLeft < static_cast<int>(hintsLeft.size()))
    badge->sprite = hintsLeft[static_cast<std::size_t>(GameData::HintsLeft)];

  const std::string n = std::to_string(selectedRoom);
  const engine::SpriteRef picture = engine::load_sprite("BGCompressed/Room" + n);
  // Kept for the placement step below; it stays null when the hint layer, its "BG" child or that
  // child's image is missing.
  engine::Image* hint_picture = nullptr;
  if (engine::OverlayGroup* hint = HintBg.get()) {
    if (engine::SceneObject* bg = hint->object().find_child("BG")) {
      hint_picture = bg->get_component<engine::Image>();
      if (hint_picture) {
        hint_picture->sprite = picture;
        hint_picture->set_enabled(true);
      }
    }
    PruneToRoom(hint->object(), selectedRoom);
  }
  if (engine::Image* bg = LevelBg.get()) {
    bg->sprite = picture;
    if (engine::SceneObject* root = bg->object().parent()) PruneToRoom(*root, selectedRoom);
  }
  // A room outside the table keeps the placement the scene gave it. Room 4 reads index 3 and is
  // set at y = 58.
  if (selectedRoom >= 1 && selectedRoom <= ItemsData::kRoomCount) {
    const engine::Vec2 at{0, kRoomPictureY[selectedRoom - 1]};
    for (engine::Component* image : {static_cast<engine::Component*>(LevelBg.get()),
                                     static_cast<engine::Component*>(hint_picture)}) {
      // Either picture may be absent, and a null pointer is still null after the cast. Running
      // both through one loop gives the room and its hint twin the same position.
      if (!image) continue;
      if (auto* rect = image->object().get_component<engine::RectTransform>())
        rect->set_anchored_position(at);
    }
  }
  // The placeholders under the anchors go before the tools and items are made, so this sweep
  // cannot take away anything the setup adds.
  for (engine::SceneObject* anchor : engine::Engine::current().find_all_with_tag("ANCHOR"))
    for (const auto& placeholder : anchor->children())
      engine::destroy(placeholder.get());
  CreateTools();
  CreateItems();
}

// Fills the three slots in order. The room decides which tool types go in `tools`, while the
// templates and mounts are the same for every room.
void RoomScene::CreateTools() {
  tools = CleaningTool::ReturnRoomTools(selectedRoom);
  for (int k = 1; k <= 3; ++k) {
    const ToolSlot& slot = kToolSlots[k - 1];
    engine::SceneObject* tool = engine::instantiate(slot.template_path);
    // A missing mount ends the setup with a ContentError naming the path. The scale is set after
    // parenting, so the tool sits at local scale 1 whatever the change of parent did to it.
    tool->set_parent(&Require(slot.mount), true);
    tool->set_local_scale({1, 1, 1});
    // Slots are numbered from 1, as ToolCleaned expects, so the template at index 2 gets ToolNo 3.
    if (auto* script = tool->get_component<CleaningTool>()) script->ToolNo = k;
  }
}

}  // namespace game

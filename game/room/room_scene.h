#pragma once
// The controller of the room scene, on the main camera's object: builds the chosen room, counts
// its tasks, ends it, and runs its hints, pause menu and rewarded-video entry points.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/script.h"
#include "engine/core/signal.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_group.h"
#include "engine/ui/text.h"
#include "game/navigation/scene_back_action.h"
#include "game/room/room_state.h"
#include "game/state/game_data.h"
#include "game/state/item_vocabulary.h"

namespace game {

class MenuManager;
class ParticlesController;

class RoomScene : public engine::Script, public SceneBackAction {
  // Made afresh when a room starts; written only by the room.
  static inline RoomState state_;
  // The tool bench, a test scene with no room, sets up its own (tests/support/state_seams.h).
  friend struct RoomStateSeam;

 public:
  std::string_view BackKeyEntry() const override { return "btnPauseClick"; }

  // Filled by the scene.
  engine::ObjRef PopUpCrossPromotion, PopUpPause, PopUpLevelCompleted, PopUpLevelFailed,
      PopUpWatchVideoForTime, PopUpVideoNotAvailable, PopUpWIN;
  engine::Ref<MenuManager> menuManager;
  engine::SpriteRef SoundOn, SoundOff;
  engine::Ref<engine::Image> BtnSoundIcon, BtnMenuBG;
  engine::Ref<engine::Animator> animMoreOptionsMenu;
  engine::Ref<engine::OverlayGroup> BlockAll, HintBg;
  engine::Ref<engine::Image> LevelBg;
  engine::Ref<engine::Animator> animTasks;
  engine::Ref<engine::Text> txtAllTasks, txtCompletedTasks, txtHintsLeft;
  engine::Ref<engine::Image> imgHintsLeft;
  engine::SpriteRef imgHintsLeftOff;
  std::vector<engine::SpriteRef> hintsLeft;
  engine::Ref<engine::Button> btnHintsLeft;
  engine::Ref<ParticlesController> psController;

  // Set by the code; a new scene load starts them afresh.
  std::vector<engine::Ref<engine::SpriteRenderer>> HintSprites;
  std::array<ToolType, 3> tools{ToolType::none, ToolType::none, ToolType::none};
  int videoBonusHints = 0;
  int videoBonusTime = 0;
  bool bHintActivated = false;
  bool bVideoBonusHintActivated = false;
  std::string menuWatchVideoName;
  // A hint began to show; the tutorial's last step waits for it.
  engine::Signal<RoomScene> hintShown;

  // Class-wide views of the room in play, read-only; they outlive the scene.
  static constinit inline const bool& bPause = state_.bPause;
  static constinit inline const bool& bFinished = state_.bFinished;
  static constinit inline const bool& bMoreOptionsMenu = state_.bMoreOptionsMenu;
  // The room being played: the run's current room, under the room's own name for it.
  static constinit inline const int32_t& selectedRoom = GameData::CurrentLevel;
  // Counted by the room's setup, spent by the cleaning tools through ToolCleaned.
  static constinit inline const std::array<int, 3>& ToolActionsLeft = state_.ToolActionsLeft;

  // A task's effect, a cleaning run or a reward flight is still playing.
  static bool bTaskAnim();

  static void describe(engine::TypeBuilder<RoomScene>& t);

  // The state of a room that has not started, as at program start.
  static void ResetClassState() { state_ = {}; }

  void awake() override;
  void start() override;
  void update() override;

  // Derives `bPause` from what covers the room now; the one place that writes it.
  void RefreshPause();
  // An item's effect for the room's last task has begun: the room holds still from now on.
  static void LastTaskBegun();
  // The tool in slot `toolNo` (1 to 3) has cleaned `spots` of its dirt; returns what it has left.
  static int ToolCleaned(int toolNo, int spots);

  // Setup.
  void CreateTools();
  void CreateItems();
  engine::Routine WaitStart();

  // Task progress and level end.
  void TaskCompleted(engine::Vec3 itemPos);
  engine::Routine End();
  void OutOfTime();
  void btnNextLevelClick();
  void btnReplayClick();
  void btnHomeClick();

  // Time bonus and rewarded videos.
  void btnWatchVideoTime();
  void btnTimeNoThanksClick();
  void FinishWatchingVideo();
  void FinishWatchingVideoError();
  void btnClosePopUpVideoNotAvailable();
  engine::Routine ErrorWatchVideoUnblock();
  engine::Routine TimeNoThanks();
  engine::Routine DelayErrorMessage();
  engine::Routine CloseHintError();
  engine::Routine DelayPause();

  // Hints.
  void ShowHint();
  engine::Routine FadeInHint();
  engine::Routine FadeOutHint();
  void FadeOutHint2();

  // Pause and the in-room menu.
  void btnPauseClick();
  void btnResumeGameClick();
  void btnMenuClick();
  void ShowMoreOptionsMenu(bool open);  // the menu and its button, no sound
  void HideMoreOptionsMenu();
  void btnMoreAppsClick();
  void btnCloseMoreAppsClick();
  void btnSoundClick();
  void ClickSound();
  engine::Routine SetBlockAll(float time, bool blockRays);
  engine::Routine AutoHideMoreOptionsMenu();

 private:
  // A scene object the room's content names; a ContentError naming the path when it is missing.
  static engine::SceneObject& Require(std::string_view path);
  // A popup, an advert or the end of the room is in front of it.
  bool Covered() const;
  void SetHintLayerAlpha(float alpha);
  void ShowPopUp(const engine::ObjRef& popup);
  void ClosePopUp(const engine::ObjRef& popup);
  void BlockInput(bool block);
  void LeaveTo(const char* scene);
  void ShowSoundIcon();
  void BuildHintCopy(const std::string& item_name, const ItemData& data,
                     engine::SceneObject& start_anchor, engine::SceneObject* end_anchor);
  void PruneToRoom(engine::SceneObject& root, int room);

  bool bStartHold = true;  // the room's first seconds
  bool bSettling = false;  // a cover has just gone
  bool bCovered = false;   // as last seen
};

}  // namespace game

#pragma once
// The map's controller, on the main camera's object: one button per room, open up to the last
// unlocked room; leaving for the home screen asks first and locks every room but the first.
#include "engine/core/script.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_group.h"
#include "game/navigation/scene_back_action.h"

namespace game {

class MenuManager;

class MapScene : public engine::Script, public SceneBackAction {
 public:
  std::string_view BackKeyEntry() const override { return "btnBackClick"; }

  // Filled by the scene.
  engine::SpriteRef SoundOn, SoundOff;
  engine::Ref<engine::Image> BtnSoundIcon;
  engine::ObjRef PopUpCrossPromotion, PopUpAreYouSure;
  engine::Ref<MenuManager> menuManager;
  // Taken from "Canvas/BlockAll" at start.
  engine::Ref<engine::OverlayGroup> BlockAll;

  static constexpr float kPlayRoomDelay_s = 0.3f;
  static constexpr float kBackDelay_s = 0.8f;

  static void describe(engine::TypeBuilder<MapScene>& t);

  void start() override;

  void btnPlayClick(int roomNo);
  void btnBackClick();
  void btnBackNo();
  void btnBackYes();
  void btnMoreGamesClick();
  void btnSoundClick();
  void ClickSound();
  engine::Routine PlayRoom();
  engine::Routine Back();

 private:
  void ApplyUnlockRule();
  void Block();
};

}  // namespace game

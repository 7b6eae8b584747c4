#pragma once
// The title screen's controller, on the main camera's object: play, sound, help, more games and
// settings; the back key asks for an interstitial advert here instead of closing the game.
#include "engine/core/script.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/overlay_group.h"
#include "game/navigation/scene_back_action.h"

namespace game {

class MenuManager;

class HomeScene : public engine::Script, public SceneBackAction {
 public:
  std::string_view BackKeyEntry() const override { return "ExitGame"; }

  // Filled by the scene.
  engine::SpriteRef SoundOn, SoundOff;
  engine::Ref<engine::Image> BtnSoundIcon;
  engine::ObjRef PopUpCrossPromotion, PopUpHelp, PopUpSettings, PopUpGrownUps;
  engine::ObjRef PopUpRate, PopUpInterstitial;  // held only; the popup layer opens the rate prompt
  engine::Ref<MenuManager> menuManager;
  // Taken from "Canvas/BlockAll" at start.
  engine::Ref<engine::OverlayGroup> BlockAll;

  static constexpr float kLoadMapDelay_s = 0.3f;

  static void describe(engine::TypeBuilder<HomeScene>& t);

  void start() override;
  void update() override;

  void btnPlayClick();
  void btnSoundClick();
  void btnMoreGamesClick();
  void btnHelpClick();
  void btnCloseHelpClick();
  void btnSettingsClick();
  void btnCloseSettingsClick();
  // From the settings popup: the grown-ups' settings, once the parental gate is passed.
  void btnGrownUpsClick();
  void ClickSound();
  void ExitGame();
  engine::Routine LoadMap();

 private:
  void ShowPopUp(const engine::ObjRef& popup);
  void ClosePopUp(const engine::ObjRef& popup);
};

}  // namespace game

#pragma once
// The popup layer of a scene, on its "Canvas" object: opens and closes popup panels, remembers the
// one opened last, fills the message popup and loads scenes with a logged error.
#include <string>
#include <vector>

#include "engine/core/script.h"

namespace game {

class MenuManager : public engine::Script {
  static inline std::string activeMenu_;
  static inline bool bStartInterstitalShown_ = false;

 public:
  // Name of the popup opened last that is still open; "" when none is. Items refuse input while it
  // is not "". Read-only, as is the next.
  static constinit inline const std::string& activeMenu = activeMenu_;
  // This launch's first home screen has had its rate rule.
  static constinit inline const bool& bStartInterstitalShown = bStartInterstitalShown_;
  // No popup open and no advert shown yet, as at program start.
  static void ResetClassState() {
    activeMenu_.clear();
    bStartInterstitalShown_ = false;
  }

  std::vector<engine::ObjRef> disabledObjects;
  engine::ObjRef ratePopUp;
  engine::ObjRef crossPromotionInterstitial;

  static void describe(engine::TypeBuilder<MenuManager>& t);

  void start() override;

  // Whether any popup of this scene is open, or `menu` is.
  bool AnyOpen() const;
  bool IsOpen(const engine::SceneObject* menu) const;

  void ShowPopUpMenu(engine::SceneObject* menu);
  void ClosePopUpMenu(engine::SceneObject* menu);
  void ClosePopUpMenuEsc(const std::string& menuName);
  void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
  void ShowPopUpMessageTitleText(const std::string& messageTitleText);
  void ShowPopUpMessageCustomMessageText(const std::string& messageText);
  void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText) {
    ShowPopUpMessage(dialogTitleText, dialogMessageText);
  }
  void ShowPopUpDialogTitleText(const std::string& t) { ShowPopUpMessageTitleText(t); }
  void ShowPopUpDialogCustomMessageText(const std::string& t) {
    ShowPopUpMessageCustomMessageText(t);
  }
  void ShowMessage(const std::string& message);
  void LoadScene(const std::string& levelName);
  void LoadSceneAsync(const std::string& levelName);
  void EnableObject(engine::SceneObject* o);
  void DisableObject(engine::SceneObject* o);
  void PlayButtonClicked();

 private:
  void RateRule();
  engine::Routine ShowRateAfterDailyReward();
  engine::Routine ReadAnimationsAhead();
  static bool CanLoad(const std::string& levelName);
  void SetMessageText(const char* path, const std::string& text);
  // Drops popups that closed or went away some other way (an animation event, a scene change).
  void ForgetClosed() const;

  // Popups shown and not closed since, oldest first.
  mutable std::vector<engine::ObjRef> openMenus;
};

}  // namespace game

#pragma once
// A popup panel: drives its open and close animations by triggers, blocks input while they run and
// hides the panel when its close animation ends (the animations call MenuOpened and MenuClosed).
#include "engine/animation/animator.h"
#include "engine/core/script.h"
#include "engine/ui/overlay_group.h"

namespace game {

// The longest a popup's show or hide animation runs. Presses wait for it, and no longer: a child
// who taps a button of a popup just shown must be heard.
inline constexpr float kPopupAnimationS = 0.4f;

class Menu : public engine::Script {
 public:
  engine::Ref<engine::Animator> _animtor;
  engine::Ref<engine::OverlayGroup> BlockAll;
  // The button that closes the popup and goes back to play; none where every button leaves.
  engine::ObjRef closeButton;

  static void describe(engine::TypeBuilder<Menu>& t);

  void awake() override;
  void start() override;
  void OpenMenu();
  void CloseMenu();
  void MenuOpened();
  void MenuClosed();
  void ResetObject();
  void DisableObject(const std::string& name);

 private:
  void TakeBlockAll();
};

}  // namespace game

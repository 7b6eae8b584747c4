#pragma once
// Press feedback through the button's own animator: the bool "bPointerIn" while a press is held,
// the trigger "Highlighted" when the finger slides off.
//
// NOTE: with `changeInteractable` a press makes the button interactable whatever it was, and
// sliding off leaves it not interactable. A button whose interactable state means something (a
// locked room) must keep `changeInteractable` false.
#include "engine/animation/animator.h"
#include "engine/core/script.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/button.h"

namespace game {

class ButtonControll : public engine::Script,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerExitHandler {
 public:
  bool changeInteractable = true;
  bool bPointerIn = false;
  bool bPointerUp = true;  // no press under way: a new one may start
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Button> btn;

  static void describe(engine::TypeBuilder<ButtonControll>& t) {
    t.field("changeInteractable", &ButtonControll::changeInteractable);
  }

  void awake() override;
  void on_pointer_down(const engine::PointerEvent& e) override;
  void on_pointer_up(const engine::PointerEvent& e) override;
  void on_pointer_exit(const engine::PointerEvent& e) override;

 private:
  void SetAnimatorPointerIn(bool in);
};

}  // namespace game

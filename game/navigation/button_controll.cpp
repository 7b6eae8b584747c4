/*
 * Turns pointer events into animator parameters and button state. bPointerUp admits one press at a
 * time: it drops on a press and returns only on release, so sliding off does not open the way for
 * another.
 */
#include "game/navigation/button_controll.h"

#include "engine/core/scene_object.h"

namespace game {

void ButtonControll::awake() {
  anim = object().get_component<engine::Animator>();
  btn = object().get_component<engine::Button>();
}

void ButtonControll::SetAnimatorPointerIn(bool in) {
  if (auto* a = anim.get()) a->set_bool("bPointerIn", in);
}

void ButtonControll::on_pointer_down(const engine::PointerEvent&) {
  engine::Button* b = btn.get();
  // An object without a button still gets the press animation.
  if (!changeInteractable && b && !b->interactable) return;
  if (!bPointerUp) return;
  if (b) b->interactable = true;
  bPointerIn = true;
  bPointerUp = false;
  SetAnimatorPointerIn(true);
}

void ButtonControll::on_pointer_up(const engine::PointerEvent&) {
  bPointerIn = false;
  bPointerUp = true;
  SetAnimatorPointerIn(false);
}

void ButtonControll::on_pointer_exit(const engine::PointerEvent&) {
  // bPointerUp is left alone because the finger is still down.
  bPointerIn = false;
  SetAnimatorPointerIn(false);
  if (changeInteractable) {
    if (engine::Button* b = btn.get()) b->interactable = false;
    if (auto* a = anim.get()) a->set_trigger("Highlighted");
  }
}

}  // namespace game

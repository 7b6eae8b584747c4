/*
 * Plays a popup panel's open and close animations and holds the input blocker up while they run.
 * OpenMenu and CloseMenu set a trigger and raise the blocker; the animation's own call to
 * MenuOpened or MenuClosed lowers it. Input thus comes back only if the animation reaches that
 * call.
 */
#include "game/navigation/menu.h"

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/ui/rect_transform.h"

namespace game {

void Menu::describe(engine::TypeBuilder<Menu>& t) {
  t.field("closeButton", &Menu::closeButton)
      .method("OpenMenu", &Menu::OpenMenu)
      .method("CloseMenu", &Menu::CloseMenu)
      .method("MenuOpened", &Menu::MenuOpened)
      .method("MenuClosed", &Menu::MenuClosed)
      .method("ResetObject", &Menu::ResetObject)
      .method("DisableObject", &Menu::DisableObject);
}

void Menu::awake() {
  _animtor = object().get_component<engine::Animator>();
  // The panel fills its parent exactly.
  if (auto* rect = object().get_component<engine::RectTransform>()) rect->stretch();
}

void Menu::start() {
  if (engine::SceneObject* b = engine::find("Canvas/BlockAll"))
    BlockAll = b->get_component<engine::OverlayGroup>();
}

// MenuManager opens a panel straight after activating it, when start may not have run yet, so each
// method that uses the blocker looks it up here first if it is still missing.
void Menu::TakeBlockAll() {
  if (BlockAll) return;
  if (engine::SceneObject* b = engine::find("BlockAll"))
    BlockAll = b->get_component<engine::OverlayGroup>();
}

void Menu::OpenMenu() {
  TakeBlockAll();
  if (auto* a = _animtor.get()) {
    a->set_trigger("tOpen");
    // Clears a close request not yet acted on, which could otherwise shut the panel right after it
    // opens.
    a->reset_trigger("tClose");
  }
  if (auto* b = BlockAll.get()) b->blocks_input = true;
}

void Menu::CloseMenu() {
  TakeBlockAll();
  if (auto* a = _animtor.get()) {
    a->set_trigger("tClose");
    a->reset_trigger("tOpen");
  }
  if (auto* b = BlockAll.get()) b->blocks_input = true;
}

void Menu::MenuOpened() {
  TakeBlockAll();
  engine::log().write("Menu opened");
  if (auto* b = BlockAll.get()) b->blocks_input = false;
}

void Menu::MenuClosed() {
  TakeBlockAll();
  engine::log().write("Menu closed");
  if (auto* b = BlockAll.get()) b->blocks_input = false;
  // Once inactive, the panel also drops out of MenuManager's list of open popups at its next
  // check.
  object().set_active(false);
}

// Hides the panel at once, without the close animation and without touching the blocker.
void Menu::ResetObject() {
  object().set_active(false);
}

void Menu::DisableObject(const std::string& name) {
  if (engine::SceneObject* o = engine::find(name); o && o->active_self()) o->set_active(false);
}

}  // namespace game

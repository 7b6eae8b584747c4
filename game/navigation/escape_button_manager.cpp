/*
 * Runs the back key from a class-wide stack of text entries, each naming a message to send to a
 * scene object. Loading a scene empties the stack and pushes the entry of the controller on the
 * main camera, and popups then push theirs above it. A press sends the top entry's message, after
 * which further presses are ignored for two seconds.
 */
#include "game/navigation/escape_button_manager.h"

#include <algorithm>

#include "engine/ads/ad_service.h"
#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/input/input.h"
#include "game/navigation/parental_gate.h"
#include "game/navigation/scene_back_action.h"
#include "game/state/whole_run.h"

namespace game {
namespace {

engine::SceneObject* MainCameraObject() {
  return engine::Engine::current().find_with_tag("MainCamera");
}

void Send(engine::SceneObject* to, const std::string& method, const engine::MessageArg& arg = {}) {
  if (to) to->send_required_message(method, arg);
}

}  // namespace

void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName,
                                                 const std::string& functionParam) {
  // "ClosePopUpMenuEsc" with "PopUpHelp" is stored as "ClosePopUpMenuEsc*PopUpHelp"; Remove needs
  // that whole text to find it.
  stack_.push_back(functionParam.empty() ? functionName : functionName + "*" + functionParam);
}

void EscapeButtonManager::PopTop() {
  if (!stack_.empty()) stack_.pop_back();
}

void EscapeButtonManager::Remove(const std::string& entry) {
  // The search runs from the top, and next(it).base() is the forward iterator to the element
  // found: in A, B, A it erases the last A.
  if (const auto it = std::find(stack_.rbegin(), stack_.rend(), entry); it != stack_.rend())
    stack_.erase(std::next(it).base());
}

void EscapeButtonManager::awake() {
  if (GiveWayToEarlier(*this, first)) return;
  engine::Engine::current().dont_destroy_on_load(&object());
}

void EscapeButtonManager::on_scene_loaded(const std::string&) {
  // The stack outlives the scene, so the old scene's entries must go before the new one is pushed.
  stack_.clear();
  bDisableEsc = false;
  stop_routine("DisableEsc");
  if (engine::SceneObject* camera = MainCameraObject())
    if (const auto* screen = camera->get_component<SceneBackAction>())
      AddEscapeButonFunction(std::string(screen->BackKeyEntry()), "");
}

void EscapeButtonManager::update() {
  if (bDisableEsc || !engine::input().back_pressed_this_frame()) return;
  // An advert on screen takes the key, as on a phone: nothing beneath it acts. The grown-ups'
  // check lies above adverts and still closes with it.
  if (engine::ads::service().full_screen_showing() &&
      (stack_.empty() || stack_.back() != ParentalGate::kBackKeyEntry))
    return;
  if (!stack_.empty()) {
    engine::log().write(std::to_string(stack_.size()) + "    " + stack_.back());
    bDisableEsc = true;
    // A copy, because the stack changes before the text is last used.
    const std::string top = stack_.back();
    if (const auto star = top.find('*'); star != std::string::npos) {
      const std::string handler = top.substr(0, star);
      std::string param = top.substr(star + 1);
      param = param.substr(0, param.find('*'));
      engine::log().write(handler);
      // Not popped here: MenuManager::ClosePopUpMenu pops the entry itself, and a second pop would
      // take the one beneath.
      if (handler == "ClosePopUpMenuEsc") {
        Send(engine::find("Canvas"), handler, param);
      } else {
        Send(MainCameraObject(), handler, param);
        PopTop();
      }
    } else if (stack_.size() == 1 && top == "btnPauseClick") {
      Send(MainCameraObject(), top);
    } else {
      // Popped before sending, since the handler may push: the map's btnBackClick opens a popup,
      // whose entry a later pop would remove.
      PopTop();
      Send(MainCameraObject(), top);
    }
  }
  // A rest still running from an earlier press would end this one early.
  stop_routine("DisableEsc");
  start_routine("DisableEsc");
}

engine::Routine EscapeButtonManager::DisableEsc() {
  co_await engine::wait(2.0f);
  bDisableEsc = false;
}

}  // namespace game

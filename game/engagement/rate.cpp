/*
 * Runs the rating prompt around two stored numbers, appStartedNumber and alreadyRated. PromptDue
 * reads them into the class-wide copies and weighs them, and RestartLaunchCount sets the count
 * back. Either answer stores the rated mark, which stops later prompts: NoThanks then closes the
 * popup at once, while RateClicked leaves the closing to the ActivateStars routine.
 */
#include "game/engagement/rate.h"

#include <limits>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/link_button.h"
#include "game/navigation/menu_manager.h"

namespace game {
namespace {
constexpr const char* kPrompt = "PopUpRate";
constexpr const char* kStars = "AnimationHolder/Body/ContentHolder/StarsHolder/";
constexpr int kStarCount = 5;
constexpr int kGoodRating = 4;
constexpr int kLaunchesPerRatePrompt = 6;
}  // namespace

void Rate::describe(engine::TypeBuilder<Rate>& t) {
  t.field("rateUrlAndroid", &Rate::rateUrlAndroid)
      .field("rateUrlIOS", &Rate::rateUrlIOS)
      .method("RateClicked", &Rate::RateClicked)
      .method("NoThanks", &Rate::NoThanks)
      .method("ShowRateMenu", &Rate::ShowRateMenu)
      .method("HideRateMenu", static_cast<void (Rate::*)(const std::string&)>(&Rate::HideRateMenu));
}

void Rate::start() {
  rateURL = rateUrlAndroid;
}

// A rated game returns before the count is read, so appStartedNumber then keeps its earlier value.
// Otherwise a count of 5 gives false and 6 gives true.
bool Rate::PromptDue() {
  auto& store = engine::settings();
  alreadyRated_ = store.get_int("alreadyRated", 0) != 0 ? 1 : 0;
  if (alreadyRated_ != 0) return false;
  appStartedNumber_ = store.get_int_in("appStartedNumber", 0, 0, std::numeric_limits<int>::max());
  engine::log().write("appStartedNumber " + std::to_string(appStartedNumber_));
  return appStartedNumber_ >= kLaunchesPerRatePrompt;
}

void Rate::RestartLaunchCount() {
  appStartedNumber_ = 0;
  auto& store = engine::settings();
  store.set_int("appStartedNumber", 0);
  store.save_soon();
}

void Rate::StoreRated() {
  alreadyRated_ = 1;
  auto& store = engine::settings();
  store.set_int("alreadyRated", 1);
  store.save_soon();
}

// The mark is stored before the routine starts, so it holds even if the stars never finish.
// rateClicked drops a second tap, which would otherwise start a second routine.
void Rate::RateClicked(int number) {
  if (rateClicked) return;
  StoreRated();
  rateClicked = true;
  start_routine("ActivateStars", ActivateStars(number));
}

// Lights stars 1 to number, so 3 enables Star1, Star2 and Star3; a star or image that is not found
// is skipped.
void Rate::LightStars(int number) {
  engine::SceneObject* prompt = engine::find(kPrompt);
  if (!prompt) return;
  for (int n = 1; n <= number; ++n) {
    const std::string path =
        std::string(kStars) + "StarBG" + std::to_string(n) + "/Star" + std::to_string(n);
    if (engine::SceneObject* star = prompt->find_child(path))
      if (auto* img = star->get_component<engine::Image>()) img->set_enabled(true);
  }
}

// Three stars light up, wait 0.5 s and close the popup; four do the same and then follow the link.
// A number outside 1 to 5 skips all of that and leaves the popup open.
engine::Routine Rate::ActivateStars(int number) {
  if (number >= 1 && number <= kStarCount) {
    LightStars(number);
    co_await engine::wait(0.5f);
    HideRateMenu(engine::find(kPrompt));
    // After the prompt has left the back key's stack, so the gate's entry is the top one.
    if (number >= kGoodRating) engine::follow_link(rateURL);
    if (number >= kGoodRating) co_await engine::wait(0.5f);
  }
  co_await engine::next_frame();
  StoreRated();
}

void Rate::NoThanks() {
  StoreRated();
  HideRateMenu(engine::find(kPrompt));
}

void Rate::ShowRateMenu() {
  if (auto* anim = object().get_component<engine::Animator>()) anim->play("Open");
}

void Rate::HideRateMenu(const std::string& menu) {
  HideRateMenu(engine::find(menu));
}

void Rate::HideRateMenu(engine::SceneObject* menu) {
  if (engine::SceneObject* canvas = engine::find("Canvas"))
    if (auto* menus = canvas->get_component<MenuManager>()) menus->ClosePopUpMenu(menu);
}

}  // namespace game

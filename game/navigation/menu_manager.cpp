/*
 * Shows and closes a scene's popups and keeps three records in step: the list of open panels, the
 * class-wide name of the latest one, and, outside the room scene, the back key stack. Panels may
 * also hide themselves, so the list is pruned whenever it is asked about. At scene start it hides
 * the listed objects, runs the rate rule on the launch's first home screen and begins reading
 * popup animations ahead of use.
 */
#include "game/navigation/menu_manager.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/ui/text.h"
#include "game/audio/sound_manager.h"
#include "game/engagement/daily_rewards.h"
#include "game/engagement/rate.h"
#include "game/navigation/escape_button_manager.h"
#include "game/navigation/menu.h"
#include "game/state/global_variables.h"

namespace game {
namespace {
constexpr const char* kMessagePopUp = "PopUps/PopUpMessage";
constexpr const char* kMessageTitle =
    "PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageBody =
    "PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

// Decides whether popups use the back key stack. Showing and closing must both ask this, or pushes
// and pops would no longer balance.
bool InRoom() {
  return engine::Engine::current().scene_name() == "Room";
}

// Gathers the object's own animators, then those of its children, depth first. They are kept as
// references because the caller works through them over many frames, in which one may go away.
void CollectAnimators(const engine::SceneObject& o,
                      std::vector<engine::Ref<engine::Animator>>& out) {
  for (engine::Animator* a : o.get_components<engine::Animator>())
    out.emplace_back(a);
  for (const auto& child : o.children())
    CollectAnimators(*child, out);
}
}  // namespace

void MenuManager::describe(engine::TypeBuilder<MenuManager>& t) {
  t.field("disabledObjects", &MenuManager::disabledObjects)
      .method("ClosePopUpMenuEsc", &MenuManager::ClosePopUpMenuEsc)
      .method("ShowMessage", &MenuManager::ShowMessage)
      .method("LoadScene", &MenuManager::LoadScene)
      .method("LoadSceneAsync", &MenuManager::LoadSceneAsync)
      .method("PlayButtonClicked", &MenuManager::PlayButtonClicked)
      .routine("ReadAnimationsAhead", &MenuManager::ReadAnimationsAhead)
      .routine("ShowRateAfterDailyReward", &MenuManager::ShowRateAfterDailyReward);
}

void MenuManager::start() {
  // The name is class-wide and would survive a scene change; a popup left open in the last scene
  // would keep items refusing input in this one.
  activeMenu_.clear();
  openMenus.clear();
  const bool home = engine::Engine::current().scene_name() == "Home";
  if (home) {
    crossPromotionInterstitial = engine::find("PopUps/PopUpInterstitial");
    ratePopUp = engine::find("PopUps/PopUpRate");
  }
  for (auto& o : disabledObjects)
    if (o) o->set_active(false);
  if (home && !bStartInterstitalShown) RateRule();
  start_routine("ReadAnimationsAhead");
}

engine::Routine MenuManager::ReadAnimationsAhead() {
  // A popup's animators wake when it is first shown, and would read their descriptions in that
  // frame; they are found in the frame after the scene's first and read in the frames after that,
  // one file a frame.
  co_await engine::next_frame();
  std::vector<engine::Ref<engine::Animator>> animators;
  CollectAnimators(object(), animators);
  bool busy = true;  // this frame has had its share
  // A wait comes only after a frame that read something. If read_ahead gives true, false, true for
  // three animators, the first is read in one frame, and the second and third are both handled in
  // the next.
  for (const auto& a : animators) {
    if (busy) co_await engine::next_frame();
    busy = a && a->read_ahead();
  }
}

void MenuManager::RateRule() {
  // Set whether or not the prompt is due, so coming back to the home screen in the same launch
  // does not ask again.
  bStartInterstitalShown_ = true;
  if (Rate::PromptDue()) start_routine("ShowRateAfterDailyReward");
}

// The daily reward panel decides in its own start whether it arrives; the prompt waits until it
// has gone rather than covering it. The launch count starts again only once the prompt shows.
engine::Routine MenuManager::ShowRateAfterDailyReward() {
  // Gives the daily reward panel a frame to run its start; asked sooner, it might not have decided
  // yet. A scene without the panel counts as done.
  co_await engine::next_frame();
  co_await engine::first_of(engine::Look::frame_start, nullptr, [] {
    const auto* daily = engine::Engine::current().find_object_of_type<DailyRewards>();
    return !daily || !daily->PanelShowing();
  });
  Rate::RestartLaunchCount();
  ShowPopUpMenu(ratePopUp.get());
}

// Const so that the queries can prune first, which is why openMenus is mutable. A popup under a
// hidden parent counts as closed too.
void MenuManager::ForgetClosed() const {
  std::erase_if(openMenus, [](const engine::ObjRef& m) { return !m || !m->active_in_hierarchy(); });
}

bool MenuManager::AnyOpen() const {
  ForgetClosed();
  return !openMenus.empty();
}

bool MenuManager::IsOpen(const engine::SceneObject* menu) const {
  ForgetClosed();
  return menu && std::any_of(openMenus.begin(), openMenus.end(),
                             [menu](const engine::ObjRef& m) { return m.get() == menu; });
}

void MenuManager::ShowPopUpMenu(engine::SceneObject* menu) {
  if (!menu) return;
  // Activation comes first: the panel finds its animator in awake, and IsOpen below would drop a
  // panel that is still inactive from the list.
  menu->set_active(true);
  if (auto* m = menu->get_component<Menu>()) m->OpenMenu();
  activeMenu_ = menu->name();
  // A popup shown again while open keeps its one place in the list.
  if (!IsOpen(menu)) openMenus.emplace_back(menu);
  if (auto* sound = SoundManager::Instance()) sound->Play_PopUp(0.05f);
  if (!InRoom()) EscapeButtonManager::AddEscapeButonFunction("ClosePopUpMenuEsc", menu->name());
}

void MenuManager::ClosePopUpMenu(engine::SceneObject* menu) {
  if (!menu) return;
  // This only starts the closing: the panel stays active until its animation calls MenuClosed,
  // though it leaves the list of open popups right away.
  if (auto* m = menu->get_component<Menu>()) m->CloseMenu();
  std::erase_if(openMenus, [menu](const engine::ObjRef& m) { return m.get() == menu; });
  // Pruned before the name is chosen, so that back() is a popup still on screen. Closing help
  // opened over settings makes settings the active menu; closing the last one leaves "".
  ForgetClosed();
  // With popups over popups, the one below is still open and keeps the room's items still.
  if (activeMenu == menu->name()) activeMenu_ = openMenus.empty() ? "" : openMenus.back()->name();
  if (auto* sound = SoundManager::Instance()) sound->Play_PopUp(0.4f);
  // Removes whichever entry is on top. That is this popup's own as long as popups close in the
  // reverse order of opening.
  if (!InRoom()) EscapeButtonManager::PopTop();
}

// Reached from the back key with the name ShowPopUpMenu pushed after the "*". The entry is popped
// in ClosePopUpMenu, just as when a button closes the popup.
void MenuManager::ClosePopUpMenuEsc(const std::string& menuName) {
  if (engine::SceneObject* menu = engine::find(menuName)) ClosePopUpMenu(menu);
}

// The path is relative to this object; a missing object or label leaves the text unset without an
// error.
void MenuManager::SetMessageText(const char* path, const std::string& text) {
  if (engine::SceneObject* o = object().find_child(path))
    if (auto* label = o->get_component<engine::Text>()) label->text = text;
}

void MenuManager::ShowPopUpMessage(const std::string& messageTitleText,
                                   const std::string& messageText) {
  SetMessageText(kMessageTitle, messageTitleText);
  SetMessageText(kMessageBody, messageText);
  ShowPopUpMenu(object().find_child(kMessagePopUp));
}

// Changes the title only and does not show the popup. ShowPopUpMessageCustomMessageText sets the
// body and shows it, keeping whatever title is there, so the title goes first.
void MenuManager::ShowPopUpMessageTitleText(const std::string& messageTitleText) {
  SetMessageText(kMessageTitle, messageTitleText);
}

void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& messageText) {
  SetMessageText(kMessageBody, messageText);
  ShowPopUpMenu(object().find_child(kMessagePopUp));
}

void MenuManager::ShowMessage(const std::string& message) {
  engine::log().write(message);
}

// Whether a scene of that name can be loaded; when not, the reason is logged.
bool MenuManager::CanLoad(const std::string& levelName) {
  if (levelName.empty()) {
    engine::log().write("Can't load scene: Level name to set");
    return false;
  }
  // A scene is a JSON file under "Scenes": for "Map" the resource looked for is "Scenes/Map" with
  // the ending ".json".
  if (!engine::Engine::current().resources().exists("Scenes/" + levelName, {".json"})) {
    engine::log().write("Can't load scene: no scene named " + levelName);
    return false;
  }
  return true;
}

void MenuManager::LoadScene(const std::string& levelName) {
  if (CanLoad(levelName)) engine::load_scene(levelName);
}

// Makes the same check as LoadScene, so a wrong name is logged and the current scene stays.
void MenuManager::LoadSceneAsync(const std::string& levelName) {
  if (CanLoad(levelName)) engine::Engine::current().load_scene_async(levelName);
}

void MenuManager::EnableObject(engine::SceneObject* o) {
  if (o && !o->active_self()) o->set_active(true);
}

void MenuManager::DisableObject(engine::SceneObject* o) {
  if (o && o->active_self()) o->set_active(false);
}

void MenuManager::PlayButtonClicked() {
  GlobalVariables::PlayPressed();
}

}  // namespace game

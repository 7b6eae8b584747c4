/*
 * Shows a sum in a popup and runs a stored callback once the right answer is picked. Ask builds
 * the popup, stores the callback, poses the sum and adds the back key entry; Answer and Dismiss
 * both end in Close, which takes all of that down again. The pointer g_showing ties these
 * together: it admits one check at a time and lets the back key's script find the open one.
 */
#include "game/navigation/parental_gate.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/device.h"
#include "engine/platform/url.h"
#include "engine/ui/link_button.h"
#include "engine/ui/text.h"
#include "game/audio/sound.h"
#include "game/navigation/escape_button_manager.h"

namespace game {
namespace {
constexpr const char* kBody = "AnimationHolder/Body/";
ParentalGate* g_showing = nullptr;

void SetLabel(engine::SceneObject& root, const std::string& path, const std::string& text) {
  if (engine::SceneObject* o = root.find_child(kBody + path))
    if (auto* label = o->get_component<engine::Text>()) label->text = text;
}

void RemoveBackKeyEntry() {
  auto& stack = EscapeButtonManager::EscapeButonFunctionStack;
  // The search runs from the top, so the newest matching entry goes even if others were pushed
  // above it.
  const auto it = std::find(stack.rbegin(), stack.rend(), ParentalGate::kBackKeyEntry);
  // A reverse iterator's base() lies one element further on, hence the std::next: for a match at
  // index 1, it.base() is index 2 and std::next(it).base() is index 1.
  if (it != stack.rend()) stack.erase(std::next(it).base());
}
}  // namespace

void ParentalGate::describe(engine::TypeBuilder<ParentalGate>& t) {
  t.method("Answer", &ParentalGate::Answer).method("Dismiss", &ParentalGate::Dismiss);
}

void ParentalGateBackKey::describe(engine::TypeBuilder<ParentalGateBackKey>& t) {
  t.method("CloseParentalGate", &ParentalGateBackKey::CloseParentalGate);
}

void ParentalGateBackKey::CloseParentalGate() {
  // With no check open this does nothing, so the script can stay on the camera between checks.
  if (ParentalGate* gate = ParentalGate::Showing()) gate->Dismiss();
}

ParentalGate* ParentalGate::Showing() {
  return g_showing;
}

void ParentalGate::Install() {
  // The inner lambda keeps its own copy of the url, because the answer comes after this handler
  // has returned.
  engine::set_link_gate([](const std::string& url) { Ask([url] { engine::open_url(url); }); });
}

void ParentalGate::Ask(std::function<void()> passed) {
  if (g_showing) return;
  engine::SceneObject* root = engine::instantiate(kTemplate);
  auto* gate = root ? root->get_component<ParentalGate>() : nullptr;
  if (!gate) return;
  g_showing = gate;
  gate->passed_ = std::move(passed);
  gate->PoseSum();
  if (engine::SceneObject* camera = engine::Engine::current().find_with_tag("MainCamera"))
    if (!camera->get_component<ParentalGateBackKey>()) camera->add_component<ParentalGateBackKey>();
  EscapeButtonManager::AddEscapeButonFunction(kBackKeyEntry, "");
  Sound(&SoundManager::Play_PopUp, 0.05f);
}

void ParentalGate::on_destroy() {
  // Covers a popup destroyed without Close. The comparison keeps an old popup from clearing the
  // pointer to a newer one.
  if (g_showing == this) g_showing = nullptr;
}

// Two one-digit numbers; the wrong answers lie close to the right one, so only the sum tells.
void ParentalGate::PoseSum() {
  auto& random = engine::random();
  const int a = random.range(2, 10), b = random.range(2, 10);
  right_ = a + b;
  std::vector<int> near;
  for (int d = -3; d <= 3; ++d)
    if (d != 0) near.push_back(right_ + d);
  std::array<int, kAnswers> answers{};
  for (int& answer : answers) {
    const int pick = random.range(0, static_cast<int>(near.size()));
    answer = near[pick];
    // Removing each pick keeps the answers distinct. Sums run from 4 to 18, so the lowest wrong
    // answer is 1.
    near.erase(near.begin() + pick);
  }
  // The right sum replaces one of the three wrong ones, in a random place.
  answers[random.range(0, kAnswers)] = right_;
  SetLabel(object(), "Question", std::to_string(a) + " + " + std::to_string(b) + " = ?");
  for (int i = 0; i < kAnswers; ++i)
    SetLabel(object(), "Answer" + std::to_string(i + 1) + "/Label", std::to_string(answers[i]));
  answers_ = answers;
}

void ParentalGate::Answer(int choice) {
  if (choice < 0 || choice >= kAnswers) return;
  Sound(&SoundManager::Play_ButtonClick);
  Close(answers_[choice] == right_);
}

void ParentalGate::Dismiss() {
  Sound(&SoundManager::Play_ButtonClick);
  Close(false);
}

void ParentalGate::Close(bool passed) {
  if (g_showing != this) return;
  // Cleared before the callback runs, so a callback that asks again is not dropped; a second tap
  // on this popup stops at the check above.
  g_showing = nullptr;
  RemoveBackKeyEntry();
  engine::destroy(&object());
  Sound(&SoundManager::Play_PopUp, 0.4f);
  if (passed && passed_) passed_();
}

}  // namespace game

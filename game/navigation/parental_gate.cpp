/*
 * Shows a popup that asks for a product of two numbers and runs a stored callback once the typed
 * answer matches. Ask creates the popup, records it in g_showing and either poses a question or,
 * during a rest, shows a countdown that update drives. Press gathers digits, and both it and
 * Dismiss end in Close. The count of wrong answers and the end of the rest are kept at file level,
 * so they outlive each popup.
 */
#include "game/navigation/parental_gate.h"

#include <cmath>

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
constexpr int kDigits = 2;
ParentalGate* g_showing = nullptr;
// Wrong answers in a row, and when the rest after them ends (unscaled time, so a paused room
// does not stretch it).
int g_wrong_in_a_row = 0;
std::int64_t g_rest_until_us = 0;

std::int64_t Now_us() {
  return engine::Engine::current().clock().unscaled_us;
}

void SetLabel(engine::SceneObject& root, const std::string& path, const std::string& text) {
  if (engine::SceneObject* o = root.find_child(kBody + path))
    if (auto* label = o->get_component<engine::Text>()) label->text = text;
}
}  // namespace

void ParentalGate::describe(engine::TypeBuilder<ParentalGate>& t) {
  t.method("Press", &ParentalGate::Press).method("Dismiss", &ParentalGate::Dismiss);
}

void ParentalGateBackKey::describe(engine::TypeBuilder<ParentalGateBackKey>& t) {
  t.method("CloseParentalGate", &ParentalGateBackKey::CloseParentalGate);
}

void ParentalGateBackKey::CloseParentalGate() {
  if (ParentalGate* gate = ParentalGate::Showing()) gate->Dismiss();
}

ParentalGate* ParentalGate::Showing() {
  return g_showing;
}

void ParentalGate::ResetClassState() {
  g_wrong_in_a_row = 0;
  g_rest_until_us = 0;
}

void ParentalGate::Install() {
  // The url is copied into the inner callback because the answer comes later, when the reference
  // passed in may no longer be valid.
  engine::set_link_gate([](const std::string& url) { Ask([url] { engine::open_url(url); }); });
}

void ParentalGate::Ask(std::function<void()> passed) {
  if (g_showing) return;
  engine::SceneObject* root = engine::instantiate(kTemplate);
  auto* gate = root ? root->get_component<ParentalGate>() : nullptr;
  // Without the template or its script the request ends here: g_showing stays null, so a later Ask
  // can try again.
  if (!gate) return;
  g_showing = gate;
  gate->passed_ = std::move(passed);
  if (Now_us() < g_rest_until_us)
    gate->ShowRest();
  else
    gate->PoseQuestion();
  // Close leaves this script on the camera, so it is added only when absent; with no check up, its
  // method finds Showing() null and does nothing.
  if (engine::SceneObject* camera = engine::Engine::current().find_with_tag("MainCamera"))
    if (!camera->get_component<ParentalGateBackKey>()) camera->add_component<ParentalGateBackKey>();
  // The entry's text must equal the method name that ParentalGateBackKey::describe registers.
  EscapeButtonManager::AddEscapeButonFunction(kBackKeyEntry, "");
  Sound(&SoundManager::Play_PopUp, 0.05f);
}

// Close clears g_showing before it destroys the object, so this serves a popup that goes some
// other way; a stale pointer would make Ask drop every later request. The comparison spares a
// newer check's pointer.
void ParentalGate::on_destroy() {
  if (g_showing == this) g_showing = nullptr;
}

void ParentalGate::PoseQuestion() {
  resting_ = false;
  auto& random = engine::random();
  // The upper bound is exclusive, hence the + 1. Products run from 4 × 4 = 16 to 9 × 9 = 81, so
  // kDigits fits them all.
  const int a = random.range_aside(kLowest, kHighest + 1);
  const int b = random.range_aside(kLowest, kHighest + 1);
  right_ = a * b;
  typed_.clear();
  SetLabel(object(), "Question", std::to_string(a) + " \u00d7 " + std::to_string(b) + " =");
  SetLabel(object(), "Rest", "");
  SetKeysShown(true);
  ShowTyped();
}

// While resting the pad and the question are gone and one line counts the seconds down.
void ParentalGate::ShowRest() {
  resting_ = true;
  SetKeysShown(false);
  SetLabel(object(), "Question", "");
  SetLabel(object(), "Typed", "");
  // Run at once so that the countdown line is filled now and not at the next update.
  update();
}

void ParentalGate::update() {
  if (!resting_) return;
  const std::int64_t left_us = g_rest_until_us - Now_us();
  if (left_us <= 0) {
    PoseQuestion();
    return;
  }
  // Rounded up, so 400,000 µs left reads as 1 s and the line never shows 0.
  const int left_s = static_cast<int>(std::ceil(static_cast<double>(left_us) / 1e6));
  SetLabel(object(), "Rest", "Wait " + std::to_string(left_s) + " s");
}

void ParentalGate::SetKeysShown(bool shown) {
  // The inner parentheses matter: they make a std::string first, as two character pointers cannot
  // be added.
  for (int digit = 0; digit <= 9; ++digit)
    if (engine::SceneObject* key = object().find_child(kBody + ("Key" + std::to_string(digit))))
      key->set_active(shown);
}

// Blanks for the digits still to come, so the grown-up sees that two are wanted.
void ParentalGate::ShowTyped() {
  std::string shown = typed_;
  // One typed 7 shows as "7_". Press keeps typed_ within kDigits, so this unsigned subtraction
  // cannot wrap.
  shown.append(static_cast<std::size_t>(kDigits) - typed_.size(), '_');
  SetLabel(object(), "Typed", shown);
}

void ParentalGate::Press(int digit) {
  if (resting_ || digit < 0 || digit > 9 || typed_.size() >= kDigits) return;
  Sound(&SoundManager::Play_ButtonClick);
  typed_.push_back(static_cast<char>('0' + digit));
  ShowTyped();
  if (typed_.size() < kDigits) return;
  // typed_ holds exactly two digits here, so stoi cannot throw; "07" reads as 7 and matches no
  // product.
  const bool right = std::stoi(typed_) == right_;
  g_wrong_in_a_row = right ? 0 : g_wrong_in_a_row + 1;
  if (g_wrong_in_a_row >= kWrongBeforeRest) {
    // Starting the count afresh means that two more wrong answers are needed after the rest. This
    // popup still closes below; the countdown appears at the next Ask made before the rest ends.
    g_wrong_in_a_row = 0;
    g_rest_until_us = Now_us() + static_cast<std::int64_t>(kRest_s * 1e6f);
  }
  Close(right);
}

void ParentalGate::Dismiss() {
  Sound(&SoundManager::Play_ButtonClick);
  Close(false);
}

void ParentalGate::Close(bool passed) {
  if (g_showing != this) return;
  // Cleared before passed_ runs, so that the callback may itself call Ask without being dropped;
  // it also makes a second Close return early.
  g_showing = nullptr;
  EscapeButtonManager::Remove(kBackKeyEntry);
  engine::destroy(&object());
  Sound(&SoundManager::Play_PopUp, 0.4f);
  if (passed && passed_) passed_();
}

}  // namespace game

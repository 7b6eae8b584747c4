/*
 * Decides at start whether today continues the streak of daily rewards, restarts it or has been
 * counted already, by comparing today's date with the time stored under "VremeQuit". A counted day
 * moves LevelReward on, brings in the panel and is stored at once. Collecting then runs the coin
 * count, after which the panel departs, or on the last day sends the panel away directly. Pausing
 * and quitting store the time again, so the gap is measured from the last leave.
 */
#include "game/engagement/daily_rewards.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/animation/animator.h"
#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/store/settings_store.h"
#include "engine/ui/image.h"
#include "game/audio/sound.h"

namespace game {
namespace {

constexpr const char* kPanel = "DailyReward";
constexpr const char* kCounter = "AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";
// The streak's highest day; the day after it is day 1 again.
constexpr int kLastDay = 6;

// Searches depth first, starting with the root itself, and returns the first match or null.
engine::SceneObject* FindByName(engine::SceneObject& root, std::string_view name) {
  if (root.name() == name) return &root;
  for (const auto& c : root.children())
    if (auto* found = FindByName(*c, name)) return found;
  return nullptr;
}

// A null object or one without an animator is passed over, so callers can hand in a lookup's
// result unchecked.
void Play(engine::SceneObject* o, std::string_view state) {
  if (auto* anim = o ? o->get_component<engine::Animator>() : nullptr) anim->play(state);
}

// Reads leading digits only: "12a" gives 12. Text without them, or a number too large for an int,
// gives 0.
int ToInt(std::string_view text) {
  int v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Empty both when no time is stored and when the stored text is not a date. StoreNow treats the
// two alike; start tells them apart and so reads the key itself.
std::optional<engine::DateTime> StoredQuitTime() {
  auto& store = engine::settings();
  if (!store.has_key("VremeQuit")) return std::nullopt;
  return engine::parse_date_time(store.get_string("VremeQuit"));
}

}  // namespace

void DailyRewards::describe(engine::TypeBuilder<DailyRewards>& t) {
  t.method("Collect", &DailyRewards::Collect)
      .method("TakeReward", &DailyRewards::TakeReward)
      .method("TakeSixthReward", &DailyRewards::TakeSixthReward)
      .method("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay)
      .method("SetActiveDay", &DailyRewards::SetActiveDay);
}

// Falls back to the script's own object, so the result is never null.
engine::SceneObject* DailyRewards::Panel() const {
  if (engine::SceneObject* p = engine::find(kPanel)) return p;
  return &object();
}

engine::SceneObject* DailyRewards::Tile(int day) const {
  return FindByName(*Panel(), "Day" + std::to_string(day));
}

// Counts calendar days, not hours: leaving at 23:50 on 31 January and returning at 00:10 on 1
// February is one day, so the streak goes on. Returning on 3 February is three days and starts
// over.
DailyRewards::Return DailyRewards::Judge(const engine::DateTime& today,
                                         const engine::DateTime& left) {
  const long days = engine::day_number(today) - engine::day_number(left);
  if (days == 1) return Return::nextDay;
  // The same day, or a clock set back before the last leave: the day has been counted already.
  if (days <= 0) return Return::nothing;
  return Return::startOver;
}

void DailyRewards::start() {
  engine::SceneObject* panel = Panel();
  if (engine::SceneObject* counter = panel->find_child(kCounter))
    moneyText = counter->get_component<engine::Text>();
  if (auto* text = moneyText.get()) text->text = "0";

  const engine::DateTime now = engine::clock().now();
  enterDay = std::to_string(now.day);
  enterMonth = std::to_string(now.month);
  enterYear = std::to_string(now.year);

  auto& store = engine::settings();
  levelReward_ = store.get_int("LevelReward", 0);
  // A day the table does not have counts as none yet.
  if (LevelReward < 0 || LevelReward > kLastDay) levelReward_ = 0;
  // A first visit shows no panel. The time stored on leaving lets the next day's visit move the
  // streak from 0 to 1.
  if (!store.has_key("VremeQuit")) {
    levelReward_ = 0;
    store.set_int("LevelReward", 0);
    store.save_soon();
    return;
  }

  Return r = Return::startOver;
  const std::string stored = store.get_string("VremeQuit");
  if (auto parsed = engine::parse_date_time(stored)) {
    quitTime = *parsed;
    quitDay = std::to_string(quitTime.day);
    quitMonth = std::to_string(quitTime.month);
    quitYear = std::to_string(quitTime.year);
    engine::DateTime today, left;
    today.day = ToInt(enterDay), today.month = ToInt(enterMonth), today.year = ToInt(enterYear);
    left.day = ToInt(quitDay), left.month = ToInt(quitMonth), left.year = ToInt(quitYear);
    r = Judge(today, left);
  } else {
    // A returning player whose last visit cannot be read gets a fresh streak.
    engine::log().write("VremeQuit is not a date: " + stored);
  }
  if (r == Return::nothing) return;
  // On consecutive days 3 becomes 4, 5 becomes 6, and 6 wraps to 1. A missed day gives 1 whatever
  // the streak was.
  if (r == Return::nextDay)
    levelReward_ = LevelReward <= kLastDay - 1 ? LevelReward + 1 : 1;
  else
    levelReward_ = 1;

  Play(panel, "DailyRewardArrival");
  SetActiveDay(LevelReward);
  Play(Tile(LevelReward), "DailyRewardDay");
  // Not saved separately: the stored time is from an earlier day or unreadable here, so StoreNow
  // goes through and its save covers this value too.
  store.set_int("LevelReward", LevelReward);
  // Today is counted now, collected or not: later visits today show nothing.
  StoreNow();
}

// Every state but "Hidden" counts as showing, the departure included; a panel without an animator
// counts as hidden.
bool DailyRewards::PanelShowing() const {
  const auto* anim = Panel()->get_component<engine::Animator>();
  return anim && anim->current_state() != "Hidden";
}

void DailyRewards::SetActiveDay(int dayNumber) {
  engine::SceneObject* tile = Tile(dayNumber);
  engine::SceneObject* image = tile ? tile->find_child("Image") : nullptr;
  if (auto* img = image ? image->get_component<engine::Image>() : nullptr)
    img->color = {1, 1, 1, 1};
}

void DailyRewards::Collect() {
  if (LevelReward <= kLastDay - 1) {
    TakeReward();
    return;
  }
  // The sixth day has no coins to count: collecting it ends the panel at once.
  TakeSixthReward();
  HideAfterSixtDay();
}

void DailyRewards::TakeReward() {
  // A second press during the count stops here; otherwise it would start the count again.
  if (rewardCompleted) return;
  // The day is used directly as the index into DailyRewardAmount, so only 0 to 5 may pass.
  if (LevelReward >= 0 && LevelReward < kLastDay)
    start_routine("moneyCounter", moneyCounter(DailyRewardAmount[LevelReward]));
  rewardCompleted = true;
}

// Pays nothing itself, but makes a later TakeReward do nothing.
void DailyRewards::TakeSixthReward() {
  rewardCompleted = true;
}

void DailyRewards::HideAfterSixtDay() {
  Play(Panel(), "DailyRewardDeparting");
}

// For 95 from 0 the step is 9: ten steps reach 90 and an eleventh is capped at 95. For 7 the
// division gives 0, so the step is raised to 1; with 0 the loop would never end.
engine::Routine DailyRewards::moneyCounter(int amount) {
  int current = moneyText ? ToInt(moneyText->text) : 0;
  const int target = current + amount;
  // Ten steps; an amount that ten does not divide still ends on its target instead of passing it.
  const int step = std::max(1, amount / 10);
  Sound(&SoundManager::Play_Coins);  // as long as the count
  while (current < target) {
    current = std::min(target, current + step);
    // The label is fetched again after each wait, as it may have gone meanwhile; the count itself
    // lives in current.
    if (auto* text = moneyText.get()) text->text = std::to_string(current);
    co_await engine::wait(0.07f);
  }
  StoreNow();
  co_await engine::wait(0.2f);
  Play(Panel(), "DailyRewardDeparting");
}

void DailyRewards::StoreNow() {
  const engine::DateTime now = engine::clock().now();
  // A clock set back would otherwise count the days between again when it comes forward.
  if (auto stored = StoredQuitTime(); stored && *stored > now) return;
  auto& store = engine::settings();
  store.set_string("VremeQuit", engine::format_date_time(now));
  store.save_soon();
}

void DailyRewards::on_application_pause(bool paused) {
  // A mobile system may end a paused app without a quit event, so the leave is stored here
  // already.
  if (paused) StoreNow();
}

void DailyRewards::on_application_quit() {
  StoreNow();
}

}  // namespace game

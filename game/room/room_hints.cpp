// The hint button: the finished room shown for a moment over the real one.
#include "engine/core/engine.h"
#include "game/audio/sound.h"
#include "game/engagement/ads_manager.h"
#include "game/room/room_scene.h"
#include "game/room/tutorial.h"
#include "game/state/game_data.h"

namespace game {

// Colour is overwritten with white, so a sprite's own tint is lost and only alpha varies. Sprites
// that no longer exist are skipped.
void RoomScene::SetHintLayerAlpha(float alpha) {
  for (auto& r : HintSprites)
    if (r) r->color = {1, 1, 1, alpha};
  if (auto* bg = HintBg.get()) bg->alpha = alpha;
}

void RoomScene::ShowHint() {
  // Once the last task has begun the end is on its way, and a hint would hide it; a covered room
  // is not in play.
  if (GameData::TimeLeft < 3 || Covered()) return;
  Sound(&SoundManager::Play_ButtonClick);
  // A second click while a hint is up matches neither branch, so it spends nothing and offers no
  // video. With none left, a video is offered only while videoBonusHints is below its limit.
  if (GameData::HintsLeft >= 1 && !bHintActivated) {
    if (!Tutorial::bTutorial) GameData::SpendHint();
    hintShown.fire();
    // Read after SpendHint, so number and picture show what remains; in the tutorial nothing was
    // spent.
    const auto index = static_cast<std::size_t>(GameData::HintsLeft);
    if (GameData::HintsLeft == 0) {
      if (auto* b = btnHintsLeft.get())
        if (auto* img = b->object().get_component<engine::Image>(); img && !hintsLeft.empty())
          img->sprite = hintsLeft[0];
      if (auto* badge = imgHintsLeft.get()) badge->object().set_active(false);
    } else {
      if (auto* t = txtHintsLeft.get()) t->text = std::to_string(GameData::HintsLeft);
      if (auto* badge = imgHintsLeft.get(); badge && index < hintsLeft.size())
        badge->sprite = hintsLeft[index];
    }
    stop_routine("FadeInHint");
    stop_routine("FadeOutHint");
    bHintActivated = true;
    start_routine("FadeInHint");
  } else if (GameData::HintsLeft == 0 && !bHintActivated &&
             videoBonusHints < GameData::VideoHints) {
    menuWatchVideoName = "HintsButton";
    AdsManager::AskForRewardedVideo();
  }
}

// Input blocked here is released only at the end of FadeOutHint, so the two routines must run as a
// pair.
engine::Routine RoomScene::FadeInHint() {
  BlockInput(true);
  if (auto* bg = HintBg.get()) bg->object().set_active(true);
  SetHintLayerAlpha(1);
  co_await engine::wait(0.02f);
  start_routine("FadeOutHint");
}

// The hint stays for 2 s, plus 2 s at the tutorial's hintDone step and 3 s for a video bonus, so 7
// s at most. Input returns about half a second after the layer turns transparent, and only then
// can another hint start.
engine::Routine RoomScene::FadeOutHint() {
  co_await engine::wait(2.0f);
  if (Tutorial::TutorialPhase == TutorialStep::hintDone) co_await engine::wait(2.0f);
  if (bVideoBonusHintActivated) {
    co_await engine::wait(3.0f);
    bVideoBonusHintActivated = false;
  }
  SetHintLayerAlpha(0);
  co_await engine::wait(0.02f);
  co_await engine::wait(0.5f);
  if (auto* bg = HintBg.get()) bg->object().set_active(false);
  bHintActivated = false;
  BlockInput(false);
  Tutorial::HintGone();
}

// Hides the layer at once, without touching the input block or bHintActivated; CreateItems uses it
// on freshly built copies.
void RoomScene::FadeOutHint2() {
  SetHintLayerAlpha(0);
  if (auto* bg = HintBg.get()) bg->object().set_active(false);
}

}  // namespace game

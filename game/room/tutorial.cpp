#include "game/room/tutorial.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/state/game_data.h"

namespace game {
namespace {
constexpr float kShowAgainAfter = 5.0f;  // seconds without the player trying
constexpr float kDemoLength = 1.1f;
}  // namespace

bool Tutorial::Guiding() {
  return bTutorial && GameData::TutorialShown == 0;
}

void Tutorial::describe(engine::TypeBuilder<Tutorial>& t) {
  t.field("animPointer", &Tutorial::animPointer)
      .field("btnHints", &Tutorial::btnHints)
      .field("F1Start", &Tutorial::F1Start)
      .field("F1End", &Tutorial::F1End)
      .field("F2Start", &Tutorial::F2Start)
      .field("F3Start", &Tutorial::F3Start)
      .field("F3End", &Tutorial::F3End)
      .field("F4Start", &Tutorial::F4Start)
      .method("DestroyTut", &Tutorial::DestroyTut)
      .routine("TutorialProgress", &Tutorial::TutorialProgress);
}

namespace {
// The tutorial's places are room 1's; an object on its way out belongs to another room.
bool Usable(const engine::ObjRef& o, bool needs_child) {
  if (!o) return false;
  for (const engine::SceneObject* at = o.get(); at; at = at->parent())
    if (at->destroy_pending()) return false;
  return !needs_child || o->child_count() > 0;
}
}  // namespace

bool Tutorial::CanRunHere() const {
  return Usable(F1Start, true) && Usable(F1End, false) && Usable(F2Start, true) &&
         Usable(F3Start, true) && Usable(F3End, false) && Usable(F4Start, false);
}

void Tutorial::start() {
  // NOTE: started in a room without the tutorial's places, the tutorial would wait for a tap that
  // can never come and lock the room; it waits for a room where it can run instead.
  if (!CanRunHere()) {
    bTutorial = false;
    DestroyTut();
    return;
  }
  Instance = this;
  if (auto* hand = animPointer.get()) hand->object().set_active(true);
  if (GameData::TutorialShown == 0 || GameData::TestTutorial) {
    if (GameData::TestTutorial) GameData::ReplayTutorial();
    TutorialPhase = TutorialStep::showTool;
    start_routine("TutorialProgress");
  }
  if (auto* b = btnHints.get()) b->interactable = false;
}

void Tutorial::on_destroy() {
  if (Instance == this) Instance = nullptr;
}

void Tutorial::DestroyTut() {
  if (auto* hand = animPointer.get())
    if (engine::SceneObject* overlay = hand->object().parent()) engine::destroy(overlay);
  stop_all_routines();
  set_enabled(false);
}

void Tutorial::PlaceHand(const engine::ObjRef& at, float scale_x) {
  engine::Animator* hand = animPointer.get();
  if (!hand || !at) return;
  hand->object().set_world_position(at->world_position());
  hand->object().set_local_scale({scale_x, 1, 1});
}

void Tutorial::Trigger(const char* set, const char* reset) {
  engine::Animator* hand = animPointer.get();
  if (!hand) return;
  if (reset) hand->reset_trigger(reset);
  if (set) hand->set_trigger(set);
}

engine::Routine Tutorial::TutorialProgress() {
  const TutorialStep phase = TutorialPhase;
  if (phase <= TutorialStep::awaitTool)
    co_await ToolStep();
  else if (phase <= TutorialStep::awaitTap)
    co_await TapStep();
  else if (phase <= TutorialStep::awaitDrag)
    co_await DragStep();
  else if (phase <= TutorialStep::awaitHint)
    co_await HintStep();
}

engine::Routine Tutorial::ToolStep() {
  PlaceHand(F1Start, -1);
  co_await engine::wait(1.0f);
  engine::SceneObject* mount = F1Start ? F1Start->find_child("Tool01Mask") : nullptr;
  engine::SceneObject* tool = mount ? mount->child(0) : nullptr;
  ct1 = tool ? tool->get_component<CleaningTool>() : nullptr;
  Trigger("tStart", nullptr);
  co_await engine::wait(0.5f);
  Trigger("tDrag", "tStart");
  // NOTE: the tool is out of its mount until it has flown back; marked so, it cannot be grabbed
  // mid-flight, where its landing would leave it stuck in the player's drag.
  if (auto* tool_script = ct1.get()) tool_script->MarkOut();
  if (auto* hand = animPointer.get()) {
    hand->object().set_local_scale({1, 1, 1});
    if (tool) {
      tool->set_parent(&hand->object(), true);
      tool->set_local_position({0, 0, 0});
    }
  }
  for (float c = 0; c < kDemoLength;) {
    co_await engine::end_of_frame();
    c += engine::delta_time();
    if (auto* hand = animPointer.get(); hand && F1Start && F1End)
      hand->object().set_world_position(
          engine::lerp(F1Start->world_position(), F1End->world_position(), c));
  }
  Trigger("tRelease", "tDrag");
  co_await engine::wait(0.5f);
  if (auto* tool_script = ct1.get()) tool_script->StartMoveBack();
  TutorialPhase = TutorialStep::awaitTool;
  for (float s = 0;;) {
    co_await engine::end_of_frame();
    if (ct1 && ct1->bDrag) s = 0;
    if (TutorialPhase == TutorialStep::toolDone || s >= kShowAgainAfter) break;
    s += engine::delta_time();
  }
  if (TutorialPhase == TutorialStep::awaitTool) {
    TutorialPhase = TutorialStep::showTool;
  } else if (TutorialPhase == TutorialStep::toolDone) {
    co_await engine::wait(1.5f);
  }
  start_routine("TutorialProgress");
}

engine::Routine Tutorial::TapStep() {
  PlaceHand(F2Start, 1);
  co_await engine::wait(2.0f);
  Trigger("tStart", nullptr);
  TutorialPhase = TutorialStep::awaitTap;
  co_await engine::wait_until([] { return TutorialPhase != TutorialStep::awaitTap; });
  Trigger("tFadeOut", "tStart");
  co_await engine::wait(1.0f);
  Trigger(nullptr, "tFadeOut");
  start_routine("TutorialProgress");
  TutorialPhase = TutorialStep::showDrag;
}

engine::Routine Tutorial::DragStep() {
  PlaceHand(F3Start, 1);
  co_await engine::wait(2.0f);
  Trigger("tStart", nullptr);
  engine::ObjRef item = F3Start ? F3Start->child(0) : nullptr;
  if (item)
    if (auto* r = item->get_component<engine::SpriteRenderer>()) {
      r->sorting_layer = "UI";
      r->sorting_order = -1;
    }
  co_await engine::wait(2.0f);
  Trigger("tDrag", "tStart");
  for (float d = 0; d < kDemoLength;) {
    co_await engine::end_of_frame();
    d += engine::delta_time();
    if (auto* hand = animPointer.get(); hand && F3Start && F3End) {
      hand->object().set_world_position(
          engine::lerp(F3Start->world_position(), F3End->world_position(), d));
      if (item) item->set_world_position(hand->object().world_position());
    }
  }
  Trigger("tRelease", "tDrag");
  const engine::Vec3 p = item ? item->local_position() : engine::Vec3{};
  co_await engine::wait(0.5f);
  for (float d = 0; d < kDemoLength;) {
    co_await engine::end_of_frame();
    d += 2 * engine::delta_time();
    if (item) item->set_local_position(engine::lerp(p, {0, 0, 0}, d));
  }
  Trigger(nullptr, "tRelease");
  co_await engine::wait(0.5f);
  TutorialPhase = TutorialStep::awaitDrag;
  for (float s = 0;;) {
    co_await engine::end_of_frame();
    const Item* script = item ? item->get_component<Item>() : nullptr;
    if (script && script->bDrag) s = 0;
    if (TutorialPhase == TutorialStep::dragDone || s >= kShowAgainAfter) break;
    s += engine::delta_time();
  }
  if (TutorialPhase == TutorialStep::awaitDrag) {
    TutorialPhase = TutorialStep::showDrag;
  } else if (TutorialPhase == TutorialStep::dragDone) {
    co_await engine::wait(1.5f);
  }
  start_routine("TutorialProgress");
}

engine::Routine Tutorial::HintStep() {
  PlaceHand(F4Start, -1);
  co_await engine::wait(2.0f);
  Trigger("tStart", nullptr);
  if (auto* b = btnHints.get()) b->interactable = true;
  TutorialPhase = TutorialStep::awaitHint;
  co_await engine::wait_until([] { return TutorialPhase != TutorialStep::awaitHint; });
  Trigger("tFadeOut", "tStart");
  TutorialPhase = TutorialStep::hintDone;
  co_await engine::wait(1.0f);
  Trigger(nullptr, "tFadeOut");
}

}  // namespace game

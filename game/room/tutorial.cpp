/*
 * Teaches the first gestures by moving an animated hand over the room's own objects and waiting
 * for the player to copy it. start() launches TutorialProgress, which plays the lessons in order
 * as coroutines. The tool and drag lessons share Practise, which repeats their demonstration,
 * while the tap and hint lessons show theirs once and wait. The static phase_ and running_ tell
 * other code which gesture is due, so a lesson must move phase_ in step with what the hand shows.
 * HintGone() closes the run, and only from hintDone.
 */
#include "game/room/tutorial.h"

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"
#include "game/items/cleaning_tool.h"
#include "game/items/item.h"
#include "game/room/room_scene.h"
#include "game/state/game_data.h"

namespace game {
namespace {
constexpr float kShowAgainAfter = 5.0f;  // seconds without the player trying
// The elapsed time doubles as the lerp fraction, so a move takes one second. The loops run on to
// 1.1 so that the fraction has reached 1 before they end.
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
  // The whole parent chain is checked because an object goes when an ancestor is destroyed.
  for (const engine::SceneObject* at = o.get(); at; at = at->parent())
    if (at->destroy_pending()) return false;
  return !needs_child || o->child_count() > 0;
}
}  // namespace

// The tool, tap and drag places need a child because their lessons work on the thing standing
// there. The other places only give the hand a position.
bool Tutorial::CanRunHere() const {
  return Usable(F1Start, true) && Usable(F1End, false) && Usable(F2Start, true) &&
         Usable(F3Start, true) && Usable(F3End, false) && Usable(F4Start, false);
}

void Tutorial::start() {
  // NOTE: started in a room without the tutorial's places, the tutorial would wait for a tap that
  // can never come and lock the room; it waits for a room where it can run instead.
  if (!CanRunHere()) {
    // Skip() clears running_, so Guiding() turns false and the room's items are not held to a
    // gesture.
    Skip();
    return;
  }
  Instance = this;
  if (auto* hand = animPointer.get()) hand->object().set_active(true);
  if (GameData::TutorialShown == 0 || GameData::TestTutorial) {
    if (GameData::TestTutorial) GameData::ReplayTutorial();
    // Set before the routine starts, since TutorialProgress picks its first lesson from the phase.
    phase_ = TutorialStep::showTool;
    start_routine("TutorialProgress");
  }
  // Stays off until HintLesson turns it on, so the button cannot be used during the earlier
  // lessons.
  if (auto* b = btnHints.get()) b->interactable = false;
}

void Tutorial::on_destroy() {
  // The test keeps an older tutorial, destroyed late, from clearing the pointer a newer one has
  // set.
  if (Instance == this) Instance = nullptr;
}

void Tutorial::Run() {
  set_enabled(true);
  running_ = true;
}

void Tutorial::Skip() {
  DestroyTut();
  running_ = false;
}

// Leaves running_ and phase_ as they are; Skip() and HintGone() clear running_ themselves.
void Tutorial::DestroyTut() {
  if (auto* hand = animPointer.get())
    if (engine::SceneObject* overlay = hand->object().parent()) engine::destroy(overlay);
  stop_all_routines();
  set_enabled(false);
}

// A scale_x of -1 mirrors the hand. Without a hand or a place nothing moves.
void Tutorial::PlaceHand(const engine::ObjRef& at, float scale_x) {
  engine::Animator* hand = animPointer.get();
  if (!hand || !at) return;
  hand->object().set_world_position(at->world_position());
  hand->object().set_local_scale({scale_x, 1, 1});
}

// The old trigger is cleared before the new one is set, so it cannot linger and fire later. Either
// name may be null, to only set or only clear.
void Tutorial::Trigger(const char* set, const char* reset) {
  engine::Animator* hand = animPointer.get();
  if (!hand) return;
  if (reset) hand->reset_trigger(reset);
  if (set) hand->set_trigger(set);
}

void Tutorial::HintGone() {
  // A hint that goes during any other step changes nothing, and a second call finds the phase
  // already at over.
  if (TutorialPhase != TutorialStep::hintDone) return;
  running_ = false;
  GameData::TuturialOver();
  phase_ = TutorialStep::over;
}

engine::Routine Tutorial::TutorialProgress() {
  // The lessons in the order a child meets them, each named by the last step it runs through; a
  // run starts with the lesson of the step it finds.
  struct Lesson {
    TutorialStep through;
    engine::Routine (Tutorial::*play)();
  };
  static constexpr Lesson kLessons[] = {
      {TutorialStep::awaitTool, &Tutorial::ToolLesson},
      {TutorialStep::awaitTap, &Tutorial::TapLesson},
      {TutorialStep::awaitDrag, &Tutorial::DragLesson},
      {TutorialStep::awaitHint, &Tutorial::HintLesson},
  };
  // The phase is read afresh before each lesson. Starting at showDrag (6), the tool (2) and tap
  // (4) lessons are passed over and the drag lesson (7) plays; it leaves dragDone (8), which is
  // within the hint lesson's 9.
  for (const Lesson& lesson : kLessons)
    if (TutorialPhase <= lesson.through) co_await (this->*lesson.play)();
}

namespace {
Item* ShownItem(const engine::ObjRef& anchor) {
  engine::SceneObject* item = anchor ? anchor->child(0) : nullptr;
  return item ? item->get_component<Item>() : nullptr;
}
}  // namespace

engine::Routine Tutorial::ToolLesson() {
  return Practise(&Tutorial::ShowTool, &Tutorial::ToolAttempt, TutorialStep::showTool,
                  TutorialStep::awaitTool, TutorialStep::toolDone);
}

// Reads ct1, which ShowTool fills, so it must be called after the demonstration.
Tutorial::Attempt Tutorial::ToolAttempt() {
  return {ct1 ? &ct1->gestureDone : nullptr, [this] { return ct1 && ct1->bDrag; }};
}

// A gesture whose owner goes away has nothing left to show, and counts as made.
engine::Routine Tutorial::Practise(engine::Routine (Tutorial::*show)(),
                                   Attempt (Tutorial::*attempt)(), TutorialStep shown,
                                   TutorialStep awaited, TutorialStep done) {
  for (;;) {
    co_await (this->*show)();
    phase_ = awaited;
    // Asked for anew each round, because the demonstration may have found its object again.
    Attempt a = (this->*attempt)();
    engine::Woken woken;
    co_await engine::first_of(&woken, a.made,
                              engine::idle_for(kShowAgainAfter, std::move(a.trying)));
    // Index 0 is the gesture itself. Otherwise the idle time ran out, and the phase steps back to
    // the demonstration.
    if (woken.index == 0) break;
    phase_ = shown;
  }
  phase_ = done;
  co_await engine::wait(1.5f);
}

engine::Routine Tutorial::TapLesson() {
  PlaceHand(F2Start, 1);
  co_await engine::wait(2.0f);
  Trigger("tStart", nullptr);
  // The phase changes only once the hand has been in place for two seconds, so a tap is not asked
  // for before it is shown.
  phase_ = TutorialStep::awaitTap;
  Item* shown = ShownItem(F2Start);
  co_await engine::first_of(nullptr, shown ? &shown->taskDone : nullptr);
  phase_ = TutorialStep::tapDone;
  Trigger("tFadeOut", "tStart");
  co_await engine::wait(1.0f);
  Trigger(nullptr, "tFadeOut");
  phase_ = TutorialStep::showDrag;
}

engine::Routine Tutorial::DragLesson() {
  return Practise(&Tutorial::ShowDrag, &Tutorial::DragAttempt, TutorialStep::showDrag,
                  TutorialStep::awaitDrag, TutorialStep::dragDone);
}

Tutorial::Attempt Tutorial::DragAttempt() {
  // The lambda keeps its own Ref to the item, since it is called after this function returns and
  // the item may be gone by then.
  const engine::Ref<Item> shown = ShownItem(F3Start);
  return {shown ? &shown->gestureDone : nullptr, [shown] { return shown && shown->bDrag; }};
}

engine::Routine Tutorial::HintLesson() {
  PlaceHand(F4Start, -1);
  co_await engine::wait(2.0f);
  Trigger("tStart", nullptr);
  if (auto* b = btnHints.get()) b->interactable = true;
  phase_ = TutorialStep::awaitHint;
  RoomScene* room = object().get_component<RoomScene>();
  co_await engine::first_of(nullptr, room ? &room->hintShown : nullptr);
  Trigger("tFadeOut", "tStart");
  // HintGone() ends the tutorial only from this step, so it must be set while the hint is still
  // showing.
  phase_ = TutorialStep::hintDone;
  co_await engine::wait(1.0f);
  Trigger(nullptr, "tFadeOut");
}

engine::Routine Tutorial::ShowTool() {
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
    // PlaceHand mirrored the hand; the scale goes back to 1 before the tool becomes its child, or
    // the tool would be mirrored too.
    hand->object().set_local_scale({1, 1, 1});
    if (tool) {
      tool->set_parent(&hand->object(), true);
      tool->set_local_position({0, 0, 0});
    }
  }
  for (float c = 0; c < kDemoLength;) {
    co_await engine::end_of_frame();
    c += engine::delta_time();
    // The objects are looked up again each frame, as they may go away while the routine waits.
    if (auto* hand = animPointer.get(); hand && F1Start && F1End)
      hand->object().set_world_position(
          engine::lerp(F1Start->world_position(), F1End->world_position(), c));
  }
  Trigger("tRelease", "tDrag");
  co_await engine::wait(0.5f);
  if (auto* tool_script = ct1.get()) tool_script->StartMoveBack();
}

engine::Routine Tutorial::ShowDrag() {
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
      // The item follows by position and stays a child of F3Start, so DragAttempt can find it
      // there and local zero remains its home.
      if (item) item->set_world_position(hand->object().world_position());
    }
  }
  Trigger("tRelease", "tDrag");
  const engine::Vec3 p = item ? item->local_position() : engine::Vec3{};
  co_await engine::wait(0.5f);
  for (float d = 0; d < kDemoLength;) {
    co_await engine::end_of_frame();
    // Doubled, so the way back takes about half the time of the way out.
    d += 2 * engine::delta_time();
    if (item) item->set_local_position(engine::lerp(p, {0, 0, 0}, d));
  }
  Trigger(nullptr, "tRelease");
  co_await engine::wait(0.5f);
}

}  // namespace game

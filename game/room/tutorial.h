#pragma once
// The first-room tutorial: a pointing hand shows, step by step, how to clean with the first tool,
// tap a thing to change it, drag a thing to its place and where the hint button is; each step
// repeats until the player does it. It sits, disabled, on the room's main camera object.
#include <cstdint>
#include <functional>

#include "engine/animation/animator.h"
#include "engine/core/script.h"
#include "engine/ui/button.h"

namespace game {

class CleaningTool;

// Where the tutorial is: each step shows a gesture, waits for the player to make it, and is done.
// The numbers are the ones the scenario values print.
enum class TutorialStep : int32_t {
  notStarted = 0,
  showTool = 1,
  awaitTool = 2,
  toolDone = 3,
  awaitTap = 4,
  tapDone = 5,
  showDrag = 6,
  awaitDrag = 7,
  dragDone = 8,
  awaitHint = 9,
  hintDone = 10,
  over = 100,
};

class Tutorial : public engine::Script {
  static inline bool running_ = false;
  static inline TutorialStep phase_ = TutorialStep::notStarted;
  // A test that starts from a step part-way through (tests/support/state_seams.h).
  friend struct TutorialSeam;

 public:
  engine::Ref<engine::Animator> animPointer;
  engine::Ref<engine::Button> btnHints;
  engine::ObjRef F1Start, F1End, F2Start, F3Start, F3End, F4Start;
  engine::Ref<CleaningTool> ct1;

  // Read-only: the tutorial moves them through its steps and the calls below.
  static constinit inline const bool& bTutorial = running_;  // the tutorial is running
  static constinit inline const TutorialStep& TutorialPhase = phase_;
  static inline Tutorial* Instance = nullptr;
  // No tutorial has run, as at program start.
  static void ResetClassState() {
    running_ = false;
    phase_ = TutorialStep::notStarted;
    Instance = nullptr;
  }
  // A run's or a room's start: the tutorial is due or not, and no step has begun.
  static void Arm(bool due) {
    running_ = due;
    phase_ = TutorialStep::notStarted;
  }
  // The room starts with the tutorial: this script runs it.
  void Run();
  // The room starts without it: its hand goes and the script stops.
  void Skip();

  // Running and not yet shown to this player: items and tools then take only the gesture asked for.
  static bool Guiding();

  static void describe(engine::TypeBuilder<Tutorial>& t);

  void start() override;
  void on_destroy() override;
  void DestroyTut();
  // Whether this room holds every place the tutorial shows.
  bool CanRunHere() const;
  engine::Routine TutorialProgress();
  // The tutorial's hint has gone: once the last step is done, the tutorial is over and stored.
  static void HintGone();

 private:
  // Each lesson shows its gesture until the child makes it.
  engine::Routine ToolLesson();
  engine::Routine TapLesson();
  engine::Routine DragLesson();
  engine::Routine HintLesson();
  // The hand's demonstrations, ending where the child is to try.
  engine::Routine ShowTool();
  engine::Routine ShowDrag();
  // What the child's try of a shown gesture is: the signal that it was made, and whether the
  // child is at it now (which holds off showing it again).
  struct Attempt {
    engine::SignalBase* made = nullptr;
    std::function<bool()> trying;
  };
  Attempt ToolAttempt();
  Attempt DragAttempt();
  // Shows a gesture, and again after five seconds without the child trying, until it is made.
  engine::Routine Practise(engine::Routine (Tutorial::*show)(), Attempt (Tutorial::*attempt)(),
                           TutorialStep shown, TutorialStep awaited, TutorialStep done);
  void PlaceHand(const engine::ObjRef& at, float scale_x);
  void Trigger(const char* set, const char* reset);
};

}  // namespace game

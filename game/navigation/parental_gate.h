#pragma once
// The grown-ups' check before anything leaves the game or reaches the grown-ups' settings: a sum
// written in digits with three answers to pick from. A child who cannot read sums passes it one
// time in three per try; a wrong answer, the close button or the back key close it with nothing
// done. It lies above every scene and advert, and it is an entry on the back key's stack.
#include <array>
#include <functional>
#include <string>

#include "engine/core/script.h"

namespace game {

class ParentalGate : public engine::Script {
 public:
  static constexpr const char* kTemplate = "Prefabs/PopUps/PopUpParentalGate";
  static constexpr const char* kBackKeyEntry = "CloseParentalGate";
  static constexpr int kAnswers = 3;

  // Puts the check up; `passed` runs only after the right answer. Asked again while one is open,
  // the new request is dropped.
  static void Ask(std::function<void()> passed);
  // Makes every link the player can tap pass the check before it opens.
  static void Install();
  // The check on screen, or none.
  static ParentalGate* Showing();

  static void describe(engine::TypeBuilder<ParentalGate>& t);
  void on_destroy() override;

  // The answer buttons, 0 .. kAnswers - 1 from the left.
  void Answer(int choice);
  // The close button, and the back key.
  void Dismiss();

 private:
  void PoseSum();
  void Close(bool passed);

  std::function<void()> passed_;
  int right_ = 0;
  std::array<int, kAnswers> answers_{};
};

// On the main camera's object while a check is up, where the back key's message arrives.
class ParentalGateBackKey : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<ParentalGateBackKey>& t);
  void CloseParentalGate();
};

}  // namespace game

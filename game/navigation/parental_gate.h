#pragma once
// The grown-ups' check before anything leaves the game or reaches the grown-ups' settings: a
// product of two numbers from 4 to 9, typed on a number pad. The answer always has two digits, so
// random tapping passes one time in a hundred and counting on fingers does not reach it. A wrong
// answer, the close button or the back key close it with nothing done; after two wrong answers in
// a row it rests for 30 s, showing only how long is left. Each showing asks a new question. It
// lies above every scene and advert, and it is an entry on the back key's stack.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/script.h"

namespace game {

class ParentalGate : public engine::Script {
 public:
  static constexpr const char* kTemplate = "Prefabs/PopUps/PopUpParentalGate";
  static constexpr const char* kBackKeyEntry = "CloseParentalGate";
  static constexpr int kLowest = 4, kHighest = 9;
  static constexpr int kWrongBeforeRest = 2;
  static constexpr float kRest_s = 30.0f;

  // Puts the check up; `passed` runs only after the right answer. Asked again while one is open,
  // the new request is dropped.
  static void Ask(std::function<void()> passed);
  // Makes every link the player can tap pass the check before it opens.
  static void Install();
  // The check on screen, or none.
  static ParentalGate* Showing();
  // Back to a fresh run: no wrong answers, no rest; for tests.
  static void ResetClassState();

  static void describe(engine::TypeBuilder<ParentalGate>& t);
  void update() override;
  void on_destroy() override;

  // A key of the number pad, 0 to 9; the second digit answers.
  void Press(int digit);
  // The close button, and the back key.
  void Dismiss();

 private:
  void PoseQuestion();
  void ShowRest();
  void ShowTyped();
  void SetKeysShown(bool shown);
  void Close(bool passed);

  std::function<void()> passed_;
  int right_ = 0;
  std::string typed_;
  bool resting_ = false;
};

// On the main camera's object while a check is up, where the back key's message arrives.
class ParentalGateBackKey : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<ParentalGateBackKey>& t);
  void CloseParentalGate();
};

}  // namespace game

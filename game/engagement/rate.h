#pragma once
// The rate-the-game prompt's class-wide state (the prompt itself is a popup of the home screen).
namespace game {

class Rate {
 public:
  static inline int alreadyRated = 0;
  static inline int appStartedNumber = 0;
};

}  // namespace game

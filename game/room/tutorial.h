#pragma once
// The first-room tutorial. For now only its class-wide state, which the game state and the items
// already read and write; the tutorial script itself builds on this class.
#include <cstdint>

namespace game {

class Tutorial {
 public:
  static inline bool bTutorial = false;     // the tutorial is running
  static inline int32_t TutorialPhase = 0;  // 0 = not started, 100 = over
  static inline Tutorial* Instance = nullptr;
};

}  // namespace game

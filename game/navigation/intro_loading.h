#pragma once
// The first scene's script: it holds the objects that live for the whole run and moves on to the
// splash screen on its first frame (or straight into a room when the player asked for one).
#include "engine/core/script.h"

namespace game {

class IntroLoading : public engine::Script {
  // A room to open at once instead of the splash screen; 0: none.
  static inline int startRoom = 0;

 public:
  // The command line's --room: the first scene opens `room` instead of the splash screen.
  static void StartInRoom(int room) { startRoom = room; }
  static void ResetClassState() { startRoom = 0; }

  static void describe(engine::TypeBuilder<IntroLoading>& t) {
    t.method("LoadSpashScreen", &IntroLoading::LoadSpashScreen);
  }

  void start() override;
  void LoadSpashScreen();
};

}  // namespace game

#pragma once
// Process-wide values of the holder that the first scene creates and that lives for the whole run.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "game/state/whole_run.h"

namespace game {

class GlobalVariables : public engine::Script {
 public:
  static inline std::string applicationID;
  static inline bool firstTimeMainScene = false;  // the home scene's play button sets it

  // What the holder records when it wakes.
  static void SetWakeValues() {
    firstTimeMainScene = false;
    applicationID = "com.Quillbrook.Chores";
  }

  // No holder has woken yet, as at program start.
  static void ResetClassState() {
    applicationID.clear();
    firstTimeMainScene = false;
    first = {};
  }

  void awake() override {
    if (GiveWayToEarlier(*this, first)) return;
    SetWakeValues();
    engine::Engine::current().dont_destroy_on_load(&object());
  }

 private:
  static inline engine::Ref<GlobalVariables> first;
};

}  // namespace game

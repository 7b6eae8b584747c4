#pragma once
// Process-wide values of the holder that the first scene creates and that lives for the whole run.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "game/state/whole_run.h"

namespace game {

class GlobalVariables : public engine::Script {
  static inline std::string applicationID_;
  static inline bool firstTimeMainScene_ = false;

 public:
  // Read-only: the holder sets both when it wakes, and the flag as below.
  static constinit inline const std::string& applicationID = applicationID_;
  static constinit inline const bool& firstTimeMainScene = firstTimeMainScene_;

  // What the holder records when it wakes.
  static void SetWakeValues() {
    firstTimeMainScene_ = false;
    applicationID_ = "com.Quillbrook.Chores";
  }
  // The home scene's play button.
  static void PlayPressed() { firstTimeMainScene_ = true; }

  // No holder has woken yet, as at program start.
  static void ResetClassState() {
    applicationID_.clear();
    firstTimeMainScene_ = false;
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

#pragma once
// Process-wide values of the holder that the first scene creates and that lives for the whole run.
#include <string>

namespace game {

class GlobalVariables {
 public:
  static inline std::string applicationID;
  static inline bool firstTimeMainScene = false;  // the home scene's play button sets it

  // What the holder records when it wakes. Keeping its object alive is the holder script's job.
  static void SetWakeValues() {
    firstTimeMainScene = false;
    applicationID = "com.Quillbrook.Chores";
  }
};

}  // namespace game

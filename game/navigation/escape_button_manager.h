#pragma once
// The back key: one class-wide stack of entries ("btnPauseClick", or a handler, "*" and one text
// parameter). Scenes and popups push entries; the back key runs the top one.
#include <string>
#include <vector>

#include "engine/core/script.h"

namespace game {

class EscapeButtonManager : public engine::Script {
  static inline std::vector<std::string> stack_;

 public:
  // Read-only: entries come and go through the calls below.
  static constinit inline const std::vector<std::string>& EscapeButonFunctionStack = stack_;
  // Nothing on the back key and no manager yet, as at program start.
  static void ResetClassState() {
    stack_.clear();
    first = {};
  }
  bool bDisableEsc = false;

  static void describe(engine::TypeBuilder<EscapeButtonManager>& t) {
    t.routine("DisableEsc", &EscapeButtonManager::DisableEsc);
  }

  static void AddEscapeButonFunction(const std::string& functionName,
                                     const std::string& functionParam);
  // Removes the top entry without running it; nothing when the stack is empty.
  static void PopTop();
  // Removes the topmost `entry`, if the stack holds one.
  static void Remove(const std::string& entry);

  void awake() override;
  void update() override;
  void on_scene_loaded(const std::string& scene) override;
  engine::Routine DisableEsc();

 private:
  static inline engine::Ref<EscapeButtonManager> first;
};

}  // namespace game

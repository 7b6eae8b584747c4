#pragma once
// What the back key does on a screen with nothing open over it, declared by the screen's
// controller on its "Main Camera": the name of one of its own methods.
#include <string_view>

namespace game {

class SceneBackAction {
 public:
  virtual ~SceneBackAction() = default;
  virtual std::string_view BackKeyEntry() const = 0;
};

}  // namespace game

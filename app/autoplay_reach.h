#pragma once
// What the bot's finger can reach: points on the screen that no part of the game's UI (top bar,
// tool tray, popups) or an advert covers, and presses that really land on what they aim at.
#include <optional>
#include <string>

#include "engine/core/engine.h"

namespace app {

// A finger's point on screen (pixels, origin bottom-left), or why there is none.
struct FingerPoint {
  std::optional<engine::Vec2> at;
  std::string why;
};

class Reach {
 public:
  explicit Reach(engine::Engine& engine) : engine_(engine) {}

  // Why a finger cannot touch `screen` ("" when it can): off the screen, or under the part of
  // the UI or the advert that covers it. The tutorial's hand and a tool in use do not count.
  std::string blocked(engine::Vec2 screen) const;
  // Whether a press at `screen` lands on `target` (itself or one of its children).
  bool lands_on(engine::Vec2 screen, const engine::SceneObject& target) const;
  // Whether `p` is on the screen, where a finger can reach.
  bool on_screen(engine::Vec2 p) const;
  // A point where a press lands on `target`: its centre if it can, else a point round it within
  // a fingertip. Room things must also be clear of the UI; the UI's own targets need not be.
  FingerPoint press(const engine::SceneObject& target, bool in_ui) const;
  // A clear finger point that puts what the finger carries within `slack` world units of `goal`
  // (its centre first); the finger is `shift` pixels from what it carries.
  FingerPoint near(engine::Vec3 goal, float slack, engine::Vec2 shift) const;

 private:
  engine::Engine& engine_;
};

}  // namespace app

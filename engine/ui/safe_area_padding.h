#pragma once
// Keeps a rectangle that stretches over its parent clear of the screen's safe-area insets
// (safe_area.h), its children keeping their anchored positions, so that buttons anchored to a
// corner stay clear of a notch or a rounded corner.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/input/safe_area.h"

namespace engine {

class SafeAreaPadding : public Component {
 public:
  static void describe(TypeBuilder<SafeAreaPadding>&) {}
  void start() override { fit(); }
  void late_update() override { fit(); }

 private:
  void fit();
  SafeInsets applied_;
  float applied_screen_h_ = 0;
};

}  // namespace engine

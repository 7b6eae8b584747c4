#pragma once
// Clips everything below it to its UI rectangle (axis-aligned). `show_graphic` false hides the
// mask's own image while still clipping.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

class Mask : public Component {
 public:
  bool show_graphic = true;
  static void describe(TypeBuilder<Mask>& t) { t.field("showGraphic", &Mask::show_graphic); }
};

}  // namespace engine

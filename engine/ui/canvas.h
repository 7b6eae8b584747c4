#pragma once
// The UI canvas: a 1920×1080 reference that scales to the window. It lies in the world, one canvas
// unit being 10/1080 world units, so sprites can hang under UI objects. Its height is always 1080
// units; its width follows the screen's aspect. Graphics below it draw on its sorting layer and
// order (a nested canvas sets its own).
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/render/sorting.h"

namespace engine {

inline constexpr float kCanvasReferenceWidth = 1920;
inline constexpr float kCanvasReferenceHeight = 1080;
inline constexpr float kWorldUnitsPerCanvasUnit = 10.0f / 1080.0f;

class Canvas : public Component {
 public:
  std::string sorting_layer = "UI";
  int sorting_order = 0;
  // A root canvas follows the main camera and the screen; a nested one only sets sorting.
  bool root = true;
  // A root canvas that keeps to the camera's home view instead of its zoomed and panned one:
  // the world a camera moves over, where the others stay on the screen.
  bool follows_view = true;

  static void describe(TypeBuilder<Canvas>& t) {
    t.field_fn("sortingLayer", sorting_layer_field(&Canvas::sorting_layer))
        .field("sortingOrder", &Canvas::sorting_order)
        .field("root", &Canvas::root)
        .field("followsView", &Canvas::follows_view);
  }

  // Places and sizes a root canvas for the current screen (scale, position, rect size).
  void fit_to_screen();
  void awake() override { fit_to_screen(); }
  void late_update() override { fit_to_screen(); }
};

}  // namespace engine

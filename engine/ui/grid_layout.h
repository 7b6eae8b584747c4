#pragma once
// Lays its active children out in a grid of equal cells, row by row from the top left.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"

namespace engine {

class GridLayout : public Component {
 public:
  Vec2 cell_size{200, 200};
  Vec2 spacing{20, 20};
  int columns = 4;

  static void describe(TypeBuilder<GridLayout>& t) {
    t.field("cellSize", &GridLayout::cell_size)
        .field("spacing", &GridLayout::spacing)
        .field("columns", &GridLayout::columns);
  }
  void layout();
  void late_update() override { layout(); }
};

}  // namespace engine

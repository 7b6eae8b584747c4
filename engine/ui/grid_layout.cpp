/*
 * Places the active children in cells on every late update, overwriting whatever position they
 * had.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void GridLayout::layout() {
  SceneObject& o = object();
  const auto* own = o.get_component<RectTransform>();
  const Rect area = own ? own->rect() : Rect{};
  // At least one column, or the division below would be by zero.
  const int cols = std::max(1, columns);
  int i = 0;
  for (const auto& ch : o.children()) {
    // An inactive child takes no cell, so those after it close the gap.
    if (!ch->active_self()) continue;
    const int row = i / cols, col = i % cols;
    ++i;
    Vec2 pivot{0.5f, 0.5f};
    if (auto* rt = ch->get_component<RectTransform>()) {
      // With both anchors on one point, size_delta is the child's whole size.
      rt->anchor_min = rt->anchor_max = {0, 1};
      rt->size_delta = cell_size;
      pivot = rt->pivot;
    }
    // Cells run from the top-left corner of the grid's rectangle.
    const float left = area.x + static_cast<float>(col) * (cell_size.x + spacing.x);
    const float top = area.y + area.h - static_cast<float>(row) * (cell_size.y + spacing.y);
    const Vec3 old = ch->local_position();
    // For 200-unit cells 20 apart in 4 columns, the sixth child is in row 1, column 1: its corner
    // is 220 right and 220 down, and a centred pivot adds 100 to each.
    ch->set_local_position(
        {left + pivot.x * cell_size.x, top - (1 - pivot.y) * cell_size.y, old.z});
  }
}

}  // namespace engine

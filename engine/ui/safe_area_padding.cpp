/*
 * Shrinks a stretched rectangle by the safe-area insets, turned from screen pixels into canvas
 * units, and does so again only when the insets or the screen height change.
 */
#include "engine/ui/safe_area_padding.h"

#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void SafeAreaPadding::fit() {
  const SafeInsets& insets = safe_insets();
  const float screen_h = static_cast<float>(Engine::current().screen_height());
  auto* rt = object().get_component<RectTransform>();
  if (!rt || screen_h <= 0 || (insets == applied_ && screen_h == applied_screen_h_)) return;
  applied_ = insets;
  applied_screen_h_ = screen_h;
  const float units = kCanvasReferenceHeight / screen_h;  // canvas units per screen pixel
  std::vector<std::pair<RectTransform*, Vec2>> kept;
  for (const auto& child : object().children())
    if (auto* c = child->get_component<RectTransform>())
      kept.emplace_back(c, c->anchored_position());
  rt->anchor_min = {0, 0};
  rt->anchor_max = {1, 1};
  // On a screen 1080 pixels high with only a left inset of 100, the width shrinks by 100 and the
  // centre moves right by 50, so with a centred pivot just the left edge moves.
  rt->size_delta = {-(insets.left + insets.right) * units, -(insets.top + insets.bottom) * units};
  rt->set_anchored_position(
      {(insets.left - insets.right) * units / 2, (insets.bottom - insets.top) * units / 2});
  for (auto& [child, at] : kept)
    child->set_anchored_position(at);
}

}  // namespace engine

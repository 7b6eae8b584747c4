#pragma once
// A UI rectangle. The object's local position stays the one source of truth: the anchored position
// is that position seen from the anchor point in the parent's rectangle. Units are canvas units.
#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size, in the object's local space
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class RectTransform : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  // Size beyond the anchors' span (the full size when both anchors are equal).
  Vec2 size_delta{100, 100};

  static void describe(TypeBuilder<RectTransform>& t);

  // The rectangle in the object's local space (pivot at the origin).
  Rect rect() const;
  Vec2 size() const {
    const Rect r = rect();
    return {r.w, r.h};
  }
  void set_size(Vec2 size);  // for equal anchors: the size delta

  Vec2 anchored_position() const;
  void set_anchored_position(Vec2 p);
  // Stretches over the whole parent (anchors 0..1, no size delta).
  void stretch();

  // The parent's rectangle in the parent's local space; the screen's for a root canvas.
  Rect parent_rect() const;

 private:
  Vec2 anchor_reference() const;  // the point the anchored position is measured from
};

}  // namespace engine

/*
 * Turns anchors, pivot and size_delta into a rectangle, and converts between anchored and local
 * positions. Nothing is cached: each rectangle is worked out from the parent's, up the chain, so a
 * parent's size must be right before a child's anchored position is set.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"

namespace engine {

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
  t.field("anchorMin", &RectTransform::anchor_min)
      .field("anchorMax", &RectTransform::anchor_max)
      .field("pivot", &RectTransform::pivot)
      .field("sizeDelta", &RectTransform::size_delta)
      .field_fn("anchoredPosition",
                [](RectTransform& r, const nlohmann::json& j, ReadContext& ctx) {
                  Vec2 p;
                  FieldCodec<Vec2>::read(p, j, ctx);
                  // Measured in the parent's rectangle, which is known once the file is built.
                  ctx.defer([&r, p] { r.set_anchored_position(p); });
                })
      .field_fn("stretch", [](RectTransform& r, const nlohmann::json& j, ReadContext& ctx) {
        bool on = false;
        FieldCodec<bool>::read(on, j, ctx);
        if (!on) return;
        r.anchor_min = {0, 0};
        r.anchor_max = {1, 1};
        r.size_delta = {0, 0};
        // Deferred like anchoredPosition, as it too needs the parent's rectangle.
        ctx.defer([&r] { r.set_anchored_position({0, 0}); });
      });
}

Rect RectTransform::parent_rect() const {
  if (SceneObject* p = object().parent())
    if (auto* rt = p->get_component<RectTransform>()) return rt->rect();
  // Without a parent rectangle the anchors add no size, and size_delta alone counts.
  return {};
}

Rect RectTransform::rect() const {
  const Rect pr = parent_rect();
  // Under a parent 1920 wide, anchors 0 and 1 with a size_delta of -100 give a width of 1820; a
  // pivot of 0.5 then puts the left edge at -910.
  const float w = (anchor_max.x - anchor_min.x) * pr.w + size_delta.x;
  const float h = (anchor_max.y - anchor_min.y) * pr.h + size_delta.y;
  return {-pivot.x * w, -pivot.y * h, w, h};
}

void RectTransform::set_size(Vec2 size) {
  const Rect pr = parent_rect();
  // The inverse of rect(): takes off the share the anchors supply, so that rect() gives back
  // `size` for the parent's present size.
  size_delta = {size.x - (anchor_max.x - anchor_min.x) * pr.w,
                size.y - (anchor_max.y - anchor_min.y) * pr.h};
}

Vec2 RectTransform::anchor_reference() const {
  const Rect pr = parent_rect();
  // The reference point lies between the anchors in proportion to the pivot: anchors 0 and 1 with
  // a pivot of 0.5 give the parent's middle.
  const float ax = anchor_min.x + (anchor_max.x - anchor_min.x) * pivot.x;
  const float ay = anchor_min.y + (anchor_max.y - anchor_min.y) * pivot.y;
  return {pr.x + ax * pr.w, pr.y + ay * pr.h};
}

Vec2 RectTransform::anchored_position() const {
  return object().local_position().xy() - anchor_reference();
}

void RectTransform::set_anchored_position(Vec2 p) {
  const Vec2 at = anchor_reference() + p;
  // Depth is kept; only x and y follow the anchors.
  const Vec3 old = object().local_position();
  object().set_local_position({at.x, at.y, old.z});
}

void RectTransform::stretch() {
  anchor_min = {0, 0};
  anchor_max = {1, 1};
  size_delta = {0, 0};
  set_anchored_position({0, 0});
}

}  // namespace engine

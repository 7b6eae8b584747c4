/*
 * Measures child 0 along the list's axis, works out the length the whole list needs, then places
 * the children from the positive end towards the negative. SetSizeAndChildern starts the routine
 * by its registered name, and the layout itself happens in WaitAndDoWork. Small lambdas swap x and
 * y, so the same arithmetic serves a column and a row.
 */
#include "game/navigation/dynamic_content_size.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

void DynamicContentSize::describe(engine::TypeBuilder<DynamicContentSize>& t) {
  t.field("isVertical", &DynamicContentSize::isVertical)
      .field("itemSpacing", &DynamicContentSize::itemSpacing)
      .method("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern)
      .routine("WaitAndDoWork", &DynamicContentSize::WaitAndDoWork);
}

void DynamicContentSize::SetSizeAndChildern() {
  start_routine("WaitAndDoWork");
}

engine::Routine DynamicContentSize::WaitAndDoWork() {
  co_await engine::end_of_frame();
  auto* rect = object().get_component<engine::RectTransform>();
  const auto& children = object().children();
  // With no children the rectangle keeps its size; front() below needs at least one.
  if (!rect || children.empty()) co_return;

  // The length along the list (y of a column, x of a row) and across it.
  const auto sized = [this](float length, float across) {
    return isVertical ? engine::Vec2{across, length} : engine::Vec2{length, across};
  };
  const auto length_of = [this](engine::Vec2 v) { return isVertical ? v.y : v.x; };
  const auto across_of = [this](engine::Vec2 v) { return isVertical ? v.x : v.y; };

  rect->set_size(sized(1, across_of(rect->size())));
  engine::SceneObject& first = *children.front();
  first.set_local_scale({1, 1, 1});
  const auto* first_rect = first.get_component<engine::RectTransform>();
  itemSize = first_rect ? length_of(first_rect->size()) : 0;

  const float across = across_of(rect->size());
  const float count = static_cast<float>(children.size());
  const float length = (count + 1) * itemSpacing + count * itemSize;
  rect->set_size(sized(length, across));

  // Centres are counted from the rectangle's middle. Three children of 100 with gaps of 10 give a
  // length of 4 * 10 + 3 * 100 = 340, so the first sits at 170 - 10 - 50 = 110 and the next two at
  // 0 and -110.
  float at = length / 2 - itemSpacing - itemSize / 2;
  for (const auto& child : children) {
    child->set_local_scale({1, 1, 1});
    // A child without a RectTransform is not resized but still takes a slot.
    if (auto* r = child->get_component<engine::RectTransform>())
      r->set_size(sized(itemSize, across));
    child->set_local_position(isVertical ? engine::Vec3{0, at, 0} : engine::Vec3{at, 0, 0});
    at -= itemSpacing + itemSize;
  }
}

}  // namespace game

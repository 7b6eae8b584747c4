#include "engine/ui/image.h"

namespace engine {

Rect Image::drawn(Rect box) const {
  if (!sprite || !(preserve_aspect || cover) || sprite->width_px <= 0 || sprite->height_px <= 0)
    return box;
  const float aspect = static_cast<float>(sprite->width_px) / static_cast<float>(sprite->height_px);
  // A rectangle wider than the sprite keeps its height when fitting and its width when covering.
  if ((box.w > box.h * aspect) != cover) {
    const float w = box.h * aspect;
    box.x += (box.w - w) / 2;
    box.w = w;
  } else {
    const float h = box.w / aspect;
    box.y += (box.h - h) / 2;
    box.h = h;
  }
  return box;
}

}  // namespace engine

#pragma once
// A sprite stretched over its UI rectangle; `fill_amount` < 1 draws part of it (horizontal fill
// from the left, as a progress bar does).
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Image : public Graphic {
 public:
  SpriteRef sprite;  // none: a plain rectangle of `color`
  float fill_amount = 1;
  // Keeps the sprite's shape: fitted inside the rectangle, or with `cover` grown to fill it all
  // (what spills over is cut by the screen's edges, as a backdrop wants).
  bool preserve_aspect = false;
  bool cover = false;

  static void describe(TypeBuilder<Image>& t) {
    describe_graphic(t);
    t.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fill_amount)
        .field("preserveAspect", &Image::preserve_aspect)
        .field("cover", &Image::cover);
  }

  // Where the sprite is drawn in the local rectangle `box`.
  Rect drawn(Rect box) const;
};

}  // namespace engine

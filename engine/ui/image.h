#pragma once
// A sprite stretched over its UI rectangle; `fill_amount` < 1 draws part of it (horizontal fill
// from the left, as a progress bar does).
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  SpriteRef sprite;  // none: a plain rectangle of `color`
  float fill_amount = 1;
  bool preserve_aspect = false;

  static void describe(TypeBuilder<Image>& t) {
    describe_graphic(t);
    t.field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fill_amount)
        .field("preserveAspect", &Image::preserve_aspect);
  }
};

}  // namespace engine

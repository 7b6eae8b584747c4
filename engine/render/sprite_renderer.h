#pragma once
// Draws a sprite centred on its object's pivot, in world units (sprite pixels / pixels per unit,
// times the object's world scale).
#include <string>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/render/sorting.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;
  Color color{1, 1, 1, 1};
  std::string sorting_layer = "Default";
  int sorting_order = 0;
  bool flip_x = false;

  static void describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field_fn("sortingLayer", sorting_layer_field(&SpriteRenderer::sorting_layer))
        .field("sortingOrder", &SpriteRenderer::sorting_order)
        .field("flipX", &SpriteRenderer::flip_x);
  }
};

}  // namespace engine

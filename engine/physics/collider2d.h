#pragma once
// 2D colliders in their object's space (scaled and turned with it). They serve pointer hits and the
// circle query; a disabled collider takes part in neither.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vec2 offset{};

  // World-space tests.
  virtual bool contains(Vec2 world) const = 0;
  virtual bool overlaps_circle(Vec2 center, float radius) const = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  static void describe(TypeBuilder<BoxCollider2D>& t) {
    t.field("size", &BoxCollider2D::size)
        .field("offset", static_cast<Vec2 BoxCollider2D::*>(&BoxCollider2D::offset));
  }
  bool contains(Vec2 world) const override;
  bool overlaps_circle(Vec2 center, float radius) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  static void describe(TypeBuilder<CircleCollider2D>& t) {
    t.field("radius", &CircleCollider2D::radius)
        .field("offset", static_cast<Vec2 CircleCollider2D::*>(&CircleCollider2D::offset));
  }
  bool contains(Vec2 world) const override;
  bool overlaps_circle(Vec2 center, float radius) const override;
};

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;  // local space, in order around the shape
  static void describe(TypeBuilder<PolygonCollider2D>& t) {
    t.field("points", &PolygonCollider2D::points)
        .field("offset", static_cast<Vec2 PolygonCollider2D::*>(&PolygonCollider2D::offset));
  }
  bool contains(Vec2 world) const override;
  bool overlaps_circle(Vec2 center, float radius) const override;
};

}  // namespace engine

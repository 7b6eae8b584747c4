/*
 * Tests points and circles against colliders in world space. A call first carries the collider's
 * shape through its object's world matrix, so offset, scale and turn are already in the corners or
 * centre when the geometry runs. Boxes and polygons then share two polygon routines, while circles
 * come down to comparing distances. No world shape is kept between calls, so a moved object needs
 * no refresh.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene_object.h"

namespace engine {
namespace {

float dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}

float distance_to_segment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float len2 = dot(ab, ab);
  // Clamping makes a point past an end measure to that end: with a = (0,0), b = (4,0), p = (6,0)
  // the raw 1.5 becomes 1 and the distance 2. A zero-length segment takes t = 0 instead of
  // dividing by zero.
  const float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return distance(p, a + ab * t);
}

// Even-odd rule; works for either winding and for the sheared boxes a turned parent makes.
template <class Points>
bool polygon_contains(const Points& poly, Vec2 p) {
  const std::size_t n = poly.size();
  if (n < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    // The first test lets through only edges whose ends lie on different sides of p's height, so
    // the division never meets a level edge.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

template <class Points>
bool polygon_overlaps_circle(const Points& poly, Vec2 c, float r) {
  // A small circle deep inside reaches no edge, so the centre is tested before the edges.
  if (polygon_contains(poly, c)) return true;
  const std::size_t n = poly.size();
  if (n == 1) return distance(poly[0], c) <= r;
  for (std::size_t i = 0, j = n - 1; i < n; j = i++)
    if (distance_to_segment(c, poly[j], poly[i]) <= r) return true;
  return false;
}

std::array<Vec2, 4> box_corners(const BoxCollider2D& box) {
  const Affine2 m = box.object().world_matrix();
  const Vec2 h = box.size * 0.5f, o = box.offset;
  return {m.apply({o.x - h.x, o.y - h.y}), m.apply({o.x + h.x, o.y - h.y}),
          m.apply({o.x + h.x, o.y + h.y}), m.apply({o.x - h.x, o.y + h.y})};
}

std::vector<Vec2> world_points(const PolygonCollider2D& poly) {
  const Affine2 m = poly.object().world_matrix();
  std::vector<Vec2> out;
  out.reserve(poly.points.size());
  for (Vec2 p : poly.points)
    out.push_back(m.apply(p + poly.offset));
  return out;
}

struct WorldCircle {
  Vec2 center;
  float radius;
};

WorldCircle world_circle(const CircleCollider2D& c) {
  const Affine2 m = c.object().world_matrix();
  const Vec2 s = m.scale();
  // The circle stays round under uneven scale, sized by the larger axis: radius 0.5 at scale (2,
  // -3) gives 1.5.
  return {m.apply(c.offset), c.radius * std::max(std::abs(s.x), std::abs(s.y))};
}

}  // namespace

bool BoxCollider2D::contains(Vec2 world) const {
  return polygon_contains(box_corners(*this), world);
}

bool BoxCollider2D::overlaps_circle(Vec2 center, float r) const {
  return polygon_overlaps_circle(box_corners(*this), center, r);
}

bool CircleCollider2D::contains(Vec2 world) const {
  const WorldCircle w = world_circle(*this);
  return distance(w.center, world) <= w.radius;
}

bool CircleCollider2D::overlaps_circle(Vec2 center, float r) const {
  const WorldCircle w = world_circle(*this);
  return distance(w.center, center) <= w.radius + r;
}

bool PolygonCollider2D::contains(Vec2 world) const {
  return polygon_contains(world_points(*this), world);
}

bool PolygonCollider2D::overlaps_circle(Vec2 center, float r) const {
  const auto pts = world_points(*this);
  return !pts.empty() && polygon_overlaps_circle(pts, center, r);
}

}  // namespace engine

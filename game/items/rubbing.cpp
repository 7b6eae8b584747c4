#include "game/items/rubbing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/items/item.h"

namespace game {
namespace {
constexpr float kHeadRadius = 0.25f;  // world units: the part of a head that touches
constexpr float kStrokesToClean = 3;
constexpr float kPiece = kHeadRadius / 4;  // fine enough that a fast stroke misses no spot
constexpr float kFarthest = 10;            // world units; no spot is larger

// How far from its centre the head still touches `spot`, going `dir`.
float Reach(const engine::Collider2D& spot, engine::Vec2 centre, engine::Vec2 dir) {
  float d = 0;
  while (d < kFarthest && spot.overlaps_circle(centre + dir * (d + kPiece), kHeadRadius))
    d += kPiece;
  return d;
}

// The way the head runs touching `spot` on one stroke straight across it, across and up.
float StrokeAcross(const engine::Collider2D& spot) {
  const engine::Vec2 c = spot.object().world_position().xy();
  const float across = Reach(spot, c, {1, 0}) + Reach(spot, c, {-1, 0});
  const float up = Reach(spot, c, {0, 1}) + Reach(spot, c, {0, -1});
  return std::max(kPiece, (across + up) / 2);
}
}  // namespace

RubResult RubAlong(engine::Vec2 from, engine::Vec2 to, int mask) {
  RubResult out;
  const float length = engine::distance(from, to);
  if (length <= 0) return out;
  // The spots anywhere near the stroke, then the stroke in small pieces over them.
  const std::vector<engine::Collider2D*> near =
      engine::overlap_circle_all((from + to) * 0.5f, length / 2 + kHeadRadius, mask);
  if (near.empty()) return out;
  const int pieces = std::max(1, static_cast<int>(std::ceil(length / kPiece)));
  const float piece = length / static_cast<float>(pieces);
  std::vector<float> strokes;
  for (const engine::Collider2D* c : near)
    strokes.push_back(StrokeAcross(*c));
  for (int i = 0; i < pieces; ++i) {
    const engine::Vec2 at = from + (to - from) * ((static_cast<float>(i) + 0.5f) / pieces);
    for (std::size_t k = 0; k < near.size(); ++k) {
      engine::Collider2D* c = near[k];
      if (!c->enabled() || !c->overlaps_circle(at, kHeadRadius)) continue;
      Item* spot = c->object().get_component<Item>();
      if (!spot || spot->itemActionType != ItemActionType::clean) continue;
      out.rubbed = true;
      if (spot->RubAway(piece / (kStrokesToClean * strokes[k]))) ++out.finished;
    }
  }
  return out;
}

}  // namespace game

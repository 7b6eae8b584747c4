// The timed effects that finish a task: the turn of a crooked thing, the fades, and the short hold
// after a change.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/sound.h"
#include "game/items/item.h"
#include "game/room/room_scene.h"

namespace game {
namespace {

// How far a turn of `delta_deg` (at most half a circle) has gone at t when the two rotations are
// blended and normalised: a little behind the even pace early on, ahead of it later.
float BlendedTurn(float delta_deg, float t) {
  constexpr float kDegPerRad = 180 / std::numbers::pi_v<float>;
  const float half = delta_deg / kDegPerRad / 2;
  return 2 * kDegPerRad * std::atan2(t * std::sin(half), (1 - t) + t * std::cos(half));
}

}  // namespace

void Item::Rotate() {
  if (bRotated) return;
  bRotated = true;
  start_routine("RotateSprite", RotateSprite(0.05f, 0.2f));
}

engine::Routine Item::RotateSprite(float waitTime, float rotateTime) {
  const auto running = runningEffects.hold();
  bTaskCompleted = true;
  SetGlow();
  FinalTaskPause();
  co_await engine::wait(waitTime);
  const float from = startRotation, to = endRotation;
  float e = 0;
  for (int i = 0; i <= 999 && e <= 1.0f;) {
    ++i;
    e += engine::delta_time() / rotateTime;
    co_await engine::end_of_frame();
    // Turn the short way round, as a rotation between two angles does.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    object().set_world_rotation(e >= 1 ? to : from + BlendedTurn(delta, engine::clamp01(e)));
  }
  ReportTask();
  MakeInert(object());
  ReleaseGlow();
  co_await engine::wait(0.5f);
}

void Item::EraseSprite() {
  for (const auto& name : SplitList(DepnedentItemsList, EmptyPieces::drop)) {
    if (!object().find_child(name)) {
      Sound(&SoundManager::Play_Error);
      return;
    }
  }
  Sound(&SoundManager::Play_ToolClick);
  bTaskCompleted = true;
  SetGlow();
  if (auto* c = object().get_component<engine::Collider2D>()) c->set_enabled(false);
  start_routine("FadeOutSprite", FadeOutSprite(0, 1));
}

void Item::FadeOut_CleaningTool() {
  if (auto* c = object().get_component<engine::Collider2D>()) c->set_enabled(false);
  start_routine("FadeOutSprite", FadeOutSprite(0.3f, 1));
}

bool Item::RubAway(float share) {
  auto* collider = object().get_component<engine::Collider2D>();
  if (bTaskCompleted || share <= 0 || (collider && !collider->enabled())) return false;
  engine::SpriteRenderer* own = Renderer();
  if (rubbed_ == 0 && own) unrubbed_alpha_ = own->color.a;
  rubbed_ += share;
  if (own) own->color.a = unrubbed_alpha_ * std::max(0.0f, 1 - rubbed_);
  if (rubbed_ < 1) return false;
  // Gone: the fade finds nothing left to fade and reports at once.
  if (collider) collider->set_enabled(false);
  start_routine("FadeOutSprite", FadeOutSprite(0, 1));
  return true;
}

engine::Routine Item::FadeOutSprite(float waitTime, float fadeTime) {
  const auto running = runningEffects.hold();
  FinalTaskPause();
  co_await engine::wait(waitTime);
  engine::SpriteRenderer* own = Renderer();
  std::vector<engine::Ref<engine::SpriteRenderer>> children;
  for (const auto& child : object().children())
    if (auto* r = child->get_component<engine::SpriteRenderer>()) children.emplace_back(r);
  const float step = 0.05f / fadeTime;
  while (own && own->color.a > 0) {
    co_await engine::wait(0.05f);
    const engine::Color c{1, 1, 1, own->color.a - step};
    own->color = c;
    for (auto& r : children)
      if (r) r->color = c;
  }
  ReportTask();
  ReleaseGlow();
  co_await engine::wait(0.5f);
  engine::destroy(&object());
}

engine::Routine Item::CiscenjeJeUToku() {
  {
    const auto running = runningEffects.hold();
    co_await engine::wait(0.5f);
  }
  if (auto* r = Renderer(); r && !r->enabled()) engine::destroy(&object());
}

}  // namespace game

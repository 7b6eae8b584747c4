/*
 * Simulates simple sprite particles on the CPU. play() starts an emitter and those below it with a
 * burst; update() then ages and moves the living particles, removes the expired ones and adds new
 * ones at the set rate. Both ways of adding go through emit(), which keeps the list within
 * max_particles.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "engine/core/engine.h"
#include "engine/render/sorting.h"

namespace engine {
namespace {

// Looks only, never rules: a generator of its own keeps the gameplay sequence of engine::random()
// the same whether or not particles fly.
std::mt19937& cosmetic_random() {
  // The fixed seed gives the same sequence on every run.
  static std::mt19937 gen(0x5eed1e5u);
  return gen;
}

float uniform(float lo, float hi) {
  // Equal or reversed bounds give lo and draw nothing from the generator.
  if (hi <= lo) return lo;
  return std::uniform_real_distribution<float>(lo, hi)(cosmetic_random());
}

Color lerp(Color a, Color b, float t) {
  return {engine::lerp(a.r, b.r, t), engine::lerp(a.g, b.g, t), engine::lerp(a.b, b.b, t),
          engine::lerp(a.a, b.a, t)};
}

// Visits descendants at every depth but not the emitters on `o` itself, so callers handle their
// own.
void for_each_emitter_below(SceneObject& o, const std::function<void(ParticleEmitter&)>& f) {
  for (const auto& child : o.children()) {
    for (auto* e : child->get_components<ParticleEmitter>())
      f(*e);
    for_each_emitter_below(*child, f);
  }
}

}  // namespace

void ParticleEmitter::describe(TypeBuilder<ParticleEmitter>& t) {
  t.field("sprite", &ParticleEmitter::sprite)
      .field_fn("sortingLayer", sorting_layer_field(&ParticleEmitter::sorting_layer))
      .field("sortingOrder", &ParticleEmitter::sorting_order)
      .field("rate", &ParticleEmitter::rate)
      .field("burst", &ParticleEmitter::burst)
      .field("lifeMin", &ParticleEmitter::life_min)
      .field("lifeMax", &ParticleEmitter::life_max)
      .field("speedMin", &ParticleEmitter::speed_min)
      .field("speedMax", &ParticleEmitter::speed_max)
      .field("sizeStart", &ParticleEmitter::size_start)
      .field("sizeEnd", &ParticleEmitter::size_end)
      .field("colorStart", &ParticleEmitter::color_start)
      .field("colorEnd", &ParticleEmitter::color_end)
      .field("gravity", &ParticleEmitter::gravity)
      .field("playOnAwake", &ParticleEmitter::play_on_awake)
      .field("maxParticles", &ParticleEmitter::max_particles);
}

void ParticleEmitter::play() {
  play_self();
  for_each_emitter_below(object(), [](ParticleEmitter& e) { e.play_self(); });
}

void ParticleEmitter::stop() {
  // Only emission ends here; particles already in flight live out their time in update().
  playing_ = false;
  for_each_emitter_below(object(), [](ParticleEmitter& e) { e.playing_ = false; });
}

void ParticleEmitter::play_self() {
  playing_ = true;
  // Drops the fraction left from an earlier run. Living particles stay, so playing again adds
  // another burst to them.
  carry_ = 0;
  emit(burst);
}

void ParticleEmitter::emit(int count) {
  const Vec3 origin = object().world_position();
  constexpr float kTwoPi = 6.28318530718f;
  const auto room =
      std::max<std::ptrdiff_t>(0, max_particles - static_cast<std::ptrdiff_t>(particles_.size()));
  // With a limit of 100 and 95 alive, a request for 10 adds 5; the rest are dropped, not
  // postponed. A negative count adds none.
  count = static_cast<int>(std::min<std::ptrdiff_t>(count, room));
  for (int i = 0; i < count; ++i) {
    Particle p;
    const float angle = uniform(0, kTwoPi), speed = uniform(speed_min, speed_max);
    p.position = origin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    // The lower bound keeps the division by life in update() away from zero.
    p.life = std::max(uniform(life_min, life_max), 1e-3f);
    p.size = size_start;
    p.color = color_start;
    p.rotation = uniform(0, 360);
    p.spin = uniform(-90, 90);
    particles_.push_back(p);
  }
}

void ParticleEmitter::awake() {
  // Room for as many as a burst and the rate keep alive at once, so that emitting in play never
  // grows the list (a large allocation can cost a frame the whole allocator's tidying).
  const float alive_at_once = static_cast<float>(burst) + rate * life_max + 1;
  const auto most = static_cast<float>(std::max(0, max_particles));
  if (alive_at_once > 0)  // false for NaN too
    particles_.reserve(static_cast<std::size_t>(std::min(std::ceil(alive_at_once), most)));
  if (play_on_awake) play_self();
}

void ParticleEmitter::update() {
  const float dt = delta_time();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    // This can pass 1 on a particle's last step, but such a particle is erased below in the same
    // update.
    const float t = p.age / p.life;
    p.size = engine::lerp(size_start, size_end, t);
    p.color = lerp(color_start, color_end, t);
  }
  // Expired particles go before emission, so their places are free for new ones.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (playing_ && rate > 0) {
    // The carry holds fractions of a particle between frames: a rate of 30 at 60 frames a second
    // adds 0.5 each time, so one appears every second frame. The cap stops a long frame from
    // building up a huge count.
    carry_ = std::min(carry_ + rate * dt, static_cast<float>(std::max(0, max_particles)));
    const int n = static_cast<int>(carry_);
    carry_ -= static_cast<float>(n);
    emit(n);
  }
}

void ParticleEmitter::on_disable() {
  // A hidden emitter keeps nothing to show when it comes back.
  playing_ = false;
  particles_.clear();
}

}  // namespace engine

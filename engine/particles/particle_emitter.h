#pragma once
// A particle emitter: while playing it emits sprites that move, fade and shrink over their life.
// Play and stop reach its child emitters too; particles already emitted live out their time.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/render/sprite.h"

namespace engine {

struct Particle {
  Vec3 position{};
  Vec3 velocity{};
  float age = 0, life = 1, size = 0.2f, rotation = 0, spin = 0;
  Color color{1, 1, 1, 1};
};

class ParticleEmitter : public Component {
 public:
  SpriteRef sprite;
  std::string sorting_layer = "Default";
  int sorting_order = 0;
  float rate = 40;  // particles per second while playing
  int burst = 0;    // particles emitted at once when play starts
  float life_min = 0.4f, life_max = 0.8f;
  float speed_min = 0.5f, speed_max = 2.0f;
  float size_start = 0.25f, size_end = 0.05f;
  Color color_start{1, 1, 1, 1}, color_end{1, 1, 1, 0};
  float gravity = 0;
  bool play_on_awake = false;
  int max_particles = 1000;  // alive at once; a burst or rate beyond it emits no more

  static void describe(TypeBuilder<ParticleEmitter>& t);

  void play();
  void stop();
  bool is_playing() const { return playing_; }
  std::size_t alive() const { return particles_.size(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void awake() override;
  void update() override;
  void on_disable() override;

 private:
  void play_self();
  void emit(int count);

  bool playing_ = false;
  float carry_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine

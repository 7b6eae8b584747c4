#include "engine/register_types.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"

namespace engine {

void register_engine_types() {
  register_type<Camera>("Camera");

  // Physics, animation, particles and sound.
  register_type<BoxCollider2D>("BoxCollider2D");
  register_type<CircleCollider2D>("CircleCollider2D");
  register_type<PolygonCollider2D>("PolygonCollider2D");
  register_type<Animator>("Animator");
  register_type<ParticleEmitter>("ParticleEmitter");
  register_type<AudioSource>("AudioSource");
}

}  // namespace engine

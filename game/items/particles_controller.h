#pragma once
// The reward flights: a burst of particles from a finished item to the task counter, up to three
// at once. A flight counts as a task animation until a short rest after it lands.
#include "engine/core/running_count.h"
#include "engine/core/script.h"
#include "engine/particles/particle_emitter.h"

namespace game {

class ParticlesController : public engine::Script {
 public:
  engine::Ref<engine::ParticleEmitter> PS1, PS2, PS3;
  bool bPS1Active = false, bPS2Active = false, bPS3Active = false;
  static inline engine::RunningCount runningFlights;

  static void describe(engine::TypeBuilder<ParticlesController>& t) {
    t.field("PS1", &ParticlesController::PS1)
        .field("PS2", &ParticlesController::PS2)
        .field("PS3", &ParticlesController::PS3);
  }

  void start() override;
  void ShootPS(engine::Vec3 startPos, engine::Vec3 endPos);
  engine::Routine MovePS1(engine::Vec3 startPos, engine::Vec3 endPos);
  engine::Routine MovePS2(engine::Vec3 startPos, engine::Vec3 endPos);
  engine::Routine MovePS3(engine::Vec3 startPos, engine::Vec3 endPos);

 private:
  engine::Routine Fly(engine::ParticleEmitter* emitter, bool& active, engine::Vec3 start,
                      engine::Vec3 end);
};

}  // namespace game

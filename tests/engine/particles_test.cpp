// Particle emitters on the frame clock: bursts, rate, child emitters, world-space trails and
// particles outliving a stop.
#include <gtest/gtest.h>

#include "engine/device/device.h"
#include "engine/particles/particle_emitter.h"
#include "support/test_support.h"

namespace {

class ParticlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* root = h.engine().create_object("burst");
    parent = root->add_component<engine::ParticleEmitter>();
    auto* mid = h.engine().create_object("plain", root);  // no emitter of its own
    child = h.engine().create_object("sparks", mid)->add_component<engine::ParticleEmitter>();
    // With no rate, the number alive after play is exactly the burst, and the life range bounds
    // when particles may die.
    for (auto* e : {parent, child}) {
      e->burst = 5;
      e->rate = 0;
      e->life_min = 0.5f, e->life_max = 1.0f;
    }
    h.step();
  }
  engine::Harness h{test_support::options()};
  engine::ParticleEmitter* parent = nullptr;
  engine::ParticleEmitter* child = nullptr;
};

TEST_F(ParticlesTest, PlayAndStopReachChildEmitters) {
  parent->play();
  EXPECT_TRUE(parent->is_playing());
  EXPECT_TRUE(child->is_playing());
  // The burst is out as soon as play returns; no frame has run in between.
  EXPECT_EQ(parent->alive(), 5u);
  EXPECT_EQ(child->alive(), 5u);
  parent->stop();
  EXPECT_FALSE(child->is_playing());

  child->play();  // a child alone leaves its parent be
  EXPECT_FALSE(parent->is_playing());
}

TEST_F(ParticlesTest, ParticlesOutliveAStopAndThenDie) {
  parent->rate = 40;
  parent->play();
  // At 40 a second, half a second adds about 20 to the burst of 5, so about 25 are expected and
  // the check for 20 leaves slack. The shortest life is also 0.5.
  h.advance(0.5f);
  EXPECT_GE(parent->alive(), 20u);  // the burst and about 20 from the rate, none old enough to die
  parent->stop();
  const auto alive = parent->alive();
  h.step();
  EXPECT_GT(parent->alive(), 0u);
  EXPECT_LE(parent->alive(), alive) << "a stopped emitter emits no more";
  // Just over the longest life of 1.0, so even the youngest particle is gone.
  h.advance(1.01f);
  EXPECT_EQ(parent->alive(), 0u);
}

// The cap of 1000 holds on both paths: for a burst of 5000 inside play, and for a rate that asks
// for far more than that on each frame.
TEST_F(ParticlesTest, AnEmitterNeverHoldsMoreThanItsMaximum) {
  parent->burst = 5000;
  parent->rate = 1e9f;
  parent->play();
  EXPECT_EQ(parent->alive(), 1000u);
  h.advance(0.5f);
  EXPECT_EQ(parent->alive(), 1000u);
}

TEST_F(ParticlesTest, ParticlesStayInTheWorldAsTheEmitterMoves) {
  // Without speed a particle keeps the x it was born at, which tells the two bursts apart.
  parent->speed_min = parent->speed_max = 0;
  parent->play();
  parent->object().set_local_position({5, 0, 0});
  // Playing again while already playing adds a second burst and keeps the first, hence five at x 0
  // and five at x 5.
  parent->play();
  h.step();
  int at_start = 0, at_new = 0;
  for (const auto& p : parent->particles()) {
    at_start += p.position.x == 0;
    at_new += p.position.x == 5;
  }
  EXPECT_EQ(at_start, 5);
  EXPECT_EQ(at_new, 5);
}

TEST_F(ParticlesTest, LooksChangeOverLifeUnderGravity) {
  parent->burst = 1;
  parent->speed_min = parent->speed_max = 0;
  // A fixed life of 1 puts the single particle at its halfway point after 0.5 seconds, so size,
  // green and alpha, each going from 1 to 0, should read about 0.5.
  parent->life_min = parent->life_max = 1;
  parent->gravity = 2;
  parent->size_start = 1, parent->size_end = 0;
  parent->color_start = {1, 1, 1, 1}, parent->color_end = {1, 0, 0, 0};
  parent->play();
  h.advance(0.5f);
  const auto& p = parent->particles().at(0);
  EXPECT_NEAR(p.size, 0.5f, 0.02f);
  EXPECT_NEAR(p.color.g, 0.5f, 0.02f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
  EXPECT_LT(p.position.y, -0.2f);  // fell
}

TEST_F(ParticlesTest, GameplayRandomnessIsUntouched) {
  engine::Random& gameplay = engine::random();
  // The first draw from a fresh generator with seed 1 must match the first gameplay draw, so a
  // single draw taken by the emitter would shift the sequence and show up here.
  engine::Random same_seed(1);
  parent->burst = 50;
  parent->play();
  h.advance(0.2f);
  EXPECT_EQ(gameplay.range(0, 1000000), same_seed.range(0, 1000000));
}

}  // namespace

// One frame's phases in their documented order, and objects that join in the middle of a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/script.h"
#include "support/test_support.h"

namespace {

// All Phases objects append to this one list, so its order is the order in which the engine called
// them.
std::vector<std::string> g_log;

class Phases : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<Phases>& t) { t.method("Call", &Phases::Call); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    // The flag drops before the object is made, so the next update makes no second one. The new
    // component's own flag starts false, so it spawns nothing in turn.
    if (spawn) {
      spawn = false;
      engine::Engine::current().create_object("Spawned")->add_component<Phases>();
    }
  }
  void late_update() override { note("late"); }
  void on_destroy() override { note("destroy"); }
  void on_scene_loaded(const std::string&) override { note("loaded"); }
  void Call() { note("call"); }
  // Started before a step, it logs once after that step's updates and again after its late
  // updates.
  engine::Routine Steps() {
    co_await engine::next_frame();
    note("routine");
    co_await engine::end_of_frame();
    note("end of frame");
  }
  void note(const char* what) { g_log.push_back(object().name() + " " + what); }
  bool spawn = false;
};

TEST(FrameOrder, PhasesRunInOrderAndAnObjectMadeMidFrameStartsBeforeItsFirstUpdate) {
  engine::register_type<Phases>("Phases");
  engine::Harness h(test_support::options());
  g_log.clear();
  auto* keeper = h.engine().create_object("Keeper")->add_component<Phases>();
  // Keeper has to survive the scene change in the second step to log its loaded entry.
  h.engine().dont_destroy_on_load(&keeper->object());
  auto* doomed = h.engine().create_object("Doomed")->add_component<Phases>();
  keeper->spawn = true;
  h.step();
  EXPECT_EQ(g_log, (std::vector<std::string>{"Keeper start", "Doomed start", "Keeper update",
                                             "Doomed update", "Keeper late", "Doomed late"}));

  g_log.clear();
  keeper->start_routine("Steps", keeper->Steps());
  keeper->invoke("Call", 0);
  // Destroying and loading both wait for the end of the frame: Doomed still gets its update and
  // late update, and Spawned goes with the old scene.
  h.engine().destroy(&doomed->object());
  h.engine().load_scene("Quiet");
  h.step();
  EXPECT_EQ(g_log,
            (std::vector<std::string>{
                "Spawned start", "Keeper update", "Doomed update", "Spawned update",
                "Keeper routine", "Keeper call", "Keeper late", "Doomed late", "Spawned late",
                "Keeper end of frame", "Doomed destroy", "Spawned destroy", "Keeper loaded"}));
}

}  // namespace

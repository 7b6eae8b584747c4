#pragma once
// The headless harness: a real engine on a virtual clock with a fixed step, input injected as a
// finger would give it, and the log and settings store open for inspection.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/device.h"
#include "engine/device/log.h"
#include "engine/input/display_size.h"
#include "engine/input/input.h"
#include "engine/store/settings_store.h"

namespace engine {

class Harness {
 public:
  struct Options {
    std::vector<std::filesystem::path> resource_roots;
    // Where the settings store and log live; a fresh temporary folder when empty.
    std::filesystem::path data_dir;
    std::uint64_t seed = 1;
    int screen_w = 1920, screen_h = 1080;
    float dpi = 0;                 // the display's density; 0: unknown, as headless
    std::int64_t step_us = 16667;  // one frame at 60 Hz
    bool echo_log = false;
    // Called with every engine error line (after it is logged) that no expect_error covers;
    // the tests' options turn it into a test failure.
    std::function<void(const std::string&)> on_error;
  };

  explicit Harness(Options options);
  ~Harness();

  Engine& engine() { return *engine_; }
  Log& log() { return log_; }
  SettingsStore& settings() { return *settings_; }
  DeviceClock& device_clock() { return clock_; }
  Input& input() { return engine::input(); }
  DisplaySize& display() { return display_size(); }
  const std::filesystem::path& data_dir() const { return data_dir_; }

  void load_scene(const std::string& name);
  void step(int frames = 1);
  // Steps whole frames until at least `seconds` of virtual time have passed.
  void advance(float seconds);
  float time_s() const { return engine_->clock().time_s(); }

  // Input at screen pixels (origin bottom-left) or at world positions (through the main camera),
  // by the mouse or the first touch (finger 0) or another finger (1 to 3), as the platform numbers
  // the fingers down at once.
  void pointer_down(Vec2 screen, int finger = 0);
  void pointer_move(Vec2 screen, int finger = 0);
  void pointer_up(Vec2 screen, int finger = 0);
  void tap(Vec2 screen, int finger = 0);
  // Presses at `from`, moves in `steps` frames to `to`, releases there.
  void drag(Vec2 from, Vec2 to, int steps = 12, int finger = 0);
  void press_back();
  Vec2 world_to_screen(Vec3 world) const;
  Vec2 screen_of(std::string_view path) const;  // screen point of an object's world position

  // An error line containing `fragment` is one the test provokes: it is logged, not reported.
  void expect_error(std::string fragment) { expected_errors_.push_back(std::move(fragment)); }

  SceneObject* find(std::string_view path) const { return engine_->find(path); }
  // Like find, but a ContentError naming the path when there is none.
  SceneObject& get(std::string_view path) const;

 private:
  void on_engine_error(const std::string& line);

  Options options_;
  std::filesystem::path data_dir_;
  bool owns_data_dir_ = false;
  Log log_;
  std::unique_ptr<SettingsStore> settings_;
  DeviceClock clock_;
  Random random_;
  std::unique_ptr<ScopedServices> services_;
  std::unique_ptr<Engine> engine_;
  std::vector<std::string> expected_errors_;
};

}  // namespace engine

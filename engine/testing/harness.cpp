/*
 * Builds a whole engine for a test and drives it by hand: the pointer calls only queue events,
 * while step() runs the frames, called directly or through advance, tap, drag and press_back. The
 * input queue, display size and safe insets belong to the process, so the constructor and
 * destructor both reset them, and two harnesses alive at once would share them. Engine errors
 * arrive through a sink that logs each line before deciding whether to report it.
 */
#include "engine/testing/harness.h"

#include <unistd.h>
#include <atomic>

#include "engine/core/content_error.h"
#include "engine/input/pointer_router.h"
#include "engine/input/safe_area.h"
#include "engine/render/camera.h"

namespace engine {
namespace {
std::filesystem::path fresh_temp_dir() {
  // The process id separates test programs running at once, the counter separates harnesses within
  // one.
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("chores-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

Harness::Harness(Options options) : options_(std::move(options)), random_(options_.seed) {
  data_dir_ = options_.data_dir;
  if (data_dir_.empty()) {
    // Only a folder made here is deleted by the destructor; one given in the options stays, with
    // its store and log.
    data_dir_ = fresh_temp_dir();
    owns_data_dir_ = true;
  }
  log_.set_echo(options_.echo_log);
  log_.open_file(data_dir_ / "chores.log");
  settings_ = std::make_unique<SettingsStore>(data_dir_ / "settings.json", log_);
  services_ = std::make_unique<ScopedServices>(Services{&log_, settings_.get(), &clock_, &random_});
  engine::input().reset();
  display_size().reset();
  safe_insets() = {};
  display_size().set_override_dpi(options_.dpi);
  engine_ = std::make_unique<Engine>(Resources(options_.resource_roots));
  engine_->set_screen_size(options_.screen_w, options_.screen_h);
  install_pointer_routing(*engine_);
  engine_->set_error_sink([this](const std::string& line) { on_engine_error(line); });
}

void Harness::on_engine_error(const std::string& line) {
  log_.write(line);
  // A plain substring match, so an empty fragment would cover every error.
  for (const std::string& fragment : expected_errors_)
    if (line.find(fragment) != std::string::npos) return;
  if (options_.on_error) options_.on_error(line);
}

Harness::~Harness() {
  // Must go before the members are destroyed: expected_errors_ is declared after engine_ and would
  // otherwise die first, while the error sink still reads it.
  engine_.reset();
  services_.reset();
  engine::input().reset();
  display_size().reset();
  safe_insets() = {};
  if (owns_data_dir_) {
    std::error_code ec;
    std::filesystem::remove_all(data_dir_, ec);
  }
}

void Harness::load_scene(const std::string& name) {
  engine_->load_scene_now(name);
}

void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i)
    engine_->frame(options_.step_us);
}

void Harness::advance(float seconds) {
  // Overshoots by less than a frame: 0.1 s is 100000 us, reached after 6 steps of 16667 (100002).
  const std::int64_t until =
      engine_->clock().unscaled_us + static_cast<std::int64_t>(seconds * 1e6f);
  while (engine_->clock().unscaled_us < until)
    step();
}

void Harness::pointer_down(Vec2 s, int finger) {
  engine::input().push({PointerPhase::down, s, finger});
}
void Harness::pointer_move(Vec2 s, int finger) {
  engine::input().push({PointerPhase::move, s, finger});
}
void Harness::pointer_up(Vec2 s, int finger) {
  engine::input().push({PointerPhase::up, s, finger});
}

void Harness::tap(Vec2 s, int finger) {
  pointer_down(s, finger);
  step();
  pointer_up(s, finger);
  step();
}

void Harness::drag(Vec2 from, Vec2 to, int steps, int finger) {
  pointer_down(from, finger);
  step();
  for (int i = 1; i <= steps; ++i) {
    // With 12 steps the first move goes 1/12 of the way and the last has t = 1, so the release
    // adds no movement; the whole drag takes 14 frames.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    pointer_move(from + (to - from) * t, finger);
    step();
  }
  pointer_up(to, finger);
  step();
}

void Harness::press_back() {
  engine::input().push_back_key();
  step();
}

Vec2 Harness::world_to_screen(Vec3 world) const {
  Camera* cam = Camera::main();
  if (!cam) throw ContentError("no main camera in scene " + engine_->scene_name());
  return cam->world_to_screen(world);
}

Vec2 Harness::screen_of(std::string_view path) const {
  return world_to_screen(get(path).world_position());
}

SceneObject& Harness::get(std::string_view path) const {
  SceneObject* o = engine_->find(path);
  if (!o) throw ContentError("no active object at " + std::string(path));
  return *o;
}

}  // namespace engine

#pragma once
// The platform: SDL start-up, the window (or, headless, an off-screen surface), the renderer, and
// the events that become pointer input, the back key and application notifications. Only the
// program's start-up code talks to it; scripts reach none of it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input.h"
#include "engine/render/picture_options.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class Engine;
class Renderer;

struct PlatformOptions {
  bool headless = true;
  // Headless screen size, or the window's first size; 0 keeps the engine's screen size.
  int width = 0, height = 0;
  bool fullscreen = false;  // desktop full screen
  std::string title = "Chores";
  PictureOptions pictures;
};

class Platform {
 public:
  // Starts SDL and installs the engine's input routing and render phase. Throws
  // std::runtime_error with SDL's reason when no window or renderer can be made.
  Platform(Engine& engine, PlatformOptions options);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  bool headless() const { return options_.headless; }
  // Moves SDL's events into the engine: pointer, back key, pause, resize, quit.
  void pump_events();
  // A touch as SDL reports it: the system's finger id, and x and y from 0 to 1 from the top left.
  // Real finger events and scenario steps take this one path to the game.
  void touch(PointerPhase phase, std::int64_t finger, float x, float y);
  bool quit_requested() const { return quit_; }
  void request_quit() { quit_ = true; }
  // Tells the scripts the application quits (once per run: closing the window, the system ending
  // the app, or this platform going away, whichever comes first) and asks the loop to stop.
  void notify_quit();

  // Draws the current frame (headless too) with every picture it needs, and writes it as a PNG;
  // false with a log line on failure.
  bool save_screenshot(const std::filesystem::path& file);
  // Opens an http:// or https:// address in the browser; anything else is refused. Headless runs
  // only note the address.
  bool open_url(std::string_view url);
  const std::string& last_url() const { return last_url_; }

  // Draws and shows one frame (the render phase of a windowed run). While it still shows the
  // scene before a new one, presses are dropped with the rest of their gesture: they would land
  // on a scene the player cannot see yet.
  void present();
  // Frames shown so far: a frame that would show what the screen shows already is not.
  std::uint64_t frames_presented() const { return presented_; }
  // The screen still shows the scene before the current one.
  bool holding() const;
  // Sleeps until an event arrives or `ms` milliseconds have passed; the event stays queued.
  void wait_for_input(int ms);
  // While off, frames run but are not drawn: a page shows nothing until the game's code yields to
  // the browser, so a run of steps that never yields (the bot) would draw for nobody.
  void set_drawing(bool on) { drawing_ = on; }
  // The refresh rate of the window's display; 0 headless or when the display does not say.
  int refresh_hz() const { return refresh_hz_; }
  Renderer* renderer() { return renderer_.get(); }
  SDL_Renderer* sdl_renderer() { return sdl_renderer_; }  // for the benchmark's plain loop

 private:
  void ensure_headless_target();
  void update_screen_size();
  void update_display();
  void update_density();
#ifdef __EMSCRIPTEN__
  void update_safe_area(float ratio);
  int frames_since_safe_area_ = 0;
#endif
  void set_paused(bool paused);
  int finger_slot(std::int64_t finger, bool down);

  Engine& engine_;
  PlatformOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  std::unique_ptr<Renderer> renderer_;
  bool quit_ = false, paused_ = false;
  bool video_ = false;
  bool drawing_ = true;
  int refresh_hz_ = 0;
  std::uint64_t presented_ = 0;
  std::int64_t fingers_[4] = {-1, -1, -1, -1};
  Vec2 finger_at_[4] = {};
  bool mouse_dropped_ = false;  // the mouse button went down while an old frame showed
  std::string last_url_;
};

}  // namespace engine

#include "engine/platform/platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/input/display_size.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/input/safe_area.h"
#include "engine/platform/browser.h"
#include "engine/platform/url.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {
// Set as the constructor's last step, so a construction that throws never leaves it pointing at a
// dead object.
Platform* g_platform = nullptr;

// Only `s` is lowered, so `prefix` must be given in lower case.
bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

bool allowed_url(std::string_view url) {
  // Schemes are case-blind; a space or control character is never part of an address.
  const std::size_t rest = starts_with_nocase(url, "http://")    ? 7
                           : starts_with_nocase(url, "https://") ? 8
                                                                 : 0;
  // The unsigned cast keeps UTF-8 bytes above 127 from comparing as negative, and so as control
  // characters, where char is signed.
  const bool clean = std::none_of(url.begin(), url.end(),
                                  [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  if (rest > 0 && url.size() > rest && clean) return true;
  std::string shown;
  for (char c : url)
    shown += static_cast<unsigned char>(c) < ' ' ? '?' : c;  // the refusal stays one line
  log().write("refused to open \"" + shown + "\": only http and https addresses open");
  return false;
}
}  // namespace

// Before a platform exists the address is still checked, but only logged; the result is true as in
// a headless run.
bool open_url(std::string_view url) {
  if (g_platform) return g_platform->open_url(url);
  if (!allowed_url(url)) return false;
  log().write("would open " + std::string(url));
  return true;
}

Platform::Platform(Engine& engine, PlatformOptions options)
    : engine_(engine), options_(std::move(options)) {
  install_pointer_routing(engine_);
  if (options_.headless) {
    // No display needed: the surface is made when a frame must be drawn.
    if (options_.width > 0 && options_.height > 0)
      engine_.set_screen_size(options_.width, options_.height);
    engine_.set_render_phase([] {});
    g_platform = this;
    return;
  }
  // A phone's back key reaches the game (its back-key stack), instead of ending the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start video: ") + SDL_GetError());
  video_ = true;
  // With no display SDL falls back to drawing off screen: a window nobody sees that runs until
  // killed. Only a run that asks for that driver by name gets it.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && std::string_view(driver) == "offscreen" &&
      !(asked && std::string_view(asked) == "offscreen"))
    throw std::runtime_error("cannot open a window: no display (run with --headless)");
  if (options_.width <= 0 || options_.height <= 0) {
    options_.width = engine_.screen_width();
    options_.height = engine_.screen_height();
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.width, options_.height, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  sdl_renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_renderer_) {
    log().write(std::string("no accelerated renderer (") + SDL_GetError() +
                "); drawing in software");
#ifdef __EMSCRIPTEN__
    // A page's software picture has the window's size in CSS pixels: put into a canvas sized for
    // a dense display, it would fill only the canvas's top-left part.
    SDL_DestroyWindow(window_);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options_.width, options_.height, flags & ~SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
#endif
    sdl_renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!sdl_renderer_)
    throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
  SDL_DisableScreenSaver();
  renderer_ = std::make_unique<Renderer>(sdl_renderer_, options_.pictures);
  update_screen_size();
  update_display();
  engine_.set_render_phase([this] { present(); });
  g_platform = this;
}

// The render phase is cleared first because its lambda holds `this`. After that the order follows
// use: our Renderer before the SDL renderer it draws with, and that before the surface or window
// it draws on.
Platform::~Platform() {
  notify_quit();  // however the run ends; the engine tells the scripts only once
  if (g_platform == this) g_platform = nullptr;
  engine_.set_render_phase({});
  renderer_.reset();
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// A failed query or an empty output leaves the engine's last good size in place.
void Platform::update_screen_size() {
  int w = 0, h = 0;
  if (sdl_renderer_ && SDL_GetRendererOutputSize(sdl_renderer_, &w, &h) == 0 && w > 0 && h > 0)
    engine_.set_screen_size(w, h);
}

void Platform::update_display() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  refresh_hz_ =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  update_density();
}

void Platform::update_density() {
#ifdef __EMSCRIPTEN__
  // SDL's browser backend reports 96 dpi times the pixel ratio, which is nobody's screen. Phones
  // and tablets size a CSS pixel at about 1/160 inch, and the canvas has `ratio` pixels to one.
  constexpr float kCssPixelsPerInch = 160;
  int out_w = 0, out_h = 0, css_w = 0, css_h = 0;
  SDL_GetRendererOutputSize(sdl_renderer_, &out_w, &out_h);
  SDL_GetWindowSize(window_, &css_w, &css_h);
  const float ratio = css_w > 0 && out_w > 0 ? static_cast<float>(out_w) / css_w : 1;
  display_size().set_reported_dpi(kCssPixelsPerInch * ratio);
  update_safe_area(ratio);
#else
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) dpi = 0;
  display_size().set_reported_dpi(dpi);
#endif
}

// The target is kept while the screen size stays the same and rebuilt from the surface up when it
// changes. If a step fails, renderer_ stays empty, which save_screenshot reports.
void Platform::ensure_headless_target() {
  const int w = engine_.screen_width(), h = engine_.screen_height();
  if (surface_ && surface_->w == w && surface_->h == h) return;
  renderer_.reset();
  if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  sdl_renderer_ = nullptr;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) sdl_renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Headless frames are drawn only whole, for screenshots: no worker would ever be asked.
  PictureOptions pictures = options_.pictures;
  pictures.workers = 0;
  if (sdl_renderer_) renderer_ = std::make_unique<Renderer>(sdl_renderer_, pictures);
}

void Platform::present() {
  if (!renderer_ || !drawing_) return;
  if (!renderer_->draw(engine_)) return;
  SDL_RenderPresent(sdl_renderer_);
  ++presented_;
}

void Platform::wait_for_input(int ms) {
  if (video_ && ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

bool Platform::holding() const {
  return renderer_ && drawing_ && renderer_->holding();
}

// Headless, the surface is itself the drawing target and is saved directly; windowed, the pixels
// are first read back into a temporary surface.
bool Platform::save_screenshot(const std::filesystem::path& file) {
  if (options_.headless) ensure_headless_target();
  if (!renderer_) {
    log().write("screenshot " + file.string() + " failed: no renderer (" + SDL_GetError() + ")");
    return false;
  }
  renderer_->draw_complete(engine_);
  // SDL may batch draw commands; without the flush the surface could be saved before they reach
  // its pixels.
  SDL_RenderFlush(sdl_renderer_);
  std::error_code ec;
  // An error here is not reported by itself: saving into the absent folder then fails and is
  // logged below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Starts as a failure, so a surface that cannot be made or read back ends in the log line too.
  int rc = -1;
  if (surface_) {
    rc = IMG_SavePNG(surface_, file.c_str());
  } else {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s && SDL_RenderReadPixels(sdl_renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                  s->pitch) == 0)
      rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
  }
  if (rc != 0) log().write("screenshot " + file.string() + " failed: " + SDL_GetError());
  return rc == 0;
}

bool Platform::open_url(std::string_view url) {
  if (!allowed_url(url)) return false;
  // Recorded once the address passes the check, before opening, so last_url() also holds one the
  // system then failed to open.
  last_url_ = std::string(url);
  if (options_.headless) {
    log().write("would open " + last_url_);
    return true;
  }
#ifdef __EMSCRIPTEN__
  browser::open_in_new_tab(last_url_);  // SDL's opener would give the new tab a handle on this page
#else
  if (SDL_OpenURL(last_url_.c_str()) != 0) {
    log().write("could not open " + last_url_ + ": " + SDL_GetError());
    return false;
  }
#endif
  return true;
}

void Platform::notify_quit() {
  quit_ = true;
  engine_.notify_application_quit();
}

void Platform::set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // Fingers down as the game goes away may never report lifting; lifted here, none holds a
  // gesture that no later finger could take over.
  if (paused)
    for (int i = 0; i < 4; ++i)
      if (fingers_[i] >= 0) {
        input().push({PointerPhase::up, finger_at_[i], i});
        fingers_[i] = -1;
      }
  engine_.notify_application_pause(paused);
}

// Maps SDL's finger ids to the small numbers 0 to 3, with -1 marking a free slot. Only a press may
// claim one, and it takes the lowest: fingers 70 and 90 get 0 and 1, and after 70 lifts the next
// finger gets 0. A fifth finger gets -1 and is ignored until it lifts and presses again with a
// slot free.
int Platform::finger_slot(std::int64_t finger, bool down) {
  for (int i = 0; i < 4; ++i)
    if (fingers_[i] == finger) return i;
  if (!down) return -1;
  for (int i = 0; i < 4; ++i)
    if (fingers_[i] < 0) {
      fingers_[i] = finger;
      return i;
    }
  return -1;
}

void Platform::touch(PointerPhase phase, std::int64_t finger, float x, float y) {
  // A finger put down on an old frame has no slot: its moves and lifting go nowhere.
  const int slot = finger_slot(finger, phase == PointerPhase::down && !holding());
  if (slot < 0) return;
  const float w = static_cast<float>(engine_.screen_width());
  const float h = static_cast<float>(engine_.screen_height());
  finger_at_[slot] = Vec2{x * w, h - y * h};
  input().push({phase, finger_at_[slot], slot});
  if (phase == PointerPhase::up) fingers_[slot] = -1;
}

#ifdef __EMSCRIPTEN__
void Platform::update_safe_area(float ratio) {
  const SafeInsets now = browser::safe_area_css() * ratio;
  if (now == safe_insets()) return;
  safe_insets() = now;
  log().write("screen: safe area " + std::to_string(static_cast<int>(now.left)) + " " +
              std::to_string(static_cast<int>(now.right)) + " " +
              std::to_string(static_cast<int>(now.top)) + " " +
              std::to_string(static_cast<int>(now.bottom)) + " px (left right top bottom)");
}
#endif

void Platform::pump_events() {
  if (!video_) return;
#ifdef __EMSCRIPTEN__
  // A phone turned over moves its notch without resizing the page.
  constexpr int kSafeAreaEvery = 30;
  if (++frames_since_safe_area_ >= kSafeAreaEvery) {
    frames_since_safe_area_ = 0;
    update_density();
  }
#endif
  int out_w = 0, out_h = 0, win_w = 1, win_h = 1;
  SDL_GetRendererOutputSize(sdl_renderer_, &out_w, &out_h);
  SDL_GetWindowSize(window_, &win_w, &win_h);
  // Window coordinates to pixels, y up from the bottom.
  const float kx = win_w > 0 ? static_cast<float>(out_w) / win_w : 1;
  const float ky = win_h > 0 ? static_cast<float>(out_h) / win_h : 1;
  auto mouse = [&](int x, int y) { return Vec2{x * kx, static_cast<float>(out_h) - y * ky}; };
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:  // a phone ending the app
        notify_quit();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        set_paused(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        set_paused(false);
        break;
      case SDL_RENDER_TARGETS_RESET:  // a lost device: textures drawn into are empty
      case SDL_RENDER_DEVICE_RESET:
        if (renderer_) renderer_->redraw();
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:  // what the window showed may be gone
            if (renderer_) renderer_->redraw();
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (renderer_) renderer_->redraw();
            update_screen_size();
            update_density();  // the browser's page zoom changes the pixel ratio
            break;
          case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another rate, maybe another pixel density
            update_display();
            update_screen_size();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            set_paused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            set_paused(false);
            break;
          case SDL_WINDOWEVENT_CLOSE:
            notify_quit();
            break;
        }
        break;
      case SDL_KEYDOWN:
        if (!ev.key.repeat && (ev.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                               ev.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
          input().push_back_key();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events; their mouse copies are dropped.
        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
        if (ev.type == SDL_MOUSEBUTTONDOWN) mouse_dropped_ = holding();
        if (mouse_dropped_) {
          if (ev.type == SDL_MOUSEBUTTONUP) mouse_dropped_ = false;
          break;
        }
        input().push({ev.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::down : PointerPhase::up,
                      mouse(ev.button.x, ev.button.y), 0});
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID || mouse_dropped_) break;
        input().push({PointerPhase::move, mouse(ev.motion.x, ev.motion.y), 0});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        // Likewise the touch copies some systems make of the mouse.
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        touch(ev.type == SDL_FINGERDOWN ? PointerPhase::down
              : ev.type == SDL_FINGERUP ? PointerPhase::up
                                        : PointerPhase::move,
              ev.tfinger.fingerId, ev.tfinger.x, ev.tfinger.y);
        break;
    }
  }
}

}  // namespace engine

// Headless drawing of a scene of 500 sprites and 50 UI elements by the engine, against a plain
// SDL loop that draws the same textures at the same places, in the same run on the same software
// renderer. Counters: microseconds per frame of each, their ratio, and the engine's share spent
// collecting and sorting the draw list.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <vector>

#include "engine/core/engine.h"
#include "engine/register_types.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using Clock = std::chrono::steady_clock;
// Images are made before texts in build_scene, so UI indexes 0 to 39 are images and 40 to 49 are
// texts.
constexpr int kSprites = 500, kImages = 40, kTexts = 10;

// Writes both pictures into a temporary folder, overwriting those of an earlier run, and returns
// it for use as the resource root.
std::filesystem::path make_pictures() {
  const auto dir = std::filesystem::temp_directory_path() / "chores-render-bench";
  std::filesystem::create_directories(dir / "Bench");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xff3080e0u);
  const SDL_Rect inner{32, 32, 64, 64};
  // A fill replaces pixels and does not blend, so the inner square stays half transparent and the
  // box needs blending when drawn.
  SDL_FillRect(s, &inner, 0x80ffffffu);
  IMG_SavePNG(s, (dir / "Bench/Box.png").c_str());
  SDL_FreeSurface(s);
  // The unnamed stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(dir / "Bench/Star.svg")
      << "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256'>"
         "<circle cx='128' cy='128' r='120' fill='#f0c020'/>"
         "<rect x='64' y='64' width='128' height='128' rx='20' fill='#e05030'/></svg>";
  return dir;
}

// One placed texture, as the plain loop draws it.
struct Blit {
  SDL_Texture* tex;
  SDL_FRect dst;
  double angle;
  SDL_Color mod;
};

// Keeps the engine's scene and the plain loop's list of the same scene side by side, both drawing
// through `sdl` onto `surface`.
struct Fixture {
  engine::Harness h;
  SDL_Surface* surface;
  SDL_Renderer* sdl;
  std::unique_ptr<engine::Renderer> renderer;
  std::vector<Blit> plain;
  // Textures made by texture(), destroyed in the destructor; the entries of `plain` only point to
  // them.
  std::vector<SDL_Texture*> own;

  int screen_w, screen_h;  // pixels

  // Called from the initialiser list, so the types are registered and the pictures written before
  // the harness is built.
  static engine::Harness::Options options(int w, int h) {
    engine::register_engine_types();
    engine::Harness::Options o;
    o.resource_roots = {make_pictures()};
    o.screen_w = w;
    o.screen_h = h;
    return o;
  }

  // build_plain has to come last: it reads the camera, the sprites and the world positions that
  // build_scene set up.
  Fixture(int w, int hgt) : h(options(w, hgt)), screen_w(w), screen_h(hgt) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, screen_w, screen_h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
    renderer = std::make_unique<engine::Renderer>(sdl);
    build_scene();
    h.step();
    build_plain();
  }
  // Takes things down in reverse order of use: the engine's renderer and the textures need `sdl`,
  // and `sdl` draws onto `surface`.
  ~Fixture() {
    renderer.reset();
    for (SDL_Texture* t : own)
      SDL_DestroyTexture(t);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }

  void build_scene() {
    engine::Engine& e = h.engine();
    engine::SceneObject* cam = e.create_object("Main Camera");
    cam->set_tag("MainCamera");
    cam->add_component<engine::Camera>();
    const auto box = engine::load_sprite("Bench/Box");
    const auto star = engine::load_sprite("Bench/Star");
    for (int i = 0; i < kSprites; ++i) {
      engine::SceneObject* o = e.create_object("S" + std::to_string(i));
      // 37 and 61 share no factor with 100, so the places repeat only after 100 sprites and 500
      // sprites lie five to a place. For i = 3, fx is 0.11 and fy 0.83, which puts the sprite at
      // (-6.24, 2.97).
      const float fx = static_cast<float>((i * 37) % 100) / 100.0f;
      const float fy = static_cast<float>((i * 61) % 100) / 100.0f;
      o->set_local_position({-8 + 16 * fx, -4.5f + 9 * fy, 0});
      o->set_local_scale({0.8f, 0.8f, 1});
      auto* sr = o->add_component<engine::SpriteRenderer>();
      sr->sprite = i % 2 ? star : box;
      // Seven orders against two alternating pictures: each order gets both, so sorting mixes the
      // textures.
      sr->sorting_order = i % 7;
    }
    engine::SceneObject* canvas = e.create_object("Canvas");
    canvas->add_component<engine::Canvas>()->fit_to_screen();
    for (int i = 0; i < kImages + kTexts; ++i) {
      engine::SceneObject* o = e.create_object("U" + std::to_string(i), canvas);
      auto* rt = o->add_component<engine::RectTransform>();
      rt->size_delta = {160, 80};
      // Ten to a row, by whole-number division: i = 23 is column 3 of row 2, at (-340, -280).
      // Steps of 180 by 100 leave 20 between elements of 160 by 80.
      rt->set_anchored_position({-880.0f + 180.0f * static_cast<float>(i % 10),
                                 -480.0f + 100.0f * static_cast<float>(i / 10)});
      if (i < kImages) {
        // Every third image has no sprite; build_plain draws those with its white texture.
        o->add_component<engine::Image>()->sprite = i % 3 ? box : nullptr;
      } else {
        auto* t = o->add_component<engine::Text>();
        t->text = "Label " + std::to_string(i);
        t->font_size = 40;
        t->color = {0, 0, 0, 1};
      }
    }
  }

  // Takes over `s` and frees it, so a caller must not touch the surface afterwards. The texture is
  // kept in `own`.
  SDL_Texture* texture(SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, s);
    SDL_FreeSurface(s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    own.push_back(t);
    return t;
  }

  // The same pictures at the same places, worked out once, in the engine's draw order.
  void build_plain() {
    // Ten world units fill the height, 108 pixels each at 1080. World y grows upwards and screen y
    // downwards, hence the subtraction: at 1920x1080 the point (1, 2) lands on (1068, 324).
    const float ppu = screen_h / 10.0f;
    auto screen = [&](engine::Vec2 w) {
      return engine::Vec2{w.x * ppu + screen_w / 2.0f, screen_h / 2.0f - w.y * ppu};
    };
    SDL_Texture* box =
        texture(IMG_Load((h.engine().resources().roots()[0] / "Bench/Box.png").c_str()));
    const float star_px = 256 / 100.0f * 0.8f * ppu;
    SDL_RWops* rw =
        SDL_RWFromFile((h.engine().resources().roots()[0] / "Bench/Star.svg").c_str(), "rb");
    // Rounds the star's size up to a multiple of 32 for rasterising: at a height of 1080 it is
    // 221.2 pixels, so 222 and then 224; at 270 it is 55.3, so 56 and then 64.
    const int bucket = (static_cast<int>(std::ceil(star_px)) + 31) / 32 * 32;
    SDL_Texture* star = texture(IMG_LoadSizedSVG_RW(rw, bucket, bucket));
    SDL_RWclose(rw);
    // One white pixel, stretched to size, serves for the images without a sprite.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xffffffffu);
    SDL_Texture* plain_rect = texture(white);
    // The label size of 40 is scaled with 1080 UI units to the screen height: 40 pixels at 1080,
    // 10 at 270.
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                  static_cast<int>(std::lround(40 * 10.0f / 1080 * ppu)));
    engine::DrawList list;
    const engine::View view = engine::View::of(*engine::Camera::main(), screen_w, screen_h);
    list.build(h.engine(), view, false);
    for (const engine::DrawItem& it : list.items()) {
      const engine::Vec3 p = it.object->world_position();
      if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(it.component)) {
        // The 0.8 repeats the scale given in build_scene; the two must change together.
        const engine::Vec2 sz = sr->sprite->size_units() * (0.8f * ppu);
        const engine::Vec2 c = screen(p.xy());
        plain.push_back({sr->sprite->vector ? star : box,
                         {c.x - sz.x / 2, c.y - sz.y / 2, sz.x, sz.y},
                         0,
                         {255, 255, 255, 255}});
      } else if (auto* img = dynamic_cast<engine::Image*>(it.component)) {
        const engine::Vec2 c = screen(p.xy());
        // Repeats the size_delta of build_scene, turned from UI units into pixels.
        const float w = 160 * 10.0f / 1080 * ppu, hh = 80 * 10.0f / 1080 * ppu;
        plain.push_back({img->sprite ? box : plain_rect,
                         {c.x - w / 2, c.y - hh / 2, w, hh},
                         0,
                         {255, 255, 255, 255}});
      } else if (auto* tx = dynamic_cast<engine::Text*>(it.component)) {
        // Glyphs are rendered white and turned black by the colour in the Blit. If the font did
        // not open, the labels are skipped and plain_items is lower.
        SDL_Texture* t = font ? texture(TTF_RenderUTF8_Blended(font, tx->text.c_str(),
                                                               SDL_Color{255, 255, 255, 255}))
                              : nullptr;
        if (!t) continue;
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        const engine::Vec2 c = screen(p.xy());
        plain.push_back(
            {t,
             {c.x - tw / 2.0f, c.y - th / 2.0f, static_cast<float>(tw), static_cast<float>(th)},
             0,
             {0, 0, 0, 255}});
      }
    }
    if (font) TTF_CloseFont(font);
  }

  void draw_plain() {
    SDL_SetRenderDrawColor(sdl, 242, 242, 242, 255);
    SDL_RenderClear(sdl);
    for (const Blit& b : plain) {
      // The tint and alpha stay with the texture, which many entries share, so they are set again
      // for each one.
      SDL_SetTextureColorMod(b.tex, b.mod.r, b.mod.g, b.mod.b);
      SDL_SetTextureAlphaMod(b.tex, b.mod.a);
      SDL_RenderCopyF(sdl, b.tex, nullptr, &b.dst);
    }
    // SDL may queue the copies; the flush makes the work happen before the caller reads the clock.
    SDL_RenderFlush(sdl);
  }
  void draw_engine() {
    renderer->draw(h.engine());
    SDL_RenderFlush(sdl);
  }
};

double micros(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

void BM_EngineVersusPlainSDL(benchmark::State& state) {
  Fixture f(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  f.draw_engine();  // textures made before timing
  f.draw_plain();
  engine::DrawList list;
  const engine::View view = engine::View::of(*engine::Camera::main(), f.screen_w, f.screen_h);
  double engine_us = 0, plain_us = 0, list_us = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    f.draw_engine();
    auto t1 = Clock::now();
    f.draw_plain();
    auto t2 = Clock::now();
    // A separate build of the list, timed after both drawings: its time is not part of engine_us.
    list.build(f.h.engine(), view, false);
    auto t3 = Clock::now();
    engine_us += micros(t1 - t0);
    plain_us += micros(t2 - t1);
    list_us += micros(t3 - t2);
  }
  const auto n = static_cast<double>(state.iterations());
  // The sums become means per iteration here; the ratio needs no division, as both of its sums
  // cover the same iterations.
  state.counters["engine_us"] = engine_us / n;
  state.counters["plain_us"] = plain_us / n;
  state.counters["ratio"] = engine_us / plain_us;
  state.counters["list_us"] = list_us / n;
  state.counters["items"] = f.renderer->stats().items;
  state.counters["plain_items"] = static_cast<double>(f.plain.size());
}
// Full HD, where filling pixels dominates, and a small screen, where per-item work shows more.
BENCHMARK(BM_EngineVersusPlainSDL)
    ->Args({1920, 1080})
    ->Args({480, 270})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

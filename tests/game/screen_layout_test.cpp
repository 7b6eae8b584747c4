// Every screen shape a tablet or phone has, landscape: the room fills the screen, every place a
// task needs is on screen and clear of the tool tray, the top bar and the banner, every popup's
// buttons can be reached, and the screens before the room keep their backdrops' shape. Phones
// and tablets by their real size get fingertip targets and keep tasks clear of notch and strip.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ads/offline_ads.h"
#include "engine/input/pointer_events.h"
#include "engine/input/pointer_router.h"
#include "engine/input/safe_area.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/state/items_data.h"
#include "support/game_support.h"

namespace {

struct Size {
  int w, h;
};
constexpr Size kSizes[] = {{1440, 1080}, {2048, 1536}, {1920, 1200},
                           {1920, 1080}, {2160, 1080}, {2400, 1080}};

// How far a place keeps from the UI: half a fingertip, in canvas units.
constexpr float kReach = 40;
// How far a place keeps from the screen's edges: a whole small item shows.
constexpr float kEdge = 55;

struct Box {
  float x0, y0, x1, y1;  // screen pixels, origin bottom-left
  Box grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
  bool contains(engine::Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
  bool inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

std::string describe(const Box& b) {
  return "[" + std::to_string(int(b.x0)) + "," + std::to_string(int(b.y0)) + " .. " +
         std::to_string(int(b.x1)) + "," + std::to_string(int(b.y1)) + "]";
}

std::string describe(engine::Vec2 p) {
  return "(" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + ")";
}

// A rectangle in a UI object's own units as the screen shows it.
Box screen_box(const engine::Harness& h, const engine::SceneObject& o, const engine::Rect& r) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (const engine::Vec2 corner :
       {engine::Vec2{r.x, r.y}, engine::Vec2{r.x + r.w, r.y}, engine::Vec2{r.x, r.y + r.h},
        engine::Vec2{r.x + r.w, r.y + r.h}}) {
    const engine::Vec2 w = o.local_to_world(corner);
    const engine::Vec2 s = h.world_to_screen({w.x, w.y, 0});
    b = {std::min(b.x0, s.x), std::min(b.y0, s.y), std::max(b.x1, s.x), std::max(b.y1, s.y)};
  }
  return b;
}

Box screen_box(const engine::Harness& h, const engine::SceneObject& o) {
  return screen_box(h, o, o.get_component<engine::RectTransform>()->rect());
}

void collect_buttons(const engine::SceneObject& o, std::vector<const engine::SceneObject*>& out) {
  if (o.get_component<engine::Button>()) out.push_back(&o);
  for (const auto& child : o.children())
    collect_buttons(*child, out);
}

// Every button under `root` (shown or not) lies wholly on screen.
void expect_buttons_on_screen(const engine::Harness& h, const engine::SceneObject& root,
                              const Box& screen) {
  std::vector<const engine::SceneObject*> buttons;
  collect_buttons(root, buttons);
  EXPECT_FALSE(buttons.empty()) << root.name();
  for (const engine::SceneObject* b : buttons) {
    const Box box = screen_box(h, *b);
    EXPECT_TRUE(box.inside(screen)) << root.name() << "/../" << b->parent()->name() << "/"
                                    << b->name() << " at " << describe(box);
  }
}

// A screen's backdrop keeps its picture's shape and leaves no part of the screen bare.
void expect_backdrop_covers(const engine::Harness& h, const Box& screen) {
  const engine::SceneObject& bg = h.get("Canvas/Background");
  const auto* img = bg.get_component<engine::Image>();
  ASSERT_TRUE(img && img->sprite && img->sprite->height_px > 0);
  const Box drawn =
      screen_box(h, bg, img->drawn(bg.get_component<engine::RectTransform>()->rect()));
  EXPECT_TRUE(screen.inside(drawn)) << "backdrop at " << describe(drawn);
  EXPECT_NEAR((drawn.x1 - drawn.x0) / (drawn.y1 - drawn.y0),
              float(img->sprite->width_px) / float(img->sprite->height_px), 0.01f)
      << "backdrop stretched to " << describe(drawn);
}

// The rectangles of the room's own UI and of the banner, where no place may be.
std::vector<std::pair<std::string, Box>> ui_boxes(engine::Harness& h) {
  std::vector<std::pair<std::string, Box>> out;
  for (const char* slot : {"ToolSlot1", "ToolSlot2", "ToolSlot3"})
    out.emplace_back(slot, screen_box(h, h.get(std::string("Canvas/ToolTray/") + slot)));
  for (const auto& part : h.get("Canvas/TopBar").children())
    out.emplace_back(part->name(), screen_box(h, *part));
  for (auto* ads : h.engine().find_objects_of_type<engine::ads::OfflineAds>())
    for (engine::SceneObject* panel : ads->panels())
      out.emplace_back("banner", screen_box(h, *panel));
  return out;
}

// The anchors a room's table sends items from and to.
std::vector<std::string> places(int room) {
  game::ItemsData::Init(room);
  std::vector<std::string> out;
  const auto add = [&](std::string_view list) {
    for (auto& a : game::SplitList(list, game::EmptyPieces::drop))
      out.push_back(a);
  };
  for (const auto& [key, data] : *game::ItemsData::ActiveRoom) {
    add(data.START_POS_ANCHORS);
    if (game::UsesEndAnchor(data.ACTION)) {
      add(data.END_POS_ANCHOR);
      add(data.END_POS_ANCHOR2);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The trash stands where its room's picture has room for it on the floor, at every shape: its
// place in the drawn picture is the layout's mark.
TEST(ScreenLayout, EachRoomsTrashSitsOnItsSpotInTheRoomPicture) {
  for (const Size size : {Size{1440, 1080}, Size{2400, 1080}}) {
    for (int room = 1; room <= game::ItemsData::kRoomCount; ++room) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " room " +
                   std::to_string(room));
      std::ifstream in(std::string(CHORES_ASSET_DIR) + "/Art/Rooms/Room" + std::to_string(room) +
                       ".layout.json");
      const auto mark = nlohmann::json::parse(in).at("markers").at("Trash");
      auto options = test_support::game_options();
      options.screen_w = size.w, options.screen_h = size.h;
      engine::Harness h{options};
      test_support::start_room(h, room);
      h.advance(2.5f);
      const engine::SceneObject& bg = h.get("RoomCanvas/ImageBG/BG");
      const auto* img = bg.get_component<engine::Image>();
      const Box drawn =
          screen_box(h, bg, img->drawn(bg.get_component<engine::RectTransform>()->rect()));
      const engine::Vec2 at = h.world_to_screen(
          h.get("RoomCanvas/ImageBG/Room" + std::to_string(room) + "/Trash").world_position());
      // In the picture's own pixels, 1920 x 1080 from its top left corner.
      const float x = (at.x - drawn.x0) / (drawn.x1 - drawn.x0) * 1920;
      const float y = (drawn.y1 - at.y) / (drawn.y1 - drawn.y0) * 1080;
      EXPECT_NEAR(x, mark.at("x").get<float>(), 3.0f);
      EXPECT_NEAR(y, mark.at("y").get<float>(), 3.0f);
    }
  }
}

TEST(ScreenLayout, EveryPlaceAndButtonIsReachableAtEveryShape) {
  for (const Size size : kSizes) {
    const float px = size.h / 1080.0f;  // screen pixels per canvas unit
    const float reach = kReach * px, edge = kEdge * px;
    const Box screen{0, 0, float(size.w), float(size.h)};
    for (int room = 1; room <= game::ItemsData::kRoomCount; ++room) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " room " +
                   std::to_string(room));
      auto options = test_support::game_options();
      options.screen_w = size.w, options.screen_h = size.h;
      engine::Harness h{options};
      test_support::start_room(h, room);
      h.advance(2.5f);
      const auto ui = ui_boxes(h);
      ASSERT_TRUE(std::any_of(ui.begin(), ui.end(), [](auto& u) { return u.first == "banner"; }));
      const std::string folder = "RoomCanvas/ImageBG/Room" + std::to_string(room) + "/";
      std::vector<std::string> names = places(room);
      names.push_back("Trash");
      for (const std::string& name : names) {
        const engine::Vec2 at = h.world_to_screen(h.get(folder + name).world_position());
        EXPECT_TRUE(screen.grown(-edge).contains(at)) << name << " off screen at " << describe(at);
        for (const auto& [what, box] : ui)
          EXPECT_FALSE(box.grown(reach).contains(at))
              << name << " at " << describe(at) << " under " << what << " " << describe(box);
      }
      expect_buttons_on_screen(h, h.get("Canvas/PopUps"), screen);
      // The picture and the bands carrying it on cover the whole screen, whatever its shape.
      std::vector<Box> cover{screen_box(h, h.get("RoomCanvas/ImageBG/BG"))};
      for (const auto& band : h.get(folder + "Sides").children())
        cover.push_back(screen_box(h, *band));
      for (int i = 0; i <= 24; ++i)
        for (int j = 0; j <= 12; ++j) {
          const engine::Vec2 at{size.w * i / 24.0f, size.h * j / 12.0f};
          EXPECT_TRUE(
              std::any_of(cover.begin(), cover.end(), [&](const Box& b) { return b.contains(at); }))
              << "nothing of the room at " << describe(at);
        }
    }
    for (const char* scene : {"Splash", "Home", "Map"}) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " " + scene);
      auto options = test_support::game_options();
      options.screen_w = size.w, options.screen_h = size.h;
      engine::Harness h{options};
      h.settings().set_string("VremeQuit", "01/01/2020 10:00:00");  // back after years: a reward
      test_support::open_scene(h, scene);
      expect_backdrop_covers(h, screen);
      if (std::string_view(scene) == "Splash") continue;
      h.advance(1);
      // The corner buttons keep a margin from the edges; popups may reach nearer.
      expect_buttons_on_screen(h, h.get("Canvas/TopBar"), screen.grown(-20 * px));
      expect_buttons_on_screen(h, h.get("Canvas/PopUps"), screen);
      if (std::string_view(scene) == "Map") {
        // The arrows, and the room in front with its play button.
        expect_buttons_on_screen(h, h.get("Canvas/Carousel/BtnPrevious"), screen);
        expect_buttons_on_screen(h, h.get("Canvas/Carousel/BtnNext"), screen);
        expect_buttons_on_screen(h, h.get("Canvas/Carousel/Viewport/Content/Room1"), screen);
        continue;
      }
      expect_buttons_on_screen(h, h.get("Canvas/BtnPlay"), screen);
      const engine::SceneObject& daily = h.get("Canvas/DailyReward");
      expect_buttons_on_screen(h, daily, screen);
      const Box panel = screen_box(h, *daily.find_child("AnimationHolder/Body"));
      EXPECT_TRUE(panel.inside(screen)) << "daily reward panel at " << describe(panel);
    }
  }
}

// Phones and tablets by their real size. The phones have a notch on one side; the room must keep
// what a task needs clear of it and of the home-gesture strip along the bottom.
struct Device {
  const char* name;
  int w, h;
  float dpi;
  float notch_px;  // the safe-area inset on the left
};
constexpr Device kDevices[] = {{"6-inch phone", 2400, 1080, 440, 90},
                               {"6.7-inch phone", 2796, 1290, 460, 130},
                               {"8-inch tablet", 1280, 800, 189, 0},
                               {"10-inch tablet", 2048, 1536, 264, 0},
                               {"13-inch tablet", 2732, 2048, 264, 0}};

constexpr float kTouchMm = 8, kDrawnMm = 5, kHomeStripMm = 5;

// The share of a picture's width and height that its visible pixels take.
engine::Vec2 visible_share(const engine::Sprite& sprite) {
  static std::map<std::string, engine::Vec2> known;
  if (auto it = known.find(sprite.path); it != known.end()) return it->second;
  engine::Vec2 share{1, 1};
  if (SDL_Surface* loaded = IMG_Load(sprite.file.c_str())) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        if ((reinterpret_cast<const Uint32*>(row)[x] >> 24) > 16)
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    if (x1 >= 0) share = {float(x1 - x0 + 1) / float(s->w), float(y1 - y0 + 1) / float(s->h)};
    SDL_FreeSurface(s);
  }
  return known[sprite.path] = share;
}

// Where a touch area's centre is, on the screen: what the nearest-centre rule measures from.
engine::Vec2 touch_centre(const engine::Camera& cam, const game::Item& item) {
  const auto* collider = item.object().get_component<engine::Collider2D>();
  const engine::Vec2 w = item.object().local_to_world(collider ? collider->offset : engine::Vec2{});
  return cam.world_to_screen({w.x, w.y, 0});
}

// Half the diagonal of an item's picture on the screen: as far as it may reach from its centre.
float picture_reach_px(const engine::Camera& cam, const game::Item& item) {
  const auto* r = item.object().get_component<engine::SpriteRenderer>();
  if (!r || !r->sprite) return 0;
  const engine::Vec2 units = r->sprite->size_units();
  const engine::Vec3 scale = item.object().lossy_scale();
  return std::hypot(units.x * scale.x, units.y * scale.y) / 2 * cam.pixels_per_unit();
}

// Every item whose neighbours leave room (no other item's centre within the roomy size, no
// other picture within half of it) takes presses all round its centre that far across, wherever
// it shows clear of the screen's edges and the controls. Returns how many items had room.
int expect_roomy_touch_areas(engine::Harness& h, const Device& d, float controls_px) {
  const engine::Camera& cam = *engine::Camera::main();
  const float reach = engine::kRoomyTouchMm / 2 * d.dpi / 25.4f;
  std::vector<game::Item*> items;
  for (game::Item* item : h.engine().find_objects_of_type<game::Item>())
    if (item->enabled() && item->object().active_in_hierarchy()) items.push_back(item);
  const engine::PointerRouter::Survey survey(engine::pointer_router());
  int roomy = 0;
  for (const game::Item* item : items) {
    const engine::Vec2 c = touch_centre(cam, *item);
    const Box clear{d.notch_px, 0, float(d.w), float(d.h) - controls_px};
    if (!clear.grown(-reach).contains(c)) continue;
    const bool crowded = std::any_of(items.begin(), items.end(), [&](const game::Item* other) {
      if (other == item) return false;
      const float apart = engine::distance(c, touch_centre(cam, *other));
      return apart < 2 * reach || apart - picture_reach_px(cam, *other) < reach;
    });
    if (crowded) continue;
    ++roomy;
    for (int i = 0; i < 12; ++i) {
      const float a = float(i) * 3.14159265f / 6;
      const engine::Vec2 p = c + engine::Vec2{std::cos(a), std::sin(a)} * (reach * 0.95f);
      const engine::SceneObject* hit = engine::pointer_router().hit(p);
      EXPECT_TRUE(hit && (hit == &item->object() || hit->is_descendant_of(item->object())))
          << item->object().name() << " not reached at " << describe(p) << ", "
          << (hit ? hit->name() : "nothing") << " is";
    }
  }
  return roomy;
}

TEST(ScreenLayout, EveryDeviceGetsFingertipTargetsAndKeepsTasksClearOfNotchAndStrip) {
  for (const Device& d : kDevices) {
    const float px_per_mm = d.dpi / 25.4f;
    int roomy_items = 0;
    for (int room = 1; room <= game::ItemsData::kRoomCount; ++room) {
      SCOPED_TRACE(std::string(d.name) + " room " + std::to_string(room));
      auto options = test_support::game_options();
      options.screen_w = d.w, options.screen_h = d.h, options.dpi = d.dpi;
      engine::Harness h{options};
      engine::safe_insets() = {d.notch_px, 0, 0, 0};
      test_support::start_room(h, room);
      h.advance(3.5f);  // the whole room has shown; the view is as it plays
      const engine::Camera& cam = *engine::Camera::main();
      const float ppu = cam.pixels_per_unit();
      const float fingertip_mm =
          engine::kMinTouchSize * engine::kWorldUnitsPerCanvasUnit * ppu / px_per_mm;
      EXPECT_GE(fingertip_mm, kTouchMm);
      const float row = 150.0f * d.h / 1080, strip = kHomeStripMm * px_per_mm;
      roomy_items += expect_roomy_touch_areas(h, d, row);
      float smallest = 1e9f;
      std::string smallest_name;
      for (game::Item* item : h.engine().find_objects_of_type<game::Item>()) {
        const auto* r = item->object().get_component<engine::SpriteRenderer>();
        if (!item->enabled() || !r || !r->sprite || item->object().name().rfind("HLP_", 0) == 0)
          continue;
        const engine::Vec2 share = visible_share(*r->sprite);
        const engine::Vec3 scale = item->object().lossy_scale();
        const engine::Vec2 units = r->sprite->size_units();
        const float mm = std::sqrt(std::abs(units.x * scale.x * share.x) *
                                   std::abs(units.y * scale.y * share.y)) *
                         ppu / px_per_mm;
        if (mm < smallest) smallest = mm, smallest_name = item->object().name();
      }
      EXPECT_GE(smallest, kDrawnMm) << smallest_name;
      // Every place can be brought where a finger reaches it clear of the notch, the strip and
      // the controls: the view centred on it as far as it goes.
      const std::string folder = "RoomCanvas/ImageBG/Room" + std::to_string(room) + "/";
      std::vector<std::string> names = places(room);
      names.push_back("Trash");
      for (const std::string& name : names) {
        const engine::Vec3 at = h.get(folder + name).world_position();
        if (cam.zoom > 1) {
          engine::Camera::main()->pan = at.xy() - cam.object().world_position().xy();
          h.step();
        }
        const engine::Vec2 p = cam.world_to_screen(at);
        EXPECT_GE(p.x, d.notch_px) << name << " under the notch";
        EXPECT_GE(p.y, strip) << name << " in the home strip at " << describe(p);
        EXPECT_LE(p.y, d.h - row) << name << " under the controls at " << describe(p);
      }
      // The controls keep clear of the notch.
      for (const auto& part : h.get("Canvas/TopBar").children())
        EXPECT_GE(screen_box(h, *part).x0, d.notch_px - 1) << part->name();
      for (const char* slot : {"ToolSlot1", "ToolSlot2", "ToolSlot3"})
        EXPECT_GE(screen_box(h, h.get(std::string("Canvas/ToolTray/") + slot)).x0, d.notch_px - 1);
    }
    // Some items in every shape have room, or the rule above checked nothing.
    EXPECT_GT(roomy_items, 0) << d.name;
  }
}

}  // namespace

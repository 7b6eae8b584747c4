// Dirt a child can see: every cobweb, stain and smudge, on every anchor it may start on, stands
// out from the art under it by at least 3:1 (the contrast ratio of relative luminance), measured
// on the drawn room by drawing it with the dirt and without.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "game/state/items_data.h"
#include "support/game_support.h"

namespace {

constexpr int kW = 1920, kH = 1080;

class Shot {
 public:
  Shot(engine::Platform& platform, const std::filesystem::path& file) {
    if (!platform.save_screenshot(file)) return;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return;
    s_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
  }
  ~Shot() {
    if (s_) SDL_FreeSurface(s_);
  }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;
  bool ok() const { return s_ && s_->w == kW && s_->h == kH; }
  // The pixel at (x, y), y down from the top as the file stores it.
  Uint32 at(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(s_->pixels) + y * s_->pitch;
    return reinterpret_cast<const Uint32*>(row)[x];
  }

 private:
  SDL_Surface* s_ = nullptr;
};

float linear(Uint32 channel) {
  const float c = static_cast<float>(channel & 0xff) / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float luminance(Uint32 p) {
  return 0.2126f * linear(p >> 16) + 0.7152f * linear(p >> 8) + 0.0722f * linear(p);
}

float contrast(float a, float b) {
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// How much of what the dirt paints stands at 3:1 or more against the art it covers. A third is
// enough to trace its whole shape: a dark rim on a light wall, a light core on dark wood.
float share_standing_out(const Shot& with, const Shot& without, engine::Vec2 centre, int reach) {
  int changed = 0, standing = 0;
  const int cx = static_cast<int>(centre.x), cy = kH - 1 - static_cast<int>(centre.y);
  for (int y = std::max(0, cy - reach); y < std::min(kH, cy + reach); ++y)
    for (int x = std::max(0, cx - reach); x < std::min(kW, cx + reach); ++x) {
      const Uint32 a = with.at(x, y), b = without.at(x, y);
      if ((a & 0xffffff) == (b & 0xffffff)) continue;
      ++changed;
      if (contrast(luminance(a), luminance(b)) >= 3.0f) ++standing;
    }
  return changed ? static_cast<float>(standing) / static_cast<float>(changed) : 0;
}

struct Dirt {
  engine::SceneObject* object;
  std::vector<std::string> anchors;
};

// Every dirt item of the room with the anchors its row may start it on.
std::vector<Dirt> dirt_of(engine::Harness& h, int room) {
  std::vector<Dirt> out;
  const std::string folder = "RoomCanvas/ImageBG/Room" + std::to_string(room) + "/";
  for (const auto& [key, data] : *game::ItemsData::ActiveRoom) {
    if (data.ACTION != game::ItemActionType::clean) continue;
    Dirt d{nullptr, game::SplitList(data.START_POS_ANCHORS, game::EmptyPieces::drop)};
    for (const std::string& a : d.anchors)
      if (engine::SceneObject* anchor = h.find(folder + a); anchor && anchor->child_count() > 0)
        d.object = anchor->child(0);
    out.push_back(d);
  }
  return out;
}

TEST(DirtContrast, EveryDirtStandsOutFromTheArtUnderItOnEveryStartAnchor) {
  for (int room = 1; room <= game::ItemsData::kRoomCount; ++room) {
    auto options = test_support::game_options();
    options.screen_w = kW, options.screen_h = kH;
    engine::Harness h{options};
    test_support::start_room(h, room);
    h.advance(2.5f);
    engine::Platform platform{h.engine(), engine::PlatformOptions{}};
    const auto file = h.data_dir() / "shot.png";
    const std::string folder = "RoomCanvas/ImageBG/Room" + std::to_string(room) + "/";
    std::vector<Dirt> dirt = dirt_of(h, room);
    for (const Dirt& d : dirt)
      if (d.object) d.object->set_active(false);
    for (const Dirt& d : dirt) {
      ASSERT_NE(d.object, nullptr) << "room " << room;
      for (const std::string& a : d.anchors) {
        SCOPED_TRACE("room " + std::to_string(room) + " " + d.object->name() + " on " + a);
        d.object->set_parent(&h.get(folder + a), false);
        d.object->set_local_position({0, 0, 0});
        const Shot without(platform, file);
        d.object->set_active(true);
        const Shot with(platform, file);
        d.object->set_active(false);
        ASSERT_TRUE(with.ok() && without.ok());
        const float share = share_standing_out(with, without, h.screen_of(folder + a), 140);
        EXPECT_GE(share, 1.0f / 3) << "only " << 100 * share << "% of it stands out";
      }
    }
  }
}

}  // namespace

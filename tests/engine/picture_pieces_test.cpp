// A picture larger than the screen is made only where the screen shows it, with the pixels the
// whole picture has there, and the screen never shows a gap as the view moves over it. A large
// picture made in bands has the pixels of one made at once.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/picture_maker.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/svg_root.h"
#include "engine/render/texture_bands.h"
#include "support/software_screen.h"
#include "support/test_support.h"

namespace {

Uint32 pixel(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                         static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
}

// The largest difference of one channel between `piece` and the same place of `whole`. The
// outlines' smoothing differs by a few levels at another scale; a misplaced pixel by far more.
int difference(Uint32 a, Uint32 b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                   static_cast<int>((b >> shift) & 0xff)));
  return most;
}

int largest_difference(const SDL_Surface* whole, const SDL_Surface* piece, int px, int py) {
  int most = 0;
  for (int y = 0; y < piece->h; ++y)
    for (int x = 0; x < piece->w; ++x)
      most = std::max(most, difference(pixel(whole, px + x, py + y), pixel(piece, x, y)));
  return most;
}

// The share of `piece`'s pixels that differ from the same place of `whole` by more than 8 levels.
// The rasteriser steps along a slanted edge from where its picture starts, so a long one lands a
// fraction of a pixel elsewhere in a picture made in bands; a band missing or out of place would
// show in whole rows.
double share_differing(const SDL_Surface* whole, const SDL_Surface* piece, int px, int py) {
  long differing = 0;
  for (int y = 0; y < piece->h; ++y)
    for (int x = 0; x < piece->w; ++x)
      differing += difference(pixel(whole, px + x, py + y), pixel(piece, x, y)) > 8;
  return static_cast<double>(differing) / (static_cast<double>(piece->w) * piece->h);
}

TEST(PicturePieceTest, APieceHasThePixelsOfTheWholePictureThere) {
  engine::Harness h{test_support::options()};
  engine::PictureMaker maker(0);
  struct Case {
    const char* sprite;
    int w, h;
    engine::PicturePiece piece;
  };
  const Case cases[] = {
      {"BGCompressed/Room6", 3584, 2016, {426, 0, 2732, 2016}},     // a 4:3 screen's middle
      {"BGCompressed/Room6", 3584, 2016, {0, 0, 1, 1}},             // a corner pixel
      {"BGCompressed/Room2", 1931, 1086, {877, 333, 701, 753}},     // odd places, to the bottom
      {"Art/Items/Room1/Pillow_A", 530, 530, {17, 250, 400, 280}},  // a view box of its own scale
  };
  for (const Case& c : cases) {
    const engine::SpriteRef sprite = engine::load_sprite(c.sprite);
    engine::PictureMaker::Made whole = maker.make(sprite, 1, c.w, c.h);
    engine::PictureMaker::Made piece = maker.make(sprite, 1, c.w, c.h, c.piece);
    ASSERT_TRUE(whole.surface && piece.surface) << c.sprite;
    EXPECT_FALSE(piece.uncut) << c.sprite;
    EXPECT_EQ(piece.surface->w, c.piece.w) << c.sprite;
    EXPECT_EQ(piece.surface->h, c.piece.h) << c.sprite;
    EXPECT_LE(largest_difference(whole.surface, piece.surface, c.piece.x, c.piece.y), 8)
        << c.sprite << " at " << c.piece.x << "," << c.piece.y;
    SDL_FreeSurface(whole.surface);
    SDL_FreeSurface(piece.surface);
  }
}

// The bands of one picture, sent to a texture as the renderer sends them and drawn into a surface
// in the format of `like`; `opaque` as the texture judged it.
SDL_Surface* through_a_texture(std::vector<engine::PictureMaker::Made>& bands,
                               const SDL_Surface* like, bool& opaque) {
  SDL_Surface* drawn =
      SDL_CreateRGBSurfaceWithFormat(0, like->w, like->h, 32, like->format->format);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(drawn);
  std::optional<engine::TextureBands> tex =
      engine::TextureBands::start(r, bands.front().surface, bands.front().rows);
  EXPECT_TRUE(tex);
  for (engine::PictureMaker::Made& band : bands) {
    EXPECT_TRUE(band.band());
    EXPECT_TRUE(tex && tex->add(band.surface, band.first_row)) << "at row " << band.first_row;
    SDL_FreeSurface(band.surface);
  }
  SDL_Texture* t = tex && tex->done() ? tex->take(opaque) : nullptr;
  EXPECT_TRUE(t) << "every row arrived";
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(r, t, nullptr, nullptr);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  return drawn;
}

// A large picture comes in bands of rows, on the workers and, over several frames' work, without
// them; sent to a texture they have the pixels of the picture made at once, and it is as opaque.
TEST(PicturePieceTest, APictureMadeInBandsHasThePixelsOfOneMadeAtOnce) {
  engine::Harness h{test_support::options()};
  struct Case {
    const char* sprite;
    int w, h;
    engine::PicturePiece piece;
    int workers;
  };
  const Case cases[] = {
      {"BGCompressed/Room6", 1920, 1080, {}, 0},                    // a room at 1080p
      {"BGCompressed/Room2", 3584, 2016, {426, 0, 2732, 2016}, 0},  // a 4:3 screen's middle
      {"BGCompressed/Room5", 1366, 768, {}, 0},                     // opaque only once closed
      {"BGCompressed/Room6", 1920, 1080, {}, 1},
  };
  for (const Case& c : cases) {
    const engine::SpriteRef sprite = engine::load_sprite(c.sprite);
    engine::PictureMaker at_once(0), in_bands(c.workers);
    engine::PictureMaker::Made whole = at_once.make(sprite, 1, c.w, c.h, c.piece);
    ASSERT_TRUE(whole.surface) << c.sprite;
    EXPECT_FALSE(whole.band());
    in_bands.request(sprite, 1, c.w, c.h, c.piece);
    std::vector<engine::PictureMaker::Made> bands;
    const auto rows_in = [&] {
      int rows = 0;
      for (const engine::PictureMaker::Made& band : bands)
        rows += band.surface->h;
      return rows;
    };
    if (c.workers > 0) bands = in_bands.finish();
    int frames = 0;
    for (; rows_in() < whole.rows && frames < 10000; ++frames) {
      in_bands.work(1);
      std::vector<engine::PictureMaker::Made> more = in_bands.take();
      bands.insert(bands.end(), more.begin(), more.end());
    }
    ASSERT_GT(bands.size(), 2u) << c.sprite;
    if (c.workers == 0) {
      EXPECT_GT(frames, 2) << c.sprite << ": never all in one frame";
    }
    bool opaque = false;
    SDL_Surface* drawn = through_a_texture(bands, whole.surface, opaque);
    EXPECT_LT(share_differing(whole.surface, drawn, 0, 0), 0.002) << c.sprite;
    EXPECT_EQ(opaque, whole.opaque) << c.sprite;
    SDL_FreeSurface(whole.surface);
    SDL_FreeSurface(drawn);
  }
}

// A picture asked for at once while it is in bands is made whole then, and the bands still come;
// a picture begun is finished when what is queued is dropped, and one not begun is not made.
TEST(PicturePieceTest, APictureInBandsIsFinishedAndOneAskedAtOnceIsWhole) {
  engine::Harness h{test_support::options()};
  const engine::SpriteRef room = engine::load_sprite("BGCompressed/Room6");
  const auto rows_of = [](const std::vector<engine::PictureMaker::Made>& made) {
    int rows = 0;
    for (const engine::PictureMaker::Made& m : made) {
      rows += m.surface->h;
      SDL_FreeSurface(m.surface);
    }
    return rows;
  };
  engine::PictureMaker maker(0);
  maker.request(room, 1, 1920, 1080);
  maker.work(1);
  engine::PictureMaker::Made now = maker.make(room, 1, 1920, 1080);
  ASSERT_TRUE(now.surface);
  EXPECT_FALSE(now.band());
  EXPECT_EQ(now.surface->h, 1080);
  SDL_FreeSurface(now.surface);
  EXPECT_EQ(rows_of(maker.finish()), 1080) << "the bands go on";

  maker.request(room, 1, 1920, 1080);
  maker.request(room, 2, 640, 360);
  maker.work(1);  // begins the larger
  maker.drop_queued();
  EXPECT_EQ(rows_of(maker.finish()), 1080);
}

TEST(PicturePieceTest, ARootOfAFormThatCannotBeFollowedIsNotCut) {
  const engine::PicturePiece piece{10, 10, 20, 20};
  for (const char* svg : {
           R"(<svg width="30mm" height="10mm" viewBox="0 0 300 100"></svg>)",
           R"(<svg width="300" height="100" viewBox="0 0 100 100"></svg>)",
           R"(<svg viewBox="0 0 300 100" preserveAspectRatio="none"></svg>)",
           R"(<svg width="300.5" height="100" viewBox="0 0 300.5 100"></svg>)",
           "<g/>",
       })
    EXPECT_FALSE(engine::svg_piece(svg, 300, 100, piece)) << svg;
  // The root's other attributes stay; one that closes itself still does.
  const auto cut = engine::svg_piece(
      R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="2" width="300" height="100"/>)", 600,
      200, piece);
  ASSERT_TRUE(cut);
  EXPECT_EQ(*cut,
            R"(<svg xmlns="http://www.w3.org/2000/svg" stroke-width="2"   width="20" height="20" )"
            R"(viewBox="5.000000 5.000000 10.000000 10.000000"/>)");
}

class PictureOverTheScreenTest : public ::testing::Test {
 protected:
  static constexpr int kW = 1440, kH = 1080;  // 4:3, narrower than the 3:1 picture
  void SetUp() override {
    engine::Engine& e = h.engine();
    e.set_screen_size(kW, kH);
    engine::SceneObject* cam_object = e.create_object("Main Camera");
    cam_object->set_tag("MainCamera");
    cam = cam_object->add_component<engine::Camera>();
    engine::SceneObject* o = e.create_object("Wide");
    o->add_component<engine::SpriteRenderer>()->sprite = engine::load_sprite("Pictures/Room");
    o->set_local_scale({10, 10, 1});  // 3240 x 1080 pixels, a screen tall
    h.step();
  }
  static int texture_width(const engine::Quad& q) {
    int w = 0;
    SDL_QueryTexture(q.tex, nullptr, nullptr, &w, nullptr);
    return w;
  }
  // The view rests: frames until `made`, or a bound no machine needs. The piece is made in bands
  // sized by the time each frame has, so how many frames that takes is the machine's.
  template <class Made>
  void draw_at_rest_until(Made made) {
    for (int i = 0; i < 40 || (i < 5000 && !made()); ++i)
      renderer->draw(h.engine());
  }
  bool covers_the_screen(const engine::Quad& q) {
    return q.dst.x <= 0 && q.dst.y <= 0 && q.dst.x + q.dst.w >= kW && q.dst.y + q.dst.h >= kH;
  }

  engine::Harness h{test_support::options()};
  engine::Camera* cam = nullptr;
  test_support::SoftwareScreen screen{kW, kH};
  SDL_Surface* target = screen.target;
  std::unique_ptr<engine::Renderer>& renderer = screen.renderer;
};

TEST_F(PictureOverTheScreenTest, AtRestOnlyTheShownPartIsMadeWithTheWholePicturesPixels) {
  draw_at_rest_until([&] { return texture_width(screen.only_quad()) <= kW + 2; });
  const engine::Quad& q = screen.only_quad();
  EXPECT_TRUE(covers_the_screen(q));
  EXPECT_LE(texture_width(q), kW + 2) << "made for the screen, not 3240 wide";

  SDL_RWops* rw = SDL_RWFromFile(engine::load_sprite("Pictures/Room")->file.c_str(), "rb");
  SDL_Surface* whole = IMG_LoadSizedSVG_RW(rw, 3240, 1080);
  SDL_RWclose(rw);
  SDL_Surface* shown = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(whole);
  EXPECT_LT(share_differing(shown, target, (3240 - kW) / 2, 0), 0.002);  // made in bands
  SDL_FreeSurface(shown);
}

TEST_F(PictureOverTheScreenTest, AZoomedViewPanningAcrossItNeverShowsAGap) {
  cam->zoom = 1.2f;  // 3888 x 1296: a screen and a bit tall
  // From one end of the picture to the other and back, resting at each end.
  for (const float to : {-9.0f, 9.0f, -9.0f}) {
    const engine::Vec2 from = cam->pan;
    for (int i = 0; i <= 80; ++i) {
      const float t = std::min(1.0f, static_cast<float>(i) / 40);
      cam->pan = {from.x + (to - from.x) * t, 0.8f * t * (to > 0 ? 1 : -1)};
      renderer->draw(h.engine());
      ASSERT_TRUE(covers_the_screen(screen.only_quad())) << "towards " << to << ", frame " << i;
    }
    draw_at_rest_until([&] { return texture_width(screen.only_quad()) < 3000; });
    ASSERT_TRUE(covers_the_screen(screen.only_quad()));
    EXPECT_LT(texture_width(screen.only_quad()), 3000) << "at rest, the part a pan may soon reach";
  }
}

}  // namespace

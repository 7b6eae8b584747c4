// Which of a frame's quads are dropped as unseen: off the screen, or wholly behind one later
// opaque, upright quad; everything that may still show a pixel is kept, in order.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/quad.h"

namespace {

// Builds short lists of quads in drawing order, passes them to engine::drop_unseen, which edits
// the list in place, and checks what is left. Order in each initializer matters, because a quad is
// hidden by one that comes after it. The last argument says whether quads are drawn on whole
// pixels, and the result tells whether a single quad hides the whole screen.
engine::Quad quad(float x, float y, float w, float h, bool opaque = true) {
  engine::Quad q;
  q.dst = {x, y, w, h};
  q.opaque = opaque;
  return q;
}

struct Case {
  const char* what;
  engine::Quad back, front;
  bool back_kept;
};

TEST(UnseenQuads, AQuadGoesOnlyWhenNoPixelOfItCanShow) {
  engine::Quad faded = quad(0, 0, 100, 100);
  // The opaque flag stays true here, so alpha just short of full must be enough to keep what lies
  // behind.
  faded.a = 254;
  engine::Quad turned = quad(0, 0, 100, 100);
  turned.angle = 1;
  engine::Quad clipped = quad(0, 0, 100, 100);
  clipped.clipped = true;
  clipped.clip = {0, 0, 50, 100};
  engine::Quad back_clipped = quad(0, 0, 100, 100);
  back_clipped.clipped = true;
  back_clipped.clip = {0, 0, 40, 40};
  // Edges are x plus width: 10 + 91 = 101 sticks out past 100. The front at 0.5 with width 29.9
  // would reach 30.4, but cut to 0 and 29 it stops short of the back's edge at 30.
  const Case cases[] = {
      {"behind an opaque quad", quad(10, 10, 20, 20), quad(0, 0, 100, 100), false},
      {"behind a see-through picture", quad(10, 10, 20, 20), quad(0, 0, 100, 100, false), true},
      {"behind a faded opaque picture", quad(10, 10, 20, 20), faded, true},
      {"behind a turned picture", quad(10, 10, 20, 20), turned, true},
      {"reaching out by one pixel", quad(10, 10, 91, 20), quad(0, 0, 100, 100), true},
      {"the front cut to whole pixels", quad(10, 10, 20, 20), quad(0.5f, 0.5f, 29.9f, 100), true},
      {"outside the front's clip", quad(60, 10, 20, 20), clipped, true},
      {"inside the front's clip", quad(10, 10, 20, 20), clipped, false},
      {"clipped itself to what the front hides", back_clipped, quad(0, 0, 50, 50), false},
      {"off the screen", quad(-50, 10, 40, 20), quad(150, 150, 1, 1), false},
  };
  for (const Case& c : cases) {
    std::vector<engine::Quad> quads{c.back, c.front};
    engine::drop_unseen(quads, 200, 200, true);
    EXPECT_EQ(quads.size(), c.back_kept ? 2u : 1u) << c.what;
    // The count alone would not tell which quad went; the front must survive.
    EXPECT_EQ(quads.back().dst.x, c.front.dst.x) << c.what;
  }
}

TEST(UnseenQuads, AScreenCoveringPictureHidesAllBehindItAndSaysSo) {
  std::vector<engine::Quad> quads{quad(0, 0, 200, 100), quad(0, 100, 200, 100),
                                  quad(-1, -1, 202, 202), quad(5, 5, 10, 10, false)};
  EXPECT_TRUE(engine::drop_unseen(quads, 200, 200, true));
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].dst.w, 202);
  EXPECT_EQ(quads[1].dst.w, 10);

  // The opaque quad ends at x = 150 and the see-through one fills the rest, so neither covers the
  // screen alone.
  std::vector<engine::Quad> band{quad(0, 0, 150, 200), quad(150, 0, 50, 200, false)};
  EXPECT_FALSE(engine::drop_unseen(band, 200, 200, true)) << "two quads together are not one";
  EXPECT_EQ(band.size(), 2u);
}

TEST(UnseenQuads, WithoutWholePixelsAFrontBetweenPixelsMustReachAPixelFurther) {
  // The front spans 9.5 to 30.5, only half a pixel beyond the back's 10 to 30.
  std::vector<engine::Quad> edge{quad(10, 10, 20, 20), quad(9.5f, 9.5f, 21, 21)};
  engine::drop_unseen(edge, 200, 200, false);
  EXPECT_EQ(edge.size(), 2u);
  std::vector<engine::Quad> wide{quad(10, 10, 20, 20), quad(7, 7, 26, 26)};
  engine::drop_unseen(wide, 200, 200, false);
  EXPECT_EQ(wide.size(), 1u);
  // On whole pixels every renderer fills the same pixels: the test is exact.
  std::vector<engine::Quad> same{quad(10, 10, 20, 20), quad(10, 10, 20, 20)};
  engine::drop_unseen(same, 200, 200, false);
  EXPECT_EQ(same.size(), 1u);
  // Its right edge is -40 + 40 = 0, which touches the screen without filling a pixel.
  std::vector<engine::Quad> off{quad(-40, 10, 40, 20), quad(150, 150, 1, 1)};
  engine::drop_unseen(off, 200, 200, false);
  EXPECT_EQ(off.size(), 1u) << "ends at the screen's left edge";
  std::vector<engine::Quad> screen{quad(20, 20, 5, 5), quad(0, 0, 200, 200)};
  EXPECT_TRUE(engine::drop_unseen(screen, 200, 200, false));
}

}  // namespace

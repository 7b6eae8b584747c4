// The display's density: what the platform reports, what --dpi says over it, and the guess
// while nothing is known.
#include "engine/input/display_size.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "support/test_support.h"

namespace {

TEST(DisplaySize, TheOverrideWinsAndNonsenseIsUnknown) {
  auto o = test_support::options();
  o.screen_w = 2400;
  o.screen_h = 1080;
  engine::Harness h(o);
  engine::DisplaySize& d = h.display();
  struct Case {
    float reported, override_dpi, want_dpi;
  };
  for (const Case c : {Case{0, 0, 0}, Case{254, 0, 254}, Case{254, 440, 440}, Case{0, 440, 440},
                       Case{254, 49, 254}, Case{20, 0, 0}, Case{5000, 0, 0}, Case{254, 1e9f, 254},
                       Case{-96, 0, 0}}) {
    d.set_reported_dpi(c.reported);
    d.set_override_dpi(c.override_dpi);
    EXPECT_EQ(d.dpi(), c.want_dpi) << c.reported << " reported, " << c.override_dpi << " asked";
    // Unknown: this 1080-pixel side is taken as a tablet's 120 mm.
    const float want_ppmm = c.want_dpi > 0 ? c.want_dpi / 25.4f : 9.0f;
    EXPECT_FLOAT_EQ(d.pixels_per_mm(), want_ppmm);
  }
}

TEST(DisplaySize, AHarnessStartsFromItsOwnDensity) {
  auto o = test_support::options();
  o.dpi = 264;
  {
    engine::Harness h(o);
    EXPECT_EQ(h.display().dpi(), 264);
  }
  engine::Harness fresh(test_support::options());
  EXPECT_FALSE(fresh.display().known());
}

}  // namespace

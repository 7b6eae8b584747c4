// The headless platform: web addresses (only http and https open), and the frame loop on
// virtual time.
#include <gtest/gtest.h>

#include "engine/platform/app_loop.h"
#include "engine/platform/platform.h"
#include "engine/platform/url.h"
#include "support/test_support.h"

namespace {

// The harness is declared first because the platform is built on its engine.
class PlatformTest : public ::testing::Test {
 protected:
  engine::Harness h{test_support::options()};
  engine::Platform platform{h.engine(), engine::PlatformOptions{}};
};

TEST_F(PlatformTest, OnlyWebAddressesOpen) {
  struct Case {
    const char* url;
    bool opens;
  };
  // The scheme is matched without regard to case, but an address also needs something after the
  // slashes and may hold no space or line break.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"", false},
      {"httpx://example.org", false},
      {"HTTPS://Example.org/", true},
      {"https://", false},
      {"https://a.org/x y", false},
      {"https://a.org/\nsecond line", false},
  };
  for (const Case& c : cases) {
    // Cleared for each case so that the count of one line belongs to this call alone.
    h.log().clear_memory();
    EXPECT_EQ(engine::open_url(c.url), c.opens) << c.url;
    ASSERT_EQ(h.log().lines().size(), 1u) << c.url;  // one line either way
    EXPECT_EQ(h.log().lines()[0].find('\n'), std::string::npos) << c.url;
    EXPECT_EQ(h.log().contains("refused"), !c.opens) << c.url;
  }
  // Refused addresses leave the last opened one in place, with its letter case kept.
  EXPECT_EQ(platform.last_url(), "HTTPS://Example.org/");
}

TEST_F(PlatformTest, HeadlessLoopRunsFixedStepsOfVirtualTime) {
  engine::LoopOptions o;
  o.headless_seconds = 2;
  // Two virtual seconds make 120 frames, so each step is a sixtieth of a second.
  EXPECT_EQ(engine::run_loop(h.engine(), platform, o), 120u);
  int left = 10;
  o.headless_seconds = 0;
  // With the time limit at 0, this callback ends the loop: left falls from 10 to 0 on the tenth
  // call, and that tenth frame is counted.
  o.after_frame = [&] { return --left > 0; };
  EXPECT_EQ(engine::run_loop(h.engine(), platform, o), 10u);
  // A quit requested beforehand is seen before the first frame, so none runs.
  platform.request_quit();
  EXPECT_EQ(engine::run_loop(h.engine(), platform, o), 0u);
}

}  // namespace

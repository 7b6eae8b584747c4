// The frame-rate label and the rich-text helpers for log lines.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/diagnostics/string_logging_extensions.h"
#include "support/game_support.h"

namespace {

// Each case builds its own harness, so no time or text carries over from the case before. The
// label has to stay empty until the half second is reached, then show the mean rate with two
// decimals in the colour for that rate.
TEST(FpsLabelTest, ShowsTheMeanRateTwiceASecondInItsColour) {
  struct Case {
    std::int64_t step_us;
    int frames;  // frames until the first update
    const char* text;
    engine::Color color;
  };
  // Thirty steps of 16667 us make 0.50001 s, just past the half second, while 29 make only 0.483
  // s. Ten steps of 50 ms reach it as well.
  const Case cases[] = {
      {16667, 30, "60.00 FPS", {0, 1, 0, 1}},
      {50000, 10, "20.00 FPS", {1, 0.9215686f, 0.0156863f, 1}},
      // Five single-precision steps of 0.1 s leave a hair of the half second.
      {100000, 6, "10.00 FPS", {1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    auto options = test_support::game_options();
    options.step_us = c.step_us;
    engine::Harness h{options};
    h.load_scene("Quiet");
    h.engine().instantiate("Prefabs/FpsLabel");
    auto* label = h.get("FpsLabel/Label").get_component<engine::Text>();
    // Stops one frame short, so an update that comes too early is caught as well as one that comes
    // too late.
    h.step(c.frames - 1);
    EXPECT_EQ(label->text, "") << c.text;
    h.step();
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, c.color) << c.text;
  }
}

TEST(StringLoggingExtensionsTest, WrapsTextInRichTextTags) {
  using namespace game::StringLoggingExtensions;
  EXPECT_EQ(Sized("x", 12), "<size=12>x</size>");
  EXPECT_EQ(Colored("x", game::Colors::red), "<color=red>x</color>");
  EXPECT_EQ(Colored("x", game::Colors::darkblue), "<color=darkblue>x</color>");
  EXPECT_EQ(Colored("x", game::Colors::yellow), "<color=yellow>x</color>");
  // A colour given as text goes into the tag as it stands, hash sign included.
  EXPECT_EQ(Colored("x", "#ff8800"), "<color=#ff8800>x</color>");
  EXPECT_EQ(Bold(Italics("x")), "<b><i>x</i></b>");
}

}  // namespace

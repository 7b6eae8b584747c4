// The grown-ups' settings: behind the parental gate on Home, stored under their own keys, off
// unless the key holds exactly 1. Relaxed play takes the countdown away; keep opened rooms lets
// the map open every room reached before.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/autoplay.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/game_support.h"
#include "support/gate_support.h"

namespace {

using game::GameData;
using test_support::answer_gate;
using test_support::gate_open;

constexpr const char* kSettings = "Canvas/PopUps/PopUpSettings";
constexpr const char* kGrownUps = "Canvas/PopUps/PopUpGrownUps";
constexpr const char* kTimer = "Canvas/TopBar/TimePlate/TxtTimeLeft";

// A stored switch: absent, a number, or text.
struct Stored {
  std::optional<int> number;
  const char* text = nullptr;
  // Writes only the fields that are set, so a Stored with neither leaves the key absent. Text
  // lands under the same key as a number would, which lets a case check that "1" as text does not
  // count as 1.
  void put(engine::SettingsStore& store, const char* key) const {
    if (number) store.set_int(key, *number);
    if (text) store.set_string(key, text);
  }
};

// The same button is tapped before each answer, so only the answer decides whether the popup
// opens. The one frame stepped after each tap comes before the gate is answered.
TEST(GrownUps, TheirSettingsSitBehindTheGateAndStoreTheirSwitches) {
  engine::Harness h{test_support::game_options()};
  test_support::open_scene(h, "Home");
  h.tap(h.screen_of("Canvas/TopBar/BtnSettings"));
  h.advance(0.6f);
  const auto grown_ups = [&] {
    h.tap(h.screen_of(std::string(kSettings) + "/AnimationHolder/Body/BtnGrownUps"));
    h.step();
  };
  grown_ups();
  answer_gate(h, false);
  h.advance(0.6f);
  EXPECT_EQ(h.find(kGrownUps), nullptr);
  grown_ups();
  answer_gate(h, true);
  h.advance(0.6f);
  ASSERT_NE(h.find(kGrownUps), nullptr);

  const auto body = std::string(kGrownUps) + "/AnimationHolder/Body/";
  // Steps a frame before reading, so a tap made just before has had an update in which to reach
  // the Off picture. True means the switch is shown as off.
  const auto marked = [&](const char* button) {
    h.step();
    return h.get(body + button + "/Off").get_component<engine::Image>()->enabled();
  };
  EXPECT_FALSE(marked("BtnCountdown"));
  EXPECT_FALSE(marked("BtnRoomLocks"));
  EXPECT_FALSE(marked("BtnSound"));
  EXPECT_TRUE(marked("BtnEasyMoves"));  // off until a grown-up chooses it
  for (const char* button : {"BtnCountdown", "BtnRoomLocks", "BtnSound", "BtnEasyMoves"})
    h.tap(h.screen_of(body + button));
  EXPECT_TRUE(marked("BtnCountdown"));
  EXPECT_TRUE(marked("BtnRoomLocks"));
  EXPECT_TRUE(marked("BtnSound"));
  EXPECT_FALSE(marked("BtnEasyMoves"));
  // The countdown and room lock buttons name what is taken away, while their keys name the relief.
  // Marking BtnCountdown off therefore stores RelaxedPlay as 1, and BtnRoomLocks does the same to
  // KeepOpenedRooms. Easy moves and sound run the plain way: mark gone stores 1, mark shown stores
  // 0.
  EXPECT_EQ(h.settings().get_int("RelaxedPlay"), 1);
  EXPECT_EQ(h.settings().get_int("EasyMoves"), 1);
  EXPECT_EQ(h.settings().get_int("KeepOpenedRooms"), 1);
  EXPECT_EQ(h.settings().get_int("SoundOn"), 0);  // the settings popup's own switch
  // Tapping again has to write 0 over the stored 1, so each tap turns the switch round.
  h.tap(h.screen_of(body + "BtnCountdown"));
  EXPECT_FALSE(marked("BtnCountdown"));
  EXPECT_EQ(h.settings().get_int("RelaxedPlay"), 0);

  h.press_back();  // closes the grown-ups' popup, back on the settings popup
  h.advance(0.6f);
  EXPECT_EQ(h.find(kGrownUps), nullptr);
  EXPECT_NE(h.find(kSettings), nullptr);
}

TEST(GrownUps, InRelaxedPlayARoomLeftAloneNeverTimesOutAndTheBotStillFinishesIt) {
  engine::Harness h{test_support::game_options()};
  h.settings().set_int("RelaxedPlay", 1);
  test_support::start_room(h, 2);
  // Room 2 starts with 270 seconds. Even after the two seconds a fresh room holds still, 320 runs
  // about 48 seconds past where the time would have ended.
  h.advance(320.0f);  // longer than the room's countdown
  // The plate must be blank, not stuck on a number, for the child to see no countdown.
  EXPECT_EQ(h.get(kTimer).get_component<engine::Text>()->text, "");
  EXPECT_FALSE(GameData::bOutOfTime);
  EXPECT_FALSE(game::RoomScene::bPause);
  for (const char* popup : {"PopUpLevelFailed", "PopUpWatchVideoForTime"})
    EXPECT_EQ(h.find(std::string("Canvas/PopUps/") + popup), nullptr) << popup;
  EXPECT_EQ(test_support::plays(h, "TimeCountdown"), 0);

  // The bot advances the game through the harness's own step, and takes over a room that has
  // already been left alone for 320 seconds. A failure prints what it managed.
  app::Autoplay bot(h.engine(), [&](int frames) { h.step(frames); });
  const app::AutoplayResult played = bot.finish_room();
  EXPECT_TRUE(played.completed) << app::describe(played);
}

TEST(GrownUps, TheCountdownRunsOutAsBeforeUnlessRelaxedPlayIsExactlyOn) {
  // Absent, 0, 2 and the text "1" all have to count as off; a check for any nonzero number would
  // wrongly let 2 through.
  for (const Stored s : {Stored{}, Stored{0}, Stored{2}, Stored{std::nullopt, "1"}}) {
    SCOPED_TRACE(s.text ? s.text : s.number ? std::to_string(*s.number) : "absent");
    engine::Harness h{test_support::game_options()};
    s.put(h.settings(), "RelaxedPlay");
    test_support::start_room(h, 1);
    h.advance(2.1f);
    // Room 1 starts at 285 seconds, which is 4:45. The clock waits out the two-second hold, and by
    // 2.1 seconds its first second is gone, leaving 4:44.
    EXPECT_EQ(h.get(kTimer).get_component<engine::Text>()->text, "4:44");
    // From two seconds left, another 2.6 carry the clock through zero with some time over for a
    // popup to appear.
    test_support::run_clock_to(h, 2);
    h.advance(2.6f);
    EXPECT_TRUE(GameData::bOutOfTime);
    EXPECT_EQ(h.get(kTimer).get_component<engine::Text>()->text, "0:00");
    // Either popup will do: this test is about the time running out, not which offer follows.
    EXPECT_TRUE(h.find("Canvas/PopUps/PopUpWatchVideoForTime") ||
                h.find("Canvas/PopUps/PopUpLevelFailed"));
  }
}

TEST(GrownUps, KeepOpenedRoomsOpensOnTheMapEveryRoomReachedBefore) {
  struct Case {
    Stored keep;
    std::optional<int> last_level;  // the stored high-water mark
    int open;
  };
  // With the switch at 1 the stored mark is held between room 1 and the last room: 5 opens five
  // rooms, 99 opens them all, and -3 or no mark opens just the first. With anything else stored, a
  // mark of 5 still opens only room 1.
  for (const Case c : {
           Case{{1}, 5, 5},
           Case{{}, 5, 1},
           Case{{0}, 5, 1},
           Case{{std::nullopt, "1"}, 5, 1},
           Case{{1}, std::nullopt, 1},
           Case{{1}, 99, GameData::kLastRoom},
           Case{{1}, -3, 1},
       }) {
    // A switch that is absent and one stored as text both print as -1, and an absent mark prints
    // as 0.
    SCOPED_TRACE(testing::Message() << "keep " << (c.keep.number ? *c.keep.number : -1)
                                    << " stored " << c.last_level.value_or(0));
    engine::Harness h{test_support::game_options()};
    c.keep.put(h.settings(), "KeepOpenedRooms");
    if (c.last_level) h.settings().set_int("LastLevel", *c.last_level);
    test_support::open_scene(h, "Map");
    for (int n = 1; n <= GameData::kLastRoom; ++n) {
      const std::string button = "ButtonPlayRoom" + std::to_string(n);
      EXPECT_EQ(h.get(button).get_component<engine::Button>()->interactable, n <= c.open) << button;
    }
    // The map may limit the mark for its own buttons but must not write it back, so 99 and -3 are
    // still in the store afterwards.
    EXPECT_EQ(h.settings().get_int("LastLevel", 1), c.last_level.value_or(1));  // kept as it was
  }
}

TEST(GrownUps, AReturningPlayerWithRoomsKeptOpensRoomFiveFromTheMap) {
  engine::Harness h{test_support::game_options()};
  h.settings().set_int("KeepOpenedRooms", 1);
  h.settings().set_int("LastLevel", 5);
  test_support::open_scene(h, "Map");
  // Four taps on Next bring room 5's button to where it can be tapped, with time after each for
  // the carousel to move.
  for (int i = 0; i < 4; ++i) {
    h.tap(h.screen_of("Canvas/Carousel/BtnNext"));
    h.advance(0.6f);
  }
  h.advance(1.0f);
  h.tap(h.screen_of("ButtonPlayRoom5"));
  h.advance(0.5f);
  EXPECT_EQ(h.engine().scene_name(), "Room");
  // The Room scene serves every room, so its name alone would not show that room 5 was chosen.
  EXPECT_EQ(game::RoomScene::selectedRoom, 5);
}

}  // namespace

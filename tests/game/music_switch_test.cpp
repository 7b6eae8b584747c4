// The music as a player hears it: the menus' piece on Home and Map, the rooms' piece in a room,
// a fade between them, and nothing at all while the music switch or the sound switch over it is
// off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/autoplay.h"
#include "engine/ui/button.h"

#include "support/game_support.h"

namespace {

using game::SoundManager;

bool Playing(engine::Harness& h, const char* source) {
  return h.get(std::string("SoundManager/") + source)
      .get_component<engine::AudioSource>()
      ->is_playing();
}

// One way to reach a screen, with the source expected to play there and the one expected to stay
// silent, so a single loop can check both.
struct Screen {
  const char* name;
  std::function<void(engine::Harness&)> open;
  const char* piece;  // the source that plays there
  const char* other;
};

const Screen kScreens[] = {
    {"home", [](engine::Harness& h) { test_support::open_scene(h, "Home"); }, "MenuMusic",
     "GameplayMusic"},
    {"map", [](engine::Harness& h) { test_support::open_scene(h, "Map"); }, "MenuMusic",
     "GameplayMusic"},
    {"room", [](engine::Harness& h) { test_support::start_room(h, 1); }, "GameplayMusic",
     "MenuMusic"},
};

TEST(MusicSwitch, EachScreenPlaysItsPieceOnlyWhileTheSwitchIsOn) {
  for (const bool stored_off : {false, true}) {
    for (const Screen& screen : kScreens) {
      SCOPED_TRACE(std::string(screen.name) + (stored_off ? ", stored off" : ", nothing stored"));
      // A new harness for each of the six combinations keeps settings and playing sources from
      // leaking into the next one.
      engine::Harness h{test_support::game_options()};
      // Stored before the screen opens, so the music must honour it from the start. The other pass
      // stores nothing and expects music, so an absent key counts as on.
      if (stored_off) h.settings().set_int("MusicOn", 0);
      screen.open(h);
      h.advance(1.5f);
      EXPECT_EQ(Playing(h, screen.piece), !stored_off);
      EXPECT_FALSE(Playing(h, screen.other));
    }
  }
}

TEST(MusicSwitch, TheSettingsSwitchStopsAndStartsTheMusic) {
  engine::Harness h{test_support::game_options()};
  test_support::open_scene(h, "Home");
  h.advance(1.0f);
  h.tap(h.screen_of("Canvas/TopBar/BtnSettings"));
  h.advance(1.0f);
  const char* music_switch = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/BtnMusic";
  ASSERT_TRUE(Playing(h, "MenuMusic"));

  h.tap(h.screen_of(music_switch));
  h.advance(0.1f);
  EXPECT_FALSE(Playing(h, "MenuMusic")) << "silent at once, not after a fade";
  EXPECT_EQ(h.settings().get_int("MusicOn", -1), 0);
  EXPECT_TRUE(
      h.get(std::string(music_switch) + "/MusicOnOff").get_component<engine::Image>()->enabled());

  h.tap(h.screen_of(music_switch));
  h.step();
  EXPECT_TRUE(Playing(h, "MenuMusic"));
  EXPECT_EQ(h.settings().get_int("MusicOn", -1), 1);

  // Off again, then into a room: the room stays silent too.
  h.tap(h.screen_of(music_switch));
  h.load_scene("Room");
  h.advance(1.5f);
  EXPECT_FALSE(Playing(h, "GameplayMusic"));
}

TEST(MusicSwitch, EnteringARoomFadesTheMenuPieceIntoTheRoomPiece) {
  engine::Harness h{test_support::game_options()};
  test_support::open_scene(h, "Map");
  h.advance(1.5f);
  auto& menu = *h.get("SoundManager/MenuMusic").get_component<engine::AudioSource>();
  auto& room = *h.get("SoundManager/GameplayMusic").get_component<engine::AudioSource>();
  const float full = menu.volume, room_full = room.volume;
  h.load_scene("Room");
  // Equal power all the way: the two pieces' powers add up to one piece at full volume, with no
  // dip in the middle.
  for (int i = 0; i < 5; ++i) {
    h.advance(0.18f);
    EXPECT_TRUE(menu.is_playing());
    EXPECT_TRUE(room.is_playing());
    const float a = menu.volume / full, b = room.volume / room_full;
    EXPECT_NEAR(a * a + b * b, 1.0f, 0.02f) << "at " << 0.18f * (i + 1) << " s";
  }
  h.advance(0.2f);
  EXPECT_FALSE(menu.is_playing());
  EXPECT_EQ(menu.volume, full) << "its volume is back for the next time";
  EXPECT_EQ(room.volume, room_full);
}

TEST(MusicSwitch, EachGroupOfRoomsHasItsOwnPiece) {
  const std::pair<int, const char*> kRooms[] = {
      {1, "GameplayMusic"},       {3, "GameplayMusic"},       {4, "GameplayBounceMusic"},
      {6, "GameplayBounceMusic"}, {7, "GameplayBreezeMusic"}, {8, "GameplayBreezeMusic"}};
  for (const auto& [room, piece] : kRooms) {
    SCOPED_TRACE(room);
    engine::Harness h{test_support::game_options()};
    test_support::start_room(h, room);
    h.advance(2.5f);
    for (const char* source :
         {"MenuMusic", "GameplayMusic", "GameplayBounceMusic", "GameplayBreezeMusic"})
      EXPECT_EQ(Playing(h, source), std::string(source) == piece) << source;
  }
}

TEST(MusicSwitch, TheMenuPieceGoesOnWhereItLeft) {
  engine::Harness h{test_support::game_options()};
  test_support::open_scene(h, "Home");
  h.advance(20.0f);
  auto& menu = *h.get("SoundManager/MenuMusic").get_component<engine::AudioSource>();
  const float left_at = menu.position_s();
  ASSERT_GT(left_at, 15.0f);
  h.load_scene("Room");
  h.advance(30.0f);
  EXPECT_FALSE(menu.is_playing());
  h.load_scene("Home");
  h.advance(0.5f);
  EXPECT_TRUE(menu.is_playing());
  // On from where it was, plus the second it faded out for and the half it has played since.
  EXPECT_NEAR(menu.position_s(), left_at + 1.5f, 0.2f);
}

TEST(MusicSwitch, TheMusicDipsUnderTheRoomsFanfare) {
  engine::Harness h{test_support::game_options()};
  test_support::start_room(h, 1);
  h.advance(2.1f);
  auto& room = *h.get("SoundManager/GameplayMusic").get_component<engine::AudioSource>();
  const float full = room.volume;
  float lowest = full;
  app::Autoplay bot(h.engine(), [&](int frames) {
    h.step(frames);
    lowest = std::min(lowest, room.volume);
  });
  ASSERT_TRUE(bot.finish_room().completed);
  for (int i = 0; i < 30; ++i) {
    h.advance(0.1f);
    lowest = std::min(lowest, room.volume);
  }
  EXPECT_EQ(test_support::plays(h, "LevelCleared"), 1);
  EXPECT_NEAR(20 * std::log10(lowest / full), -6.0, 0.5) << "about 6 dB under the fanfare";
  EXPECT_TRUE(room.is_playing());
  EXPECT_EQ(room.volume, full) << "and back up after it";
}

// Sound off, however it was turned off (the settings popup, Home's button, a stored switch at
// launch), silences the music and leaves the music switch marked and out of reach; sound on
// again brings the music back.
TEST(MusicSwitch, TheSoundSwitchIsOverTheMusicSwitch) {
  const std::string body = "Canvas/PopUps/PopUpSettings/AnimationHolder/Body/";
  auto tap = [](engine::Harness& h, const std::string& path) {
    h.tap(h.screen_of(path));
    h.advance(0.1f);
  };
  struct Case {
    const char* way;
    bool stored_off;
    std::string button;  // what turns sound off and on again, with the popup open
  };
  for (const Case& c : {Case{"settings popup", false, body + "BtnSound"},
                        Case{"home button", false, "Canvas/TopBar/BtnSound"},
                        Case{"stored at launch", true, body + "BtnSound"}}) {
    SCOPED_TRACE(c.way);
    engine::Harness h{test_support::game_options()};
    if (c.stored_off) h.settings().set_int("SoundOn", 0), h.settings().set_int("MusicOn", 1);
    test_support::open_scene(h, "Home");
    h.advance(1.0f);
    if (!c.stored_off) {
      ASSERT_TRUE(Playing(h, "MenuMusic"));
      if (c.button != body + "BtnSound") tap(h, c.button);
    }
    h.tap(h.screen_of("Canvas/TopBar/BtnSettings"));
    h.advance(1.0f);
    if (!c.stored_off && c.button == body + "BtnSound") tap(h, c.button);
    EXPECT_EQ(game::SoundManager::soundOn, 0);
    EXPECT_FALSE(Playing(h, "MenuMusic"));
    const std::string music_switch = body + "BtnMusic";
    EXPECT_TRUE(h.get(music_switch + "/MusicOnOff").get_component<engine::Image>()->enabled());
    EXPECT_FALSE(h.get(music_switch).get_component<engine::Button>()->interactable);
    tap(h, music_switch);
    EXPECT_EQ(game::SoundManager::musicOn, 1) << "out of reach while sound is off";

    if (c.button == body + "BtnSound") {
      tap(h, c.button);
    } else {
      h.press_back();
      h.advance(1.0f);
      tap(h, c.button);
      h.tap(h.screen_of("Canvas/TopBar/BtnSettings"));
      h.advance(1.0f);
    }
    EXPECT_EQ(game::SoundManager::soundOn, 1);
    EXPECT_TRUE(Playing(h, "MenuMusic"));
    EXPECT_FALSE(h.get(music_switch + "/MusicOnOff").get_component<engine::Image>()->enabled());
    EXPECT_TRUE(h.get(music_switch).get_component<engine::Button>()->interactable);
  }
}

}  // namespace

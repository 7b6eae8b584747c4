// The windowed platform on SDL's dummy video driver: what SDL reports (mouse, touch, keys, window
// and application events) reaches the engine as pointer input, the back key, pause and quit.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/script.h"
#include "engine/platform/platform.h"
#include "support/test_support.h"

namespace {

// Global, so the notes can still be read after the platform has been destroyed, which is when some
// of the quit notes arrive.
std::vector<std::string> g_notes;

class AppListener : public engine::Script {
 public:
  static void describe(engine::TypeBuilder<AppListener>&) {}
  void on_application_pause(bool paused) override {
    g_notes.push_back(paused ? "pause" : "resume");
  }
  void on_application_quit() override { g_notes.push_back("quit"); }
};

class WindowEventsTest : public ::testing::Test {
 protected:
  // The order matters: SDL chooses its video driver when video starts, so the variable has to be
  // set before the platform is built.
  void SetUp() override {
    // Each test runs in its own process: no real window ever opens.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::register_type<AppListener>("AppListener");
    g_notes.clear();
    engine::PlatformOptions o;
    o.headless = false;
    o.width = 640;
    o.height = 360;
    platform = std::make_unique<engine::Platform>(h.engine(), o);
    // The engine calls the pause and quit hooks on scripts, so an object must carry the listener
    // for anything to be noted.
    h.engine().create_object("Listener")->add_component<AppListener>();
  }
  // Does nothing in tests that have already reset the platform themselves.
  void TearDown() override { platform.reset(); }

  // Pushes SDL events and runs one frame of the windowed loop.
  void frame(std::initializer_list<SDL_Event> events) {
    // A copy of each event, because SDL_PushEvent takes a non-const pointer and the list's
    // elements are const. SDL copies the event into its own queue.
    for (SDL_Event e : events)
      SDL_PushEvent(&e);
    // Pumped before the frame runs, so the events count as input of this very frame.
    platform->pump_events();
    h.engine().frame(16667);
  }
  // Coordinates are window pixels with y down from the top. SDL marks a mouse event it made from a
  // touch by setting which to SDL_TOUCH_MOUSEID.
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which, e.motion.x = x, e.motion.y = y;
    } else {
      e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    return e;
  }
  // Touch positions are fractions of the window from 0 to 1, not pixels as for the mouse.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
    return e;
  }
  // Only the scancode is filled in and the key symbol stays zero, so the platform has to recognise
  // keys by scancode.
  static SDL_Event key(SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }
  static SDL_Event window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  static SDL_Event app(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
  }

  // Declared before the platform, so it is built first and destroyed last: the platform works on
  // this engine up to its own end.
  engine::Harness h{test_support::options()};
  std::unique_ptr<engine::Platform> platform;
};

TEST_F(WindowEventsTest, MouseAndTouchesReachTheGameFromTheBottomLeftEachFingerNumbered) {
  ASSERT_EQ(h.engine().screen_width(), 640);
  ASSERT_EQ(h.engine().screen_height(), 360);
  engine::Input& in = engine::input();
  using engine::PointerPhase;
  auto got = [&in] {
    std::vector<std::string> out;
    for (const engine::PointerInput& e : in.frame_events())
      out.push_back(std::to_string(static_cast<int>(e.phase)) + " " + std::to_string(e.finger) +
                    " @" + std::to_string(int(e.screen.x)) + "," + std::to_string(int(e.screen.y)));
    return out;
  };
  using Got = std::vector<std::string>;
  SDL_Event copy = finger(SDL_FINGERDOWN, 0, 0.9f, 0.9f);
  copy.tfinger.touchId = SDL_MOUSE_TOUCHID;
  frame({mouse(SDL_MOUSEBUTTONDOWN, 100, 50), copy});
  EXPECT_EQ(got(), (Got{"0 0 @100,310"}));  // the mouse, and not the touch copy of it
  frame({mouse(SDL_MOUSEBUTTONUP, 100, 50)});
  EXPECT_EQ(got(), (Got{"2 0 @100,310"}));

  // A touch, and the mouse copy SDL makes of it, count once.
  frame({finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
         mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID)});
  EXPECT_EQ(got(), (Got{"0 0 @320,270"}));
  // A second finger down has a number of its own until it lifts, which the next one then takes.
  frame({finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)});
  EXPECT_EQ(got(), (Got{"0 1 @576,36", "1 0 @320,180"}));
  frame({finger(SDL_FINGERUP, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f)});
  EXPECT_EQ(got(), (Got{"2 0 @320,180", "0 0 @64,324"}));
  frame({finger(SDL_FINGERUP, 8, 0.9f, 0.9f), finger(SDL_FINGERUP, 9, 0.1f, 0.1f),
         finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)});
  EXPECT_EQ(got(), (Got{"2 1 @576,36", "2 0 @64,324"}));  // a lifted finger moves nothing

  // Going away lifts what is down, so no gesture waits for a lifting that never comes.
  frame({finger(SDL_FINGERDOWN, 10, 0.5f, 0.5f), window(SDL_WINDOWEVENT_FOCUS_LOST),
         finger(SDL_FINGERUP, 10, 0.5f, 0.5f)});
  EXPECT_EQ(got(), (Got{"0 0 @320,180", "2 0 @320,180"}));
  frame({window(SDL_WINDOWEVENT_FOCUS_GAINED), finger(SDL_FINGERDOWN, 11, 0.1f, 0.1f)});
  EXPECT_EQ(got(), (Got{"0 0 @64,324"}));
}

TEST_F(WindowEventsTest, EscapeAndThePhonesBackKeyAreTheBackKeyOncePerPress) {
  engine::Input& in = engine::input();
  frame({key(SDL_SCANCODE_ESCAPE)});
  EXPECT_TRUE(in.back_pressed_this_frame());
  frame({key(SDL_SCANCODE_ESCAPE, true)});  // held down: the repeats do not count
  EXPECT_FALSE(in.back_pressed_this_frame());
  frame({key(SDL_SCANCODE_AC_BACK)});
  EXPECT_TRUE(in.back_pressed_this_frame());
  // …and a phone hands its back key to the game rather than closing the app.
  EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, SDL_FALSE));
  frame({key(SDL_SCANCODE_A)});
  EXPECT_FALSE(in.back_pressed_this_frame());
}

TEST_F(WindowEventsTest, PauseOnceWhileAwayQuitOnceOnClose) {
  // Losing the focus and being minimised are two reports of one departure and give one pause; the
  // two reports of the return likewise give one resume.
  frame({window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED)});
  frame({window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
  frame({app(SDL_APP_WILLENTERBACKGROUND)});
  frame({app(SDL_APP_DIDENTERFOREGROUND)});
  EXPECT_EQ(g_notes, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
  EXPECT_FALSE(platform->quit_requested());
  g_notes.clear();
  // Closing the window can bring both events, and the check after the platform is gone shows that
  // neither the pair nor the shutdown adds a second quit.
  frame({window(SDL_WINDOWEVENT_CLOSE), app(SDL_QUIT)});
  EXPECT_TRUE(platform->quit_requested());
  platform.reset();  // the program ends
  EXPECT_EQ(g_notes, std::vector<std::string>{"quit"});
}

TEST_F(WindowEventsTest, ARunThatEndsByItselfStillQuitsOnce) {
  frame({});
  EXPECT_EQ(g_notes, std::vector<std::string>{});
  // No event asked for an end, so destroying the platform is what tells the scripts.
  platform.reset();
  EXPECT_EQ(g_notes, std::vector<std::string>{"quit"});
}

TEST_F(WindowEventsTest, TheScreenStaysAwake) {
  // The fixture has already built the windowed platform, so this reads the state it leaves SDL in.
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
}

TEST_F(WindowEventsTest, APhoneEndingTheAppIsAQuit) {
  frame({app(SDL_APP_TERMINATING)});
  EXPECT_TRUE(platform->quit_requested());
  // The note must be there while the platform still exists, because the system may end the process
  // before any orderly shutdown.
  EXPECT_EQ(g_notes, std::vector<std::string>{"quit"});
}

// Stands outside the fixture because its SetUp would select the dummy driver, with which a window
// opens.
TEST(WindowWithoutDisplayTest, RefusedInOneLineRatherThanRunningUnseen) {
  unsetenv("SDL_VIDEODRIVER");
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  // A trial run of SDL's own choice. If no driver starts, or only "offscreen" does, the platform
  // must refuse; with any other driver a window could really open, so the test is skipped.
  if (SDL_VideoInit(nullptr) == 0) {
    // Copied into a string because the name belongs to SDL and is needed after SDL_VideoQuit.
    const std::string fallback = SDL_GetCurrentVideoDriver();
    SDL_VideoQuit();
    if (fallback != "offscreen") GTEST_SKIP() << "this machine draws on " << fallback;
  }
  engine::Harness h{test_support::options()};
  engine::PlatformOptions o;
  o.headless = false;
  try {
    engine::Platform platform(h.engine(), o);
    ADD_FAILURE() << "a window opened";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
  }
}

}  // namespace

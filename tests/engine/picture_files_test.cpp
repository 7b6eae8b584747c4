// Pictures by resource path: sizes read from SVG and PNG headers without decoding; a missing or
// unreadable file names its path; a file that will not decode logs once and draws nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/content_error.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "support/temp_dir.h"
#include "support/test_support.h"

namespace {

// Gives each test an engine whose resource roots begin with a temporary directory, so a file put
// in Pics by write() loads as "Pics/" plus its name without the extension.
class PictureFilesTest : public ::testing::Test {
 protected:
  PictureFilesTest() : h(options(dir)) {}
  static engine::Harness::Options options(const engine::TempDir& dir) {
    std::filesystem::create_directories(dir.path() / "Pics");
    engine::Harness::Options o = test_support::options();
    o.resource_roots.insert(o.resource_roots.begin(), dir.path());
    o.screen_w = 320;
    o.screen_h = 180;
    return o;
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path() / "Pics" / name, std::ios::binary) << bytes;
  }
  // Must stay declared before `h`: members are built in this order and the harness options need
  // the directory's path. Destruction runs the other way, so the harness goes before its files do.
  engine::TempDir dir;
  engine::Harness h;
};

// The explicit length keeps the zero bytes, at which a plain C string would end. The 24 bytes are
// the 8-byte signature, the chunk's length and type, then width and height as big-endian numbers:
// 0x30 is 48 and 0x10 is 16.
const std::string kPngHead = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x30\0\0\0\x10", 24);

TEST_F(PictureFilesTest, SizeFromTheHeaderOrALineNamingTheFile) {
  struct Case {
    const char* file;
    std::string bytes;
    int w, h;  // 0: refused
  };
  // A percentage gives no pixel size, so the viewBox decides, with commas or spaces between its
  // numbers. In Stroke.svg the 3 of stroke-width must not be taken for the width. Zero.png blanks
  // bytes 16 to 19, the width, and leaves the height.
  const Case cases[] = {
      {"Sized.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"/>)", 200,
       100},
      {"ViewBox.svg", R"(<svg viewBox="0 0 64 32"></svg>)", 64, 32},
      {"Percent.svg", R"(<svg width="100%" height="100%" viewBox="0,0,50,40"/>)", 50, 40},
      {"Stroke.svg", R"(<svg stroke-width="3" width="20px" height="10"/>)", 20, 10},
      {"NoSize.svg", "<svg></svg>", 0, 0},
      {"NotSvg.svg", "hello", 0, 0},
      {"Huge.svg", R"(<svg width="1e12" height="10"/>)", 0, 0},
      {"Header.png", kPngHead + "garbage", 48, 16},
      {"Short.png", kPngHead.substr(0, 10), 0, 0},
      {"Zero.png", std::string(kPngHead).replace(16, 4, std::string(4, '\0')), 0, 0},
  };
  for (const Case& c : cases) {
    write(c.file, c.bytes);
    const std::string path = "Pics/" + std::string(c.file).substr(0, std::string(c.file).find('.'));
    try {
      const engine::SpriteRef s = engine::load_sprite(path);
      // A file that should be refused but loads is caught here, since its expected size is 0.
      EXPECT_EQ(s->width_px, c.w) << c.file;
      EXPECT_EQ(s->height_px, c.h) << c.file;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(c.w, 0) << c.file << ": " << e.what();
      // The path was given without an extension, so the message has to name the actual file, such
      // as Short.png.
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(engine::load_sprite("Pics/Nowhere"), engine::ContentError);
}

// A picture cut short loads (its size is in its first bytes) and says so once, naming the file.
TEST_F(PictureFilesTest, AnSvgCutShortIsNamedInOneLine) {
  const std::string whole =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" )"
      R"(height="10" fill="#f00"/><circle r="3"/></svg>)";
  // Cut ends just after the `<` of the circle and CutInTheRoot after `<rect w`, so both keep the
  // root's width and height but never close it. Trailing blank lines and a root closed by `/>`
  // both count as complete.
  const struct {
    const char* name;
    std::string bytes;
    bool cut;
  } cases[] = {
      {"Whole", whole + "\n\n", false},
      {"Closed", R"(<?xml version="1.0"?><svg width="2" height="2"/>)", false},
      {"Cut", whole.substr(0, whole.size() - 20), true},
      {"CutInTheRoot", whole.substr(0, 70), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The harness keeps one log for all cases; clearing it lets the line count below belong to
    // this case alone.
    h.log().clear_memory();
    write(std::string(c.name) + ".svg", c.bytes);
    const engine::SpriteRef s = engine::load_sprite(std::string("Pics/") + c.name);
    EXPECT_GT(s->width_px, 0);
    // Loading the same picture again must not add a second line.
    engine::load_sprite(std::string("Pics/") + c.name);
    ASSERT_EQ(h.log().lines().size(), c.cut ? 1u : 0u);
    if (c.cut) {
      EXPECT_NE(h.log().lines()[0].find(s->file.string()), std::string::npos);
    }
  }
}

TEST_F(PictureFilesTest, APictureThatWillNotDecodeLogsOnceAndDrawsNothing) {
  write("Broken.png", kPngHead + "garbage");
  h.engine().create_object("Cam")->set_tag("MainCamera");
  h.find("Cam")->add_component<engine::Camera>();
  auto* sr = h.engine().create_object("Shown")->add_component<engine::SpriteRenderer>();
  // This load succeeds because the header is sound; the garbage after it matters only once the
  // pixels are needed.
  sr->sprite = engine::load_sprite("Pics/Broken");
  h.step();
  engine::Platform platform(h.engine(), engine::PlatformOptions{});
  // Each screenshot has to succeed despite the bad picture, and three of them show that the
  // failure is not logged again for every frame drawn.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(platform.save_screenshot(dir.path() / "shot.png"));
  int lines = 0;
  for (const auto& l : h.log().lines())
    lines += l.find("Pics/Broken") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace

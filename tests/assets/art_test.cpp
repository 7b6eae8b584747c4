// The pictures as the game's loader sees them: every resource the art names must exist, load
// through SDL2_image's SVG reader and draw something; room layouts must fit the room screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/state/items_data.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = CHORES_ASSET_DIR;
const fs::path kGenerated = CHORES_GENERATED_DIR;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json ReadJson(const fs::path& file) {
  return nlohmann::json::parse(ReadText(file));
}

// Resource paths name a file without extension, committed art first, then what the build made.
fs::path Resolve(const std::string& resource) {
  for (const fs::path& root : {kAssets, kGenerated}) {
    fs::path file = root / (resource + ".svg");
    if (fs::exists(file)) return file;
  }
  return {};
}

// Fraction of pixels that are not transparent, with the picture rasterised at 64x64.
double CoverageAt64(const fs::path& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (!rw) return -1;
  SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, 64, 64);
  SDL_RWclose(rw);
  if (!loaded) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return -1;
  int opaque = 0;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      opaque += row[x * 4 + 3] > 32 ? 1 : 0;
  }
  double coverage = static_cast<double>(opaque) / (rgba->w * rgba->h);
  SDL_FreeSurface(rgba);
  return coverage;
}

std::vector<fs::path> CommittedSvgs() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets))
    if (entry.is_regular_file() && entry.path().extension() == ".svg")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::set<std::string> AnchorNames(const nlohmann::json& layout) {
  std::set<std::string> names;
  for (const auto& [name, at] : layout.at("anchors").items())
    names.insert(name);
  return names;
}

// On screen, anchors sit inside the visible picture, below the top bar and right of the tool tray.
void ExpectAnchorsOnScreen(const nlohmann::json& layout) {
  const float dx = layout.at("screenOffset").at(0).get<float>();
  const float dy = layout.at("screenOffset").at(1).get<float>();
  for (const auto& [name, at] : layout.at("anchors").items()) {
    const float x = at.at("x").get<float>() + dx;
    const float y = at.at("y").get<float>() + dy;
    EXPECT_GT(x, 170.0f + 40) << name;
    EXPECT_LT(x, 1920.0f * 0.95f) << name;
    EXPECT_GT(y, 120.0f + 30) << name;
    EXPECT_LT(y, 1080.0f * 0.95f) << name;
  }
}

}  // namespace

TEST(Art, EveryEmojiOfTheManifestIsCreditedExtractedAndDraws) {
  const nlohmann::json manifest = ReadJson(kAssets / "emoji-manifest.json");
  const std::string credits = ReadText(kAssets / "LICENSES.md");
  ASSERT_TRUE(manifest.is_object());
  ASSERT_FALSE(manifest.empty());
  for (const auto& [name, icon] : manifest.items()) {
    EXPECT_NE(credits.find("`Emoji/" + name + "`"), std::string::npos)
        << name << " is not credited";
    const fs::path file = kGenerated / "Emoji" / (name + ".svg");
    ASSERT_TRUE(fs::exists(file)) << file << " (icon " << icon << ") was not extracted";
    EXPECT_GT(CoverageAt64(file), 0.05) << file << " draws nothing";
  }
}

TEST(Art, EveryCommittedPictureDrawsWithTheGamesLoader) {
  // What SDL2_image's SVG reader ignores or draws wrongly.
  const std::vector<std::string> unsupported = {
      "Gradient", "<clipPath", "<mask", "<filter", "<text", "<style", "class=", "<use", "<image"};
  const std::vector<fs::path> files = CommittedSvgs();
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const std::string text = ReadText(file);
    for (const std::string& feature : unsupported)
      EXPECT_EQ(text.find(feature), std::string::npos) << file << " uses " << feature;
    EXPECT_GT(CoverageAt64(file), 0.01) << file << " does not load or draws nothing";
  }
}

TEST(Art, RoomOneLayoutFitsTheRoomScreen) {
  const nlohmann::json layout = ReadJson(kAssets / "Art" / "Rooms" / "Room1.layout.json");
  ASSERT_FALSE(Resolve(layout.at("picture").get<std::string>()).empty());

  // The room's anchors: every start anchor A1-A36 but A22, every end anchor E1-E15 but E13.
  std::set<std::string> expected;
  for (int i = 1; i <= 36; ++i)
    if (i != 22) expected.insert("A" + std::to_string(i));
  for (int i = 1; i <= 15; ++i)
    if (i != 13) expected.insert("E" + std::to_string(i));
  EXPECT_EQ(AnchorNames(layout), expected);
  ExpectAnchorsOnScreen(layout);
  EXPECT_TRUE(layout.at("markers").contains("Trash"));

  // Every item's picture resolves and draws; a box, where given, lies inside the picture.
  for (const auto& [item, hint] : layout.at("items").items()) {
    const fs::path file = Resolve(hint.at("sprite").get<std::string>());
    ASSERT_FALSE(file.empty()) << item << ": no picture " << hint.at("sprite");
    EXPECT_GT(CoverageAt64(file), 0.05) << item << ": " << file << " draws nothing";
    if (hint.contains("box")) {
      const auto box = hint.at("box").get<std::vector<int>>();
      ASSERT_EQ(box.size(), 4u) << item;
      EXPECT_TRUE(0 <= box[0] && box[0] < box[2] && box[2] <= 256 && 0 <= box[1] &&
                  box[1] < box[3] && box[3] <= 256)
          << item;
    }
  }
}

// Each laid-out room's layout and its table must agree: the anchors the rows name are the anchors
// the layout places, on screen, and every item and finished state the rows need has a picture.
TEST(Art, LaidOutRoomsFitTheirTablesAndTheScreen) {
  const fs::path tables = kAssets.parent_path() / "game" / "state" / "rooms";
  for (int room = 2; room <= game::ItemsData::kRoomCount; ++room) {
    const fs::path file =
        kAssets / "Art" / "Rooms" / ("Room" + std::to_string(room) + ".layout.json");
    if (!fs::exists(file)) continue;
    SCOPED_TRACE("room " + std::to_string(room));
    const nlohmann::json layout = ReadJson(file);
    ASSERT_FALSE(Resolve(layout.at("picture").get<std::string>()).empty());
    const nlohmann::json rows = ReadJson(tables / ("room" + std::to_string(room) + ".json"));

    std::set<std::string> named, templates;
    auto add_list = [](std::set<std::string>& into, const std::string& list) {
      std::stringstream in(list);
      for (std::string piece; std::getline(in, piece, ';');)
        if (!piece.empty()) into.insert(piece);
    };
    for (const auto& row : rows) {
      for (const char* field : {"START_POS_ANCHORS", "END_POS_ANCHOR", "END_POS_ANCHOR2"})
        add_list(named, row.value(field, ""));
      std::string name = row.at("key").get<std::string>();
      name = name.substr(0, name.find('*'));
      templates.insert(name);
      std::string changed = name;
      for (std::size_t at; (at = changed.find("_A")) != std::string::npos;)
        changed.replace(at, 2, "_B");
      templates.insert(changed);
      add_list(templates, row.value("PREFAB2", ""));
    }
    EXPECT_EQ(AnchorNames(layout), named);
    ExpectAnchorsOnScreen(layout);
    for (const std::string& name : templates) {
      ASSERT_TRUE(layout.at("items").contains(name)) << name << " has no picture";
      EXPECT_FALSE(Resolve(layout.at("items").at(name).at("sprite").get<std::string>()).empty())
          << name;
    }
  }
}

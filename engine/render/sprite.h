#pragma once
// A picture by resource path ("Art/Star", "Backgrounds/Hills"): an SVG or PNG file in a
// resource folder. Its size is known without decoding; the renderer rasterises it at the size the
// screen needs and caches the result.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/field_codec.h"
#include "engine/core/math.h"

namespace engine {

struct Sprite {
  std::string path;            // resource path
  std::filesystem::path file;  // the file it came from
  bool vector = false;         // SVG: drawn crisp at any size
  int width_px = 0, height_px = 0;
  float pixels_per_unit = 100;
  Vec2 pivot{0.5f, 0.5f};

  // Size in the local units of the object that shows it.
  Vec2 size_units() const {
    return {static_cast<float>(width_px) / pixels_per_unit,
            static_cast<float>(height_px) / pixels_per_unit};
  }
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Loads (once) the sprite at `path` from the engine's resources; ContentError naming the path when
// there is none.
SpriteRef load_sprite(std::string_view path);

template <>
struct FieldCodec<SpriteRef> {
  static void read(SpriteRef& v, const nlohmann::json& j, ReadContext& c) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    v = load_sprite(detail::get_as<std::string>(j, c, "a sprite path"));
  }
};

}  // namespace engine

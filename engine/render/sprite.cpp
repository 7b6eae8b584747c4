/*
 * Turns a resource path into a Sprite whose pixel size is read from the file's first bytes,
 * without decoding the picture. The work runs in the callback given to the resource cache, where
 * the extension chooses between the SVG and the PNG reader. A missing file or unreadable size
 * throws ContentError, while an SVG cut short is only logged and still returned.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/services.h"
#include "engine/device/log.h"
#include "engine/render/svg_root.h"

namespace engine {
namespace {

// A file shorter than `n` gives a shorter string, and one that cannot be opened an empty one, so
// callers check what they got.
std::string read_head(const std::filesystem::path& file, std::size_t n) {
  std::ifstream in(file, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  s.resize(static_cast<std::size_t>(in.gcount()));
  return s;
}

bool svg_size(const std::filesystem::path& file, int& w, int& h) {
  // The root tag has to close within these 8192 bytes, or no size is found and the load fails.
  const auto root = find_svg_root(read_head(file, 8192));
  return root && svg_size(*root, w, h);
}

// A file cut short (a copy or a download stopped part way) draws only what came before the cut,
// and nothing else tells of it: its last bytes must close the root, as "</svg>" or a root "<svg/>"
// that closes itself.
bool svg_complete(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  // A 2000-byte file is read from byte 1488; one under 512 bytes is read whole. When the file
  // cannot be opened `size` is -1, the tail stays empty and the read check returns false.
  const std::streamoff n = std::min<std::streamoff>(size, 512);
  std::string tail(static_cast<std::size_t>(std::max<std::streamoff>(n, 0)), '\0');
  in.seekg(size - n);
  in.read(tail.data(), n);
  if (!in) return false;
  while (!tail.empty() && std::isspace(static_cast<unsigned char>(tail.back())))
    tail.pop_back();
  if (tail.ends_with("</svg>")) return true;
  const std::string head = read_head(file, 8192);
  const std::size_t root = head.find("<svg");
  const std::size_t end = root == std::string::npos ? root : head.find('>', root);
  // Ending in "/>" is not enough, since a file cut after a child shape ends so too: the root tag
  // itself must close with '/' and no other tag may follow it.
  return end != std::string::npos && head[end - 1] == '/' &&
         head.find('<', end) == std::string::npos && tail.ends_with("/>");
}

bool png_size(const std::filesystem::path& file, int& w, int& h) {
  const std::string head = read_head(file, 24);
  if (head.size() < 24 || head.compare(1, 3, "PNG") != 0 || head.compare(12, 4, "IHDR") != 0)
    return false;
  auto be32 = [&](std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(head.data() + at);
    // Big-endian, so bytes 0, 0, 7, 128 give 1920. A value with the top bit set comes out negative
    // and is refused below.
    return static_cast<int>((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
  };
  w = be32(16);
  h = be32(20);
  return w > 0 && h > 0;
}

}  // namespace

SpriteRef load_sprite(std::string_view path) {
  Resources& res = Engine::current().resources();
  return res.cached<Sprite>(path, [&]() -> std::shared_ptr<Sprite> {
    auto file = res.find_file(path, {".svg", ".png"});
    if (!file) throw ContentError("missing sprite: " + std::string(path));
    auto s = std::make_shared<Sprite>();
    s->path = std::string(path);
    s->file = *file;
    s->vector = file->extension() == ".svg";
    const bool ok = s->vector ? svg_size(*file, s->width_px, s->height_px)
                              : png_size(*file, s->width_px, s->height_px);
    if (!ok) throw ContentError("unreadable picture size: " + file->string());
    if (s->vector && !svg_complete(*file))
      log().write("picture " + s->path + ": " + file->string() +
                  " is cut short (it does not end with </svg>); it draws only in part");
    return s;
  });
}

}  // namespace engine

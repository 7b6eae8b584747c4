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

namespace engine {
namespace {

std::string read_head(const std::filesystem::path& file, std::size_t n) {
  std::ifstream in(file, std::ios::binary);
  std::string s(n, '\0');
  in.read(s.data(), static_cast<std::streamsize>(n));
  s.resize(static_cast<std::size_t>(in.gcount()));
  return s;
}

// The value of attribute `name` in the tag `tag`, if present.
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    const bool word_start = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' ||
                                       tag[at - 1] == '\t' || tag[at - 1] == '\r');
    std::size_t p = at + name.size();
    while (p < tag.size() && tag[p] == ' ')
      ++p;
    if (word_start && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && tag[p] == ' ')
        ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        const char q = tag[p];
        const std::size_t end = tag.find(q, p + 1);
        if (end != std::string_view::npos) return std::string(tag.substr(p + 1, end - p - 1));
      }
    }
    at += name.size();
  }
  return std::nullopt;
}

// A length in user units; percentages and unknown forms give nothing.
std::optional<float> length(const std::optional<std::string>& s) {
  if (!s || s->find('%') != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const float v = std::strtof(s->c_str(), &end);
  if (end == s->c_str() || v <= 0) return std::nullopt;
  return v;
}

bool svg_size(const std::filesystem::path& file, int& w, int& h) {
  const std::string head = read_head(file, 8192);
  const std::size_t open = head.find("<svg");
  if (open == std::string::npos) return false;
  const std::size_t close = head.find('>', open);
  const std::string_view tag = std::string_view(head).substr(open, close - open);
  auto fw = length(attribute(tag, "width"));
  auto fh = length(attribute(tag, "height"));
  if (!fw || !fh) {
    if (auto vb = attribute(tag, "viewBox")) {
      float v[4] = {};
      const char* p = vb->c_str();
      for (float& x : v) {
        char* end = nullptr;
        x = std::strtof(p, &end);
        if (end == p) return false;
        p = end;
        while (*p == ',' || *p == ' ')
          ++p;
      }
      if (!fw) fw = v[2];
      if (!fh) fh = v[3];
    }
  }
  constexpr float kLargest = 1 << 16;  // beyond any picture; also keeps the casts below defined
  if (!fw || !fh || *fw <= 0 || *fh <= 0 || *fw > kLargest || *fh > kLargest) return false;
  w = static_cast<int>(*fw + 0.5f);
  h = static_cast<int>(*fh + 0.5f);
  return w > 0 && h > 0;
}

// A file cut short (a copy or a download stopped part way) draws only what came before the cut,
// and nothing else tells of it: its last bytes must close the root, as "</svg>" or a root "<svg/>"
// that closes itself.
bool svg_complete(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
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
  return end != std::string::npos && head[end - 1] == '/' &&
         head.find('<', end) == std::string::npos && tail.ends_with("/>");
}

bool png_size(const std::filesystem::path& file, int& w, int& h) {
  const std::string head = read_head(file, 24);
  if (head.size() < 24 || head.compare(1, 3, "PNG") != 0 || head.compare(12, 4, "IHDR") != 0)
    return false;
  auto be32 = [&](std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(head.data() + at);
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

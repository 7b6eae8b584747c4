/*
 * Reads the root tag by plain string search and rewrites it to cut out a piece. `find_svg_root`
 * gathers the attributes, `svg_size` settles the pixel size from them, and `svg_piece` uses both
 * before it replaces width, height and view box, leaving the drawing itself untouched. Whatever
 * cannot be read or followed gives an empty optional or false, not an exception.
 */
#include "engine/render/svg_root.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

bool space(char c) {
  return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}

// Where attribute `name` of `tag` starts, and where its value ends (after the closing quote).
struct Span {
  // Offsets into the tag, each end one past the last character; the value's pair leaves out the
  // quotes, while `begin` to `end` is what to erase to remove the attribute.
  std::size_t begin = 0, value_begin = 0, value_end = 0, end = 0;
};
std::optional<Span> attribute_span(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    // Keeps "width" from matching inside "stroke-width", where the character before it is '-'.
    const bool word_start = at > 0 && space(tag[at - 1]);
    std::size_t p = at + name.size();
    while (p < tag.size() && tag[p] == ' ')
      ++p;
    if (word_start && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && tag[p] == ' ')
        ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside.
        const std::size_t close = tag.find(tag[p], p + 1);
        if (close != std::string_view::npos) return Span{at, p + 1, close, close + 1};
      }
    }
    at += name.size();
  }
  return std::nullopt;
}

std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
  const auto s = attribute_span(tag, name);
  if (!s) return std::nullopt;
  return std::string(tag.substr(s->value_begin, s->value_end - s->value_begin));
}

// A length in user units; percentages and unknown forms give nothing.
std::optional<float> length(const std::optional<std::string>& s) {
  if (!s || s->find('%') != std::string::npos) return std::nullopt;
  char* end = nullptr;
  // Parsing stops at the first character that is not part of the number, so "10mm" gives 10;
  // `plain_pixels` is what tells such a length apart.
  const float v = std::strtof(s->c_str(), &end);
  if (end == s->c_str() || v <= 0) return std::nullopt;
  return v;
}

// A whole number of pixels, as "1920" or "1920px", or no value at all.
bool plain_pixels(const std::optional<std::string>& s) {
  if (!s) return true;
  std::string_view v(*s);
  if (v.ends_with("px")) v.remove_suffix(2);
  return !v.empty() && v.find_first_not_of("0123456789") == std::string_view::npos;
}

// Numbers may be parted by commas, white space or both, as in "0,0 24 24". Fewer than four give
// nothing; text after the fourth is ignored.
std::optional<std::array<float, 4>> numbers4(const std::optional<std::string>& s) {
  if (!s) return std::nullopt;
  std::array<float, 4> v{};
  const char* p = s->c_str();
  for (float& x : v) {
    while (*p == ',' || space(*p))
      ++p;
    char* end = nullptr;
    x = std::strtof(p, &end);
    if (end == p) return std::nullopt;
    p = end;
  }
  return v;
}

}  // namespace

std::optional<SvgRoot> find_svg_root(std::string_view text) {
  const std::size_t open = text.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  // The '>' is left out, but the '/' of a root that closes itself stays as the last character,
  // which `svg_piece` relies on.
  const std::string_view tag = text.substr(open, close - open);
  SvgRoot r;
  r.begin = open;
  r.end = close;
  r.width = length(attribute(tag, "width"));
  r.height = length(attribute(tag, "height"));
  r.view_box = numbers4(attribute(tag, "viewBox"));
  r.aspect_rule = attribute_span(tag, "preserveAspectRatio").has_value();
  r.plain_sizes = plain_pixels(attribute(tag, "width")) && plain_pixels(attribute(tag, "height"));
  return r;
}

bool svg_size(const SvgRoot& root, int& w, int& h) {
  // Each side falls back on its own: width 48 with no height and a view box "0 0 24 24" gives 48 ×
  // 24.
  std::optional<float> fw = root.width, fh = root.height;
  if (root.view_box) {
    if (!fw) fw = (*root.view_box)[2];
    if (!fh) fh = (*root.view_box)[3];
  }
  constexpr float kLargest = 1 << 16;  // beyond any picture; also keeps the casts below defined
  if (!fw || !fh || *fw <= 0 || *fh <= 0 || *fw > kLargest || *fh > kLargest) return false;
  // Rounds to the nearest pixel, so 24.5 becomes 25, and 0.4 becomes 0 and is refused.
  w = static_cast<int>(*fw + 0.5f);
  h = static_cast<int>(*fh + 0.5f);
  return w > 0 && h > 0;
}

std::array<int, 2> made_size(int svg_w, int svg_h, int w, int h) {
  // SDL_image's own arithmetic, in single precision, so the sizes agree to the pixel.
  const float fw = static_cast<float>(svg_w), fh = static_cast<float>(svg_h);
  // The tighter side sets the scale: 100 × 51 asked for at 50 × 50 takes 0.5, not 0.98, and comes
  // out 50 × 26 because 25.5 is rounded up.
  const float scale = std::min(static_cast<float>(w) / fw, static_cast<float>(h) / fh);
  return {static_cast<int>(std::ceil(fw * scale)), static_cast<int>(std::ceil(fh * scale))};
}

std::optional<std::string> svg_piece(std::string_view text, int grid_w, int grid_h,
                                     const PicturePiece& piece) {
  const auto root = find_svg_root(text);
  if (!root || root->aspect_rule || !root->plain_sizes || piece.whole() || grid_w <= 0 ||
      grid_h <= 0)
    return std::nullopt;
  int sw = 0, sh = 0;
  if (!svg_size(*root, sw, sh)) return std::nullopt;
  // Without a view box one user unit is one pixel, so the box is the picture's own size from 0, 0.
  const std::array<float, 4> vb = root->view_box.value_or(
      std::array<float, 4>{0, 0, static_cast<float>(sw), static_cast<float>(sh)});
  // The whole picture's size must be the whole pixels the caller counts with.
  if (vb[2] <= 0 || vb[3] <= 0 || root->width.value_or(vb[2]) != static_cast<float>(sw) ||
      root->height.value_or(vb[3]) != static_cast<float>(sh))
    return std::nullopt;
  // A view box of another shape than the size is fitted inside it, off centre: not followed.
  const float ux = static_cast<float>(sw) / vb[2], uy = static_cast<float>(sh) / vb[3];
  if (std::fabs(ux - uy) > 1e-4f * ux) return std::nullopt;
  // Pixels per user unit, as the whole picture is made.
  const float scale = std::min(static_cast<float>(grid_w) / static_cast<float>(sw),
                               static_cast<float>(grid_h) / static_cast<float>(sh));
  // A size of 200 × 100 with view box "0 0 100 50" has `ux` 2; made 400 × 200 the scale is 2 and
  // `k` 4. The piece at x 100, y 0, 200 × 200 pixels then gets the view box "25 0 50 50".
  const double k = static_cast<double>(scale) * ux;
  char attrs[256];
  std::snprintf(attrs, sizeof attrs, " width=\"%d\" height=\"%d\" viewBox=\"%.6f %.6f %.6f %.6f\"",
                piece.w, piece.h, vb[0] + piece.x / k, vb[1] + piece.y / k, piece.w / k,
                piece.h / k);
  std::string tag(text.substr(root->begin, root->end - root->begin));
  // Looked up afresh in the changed tag for each name, since every erase shifts the offsets after
  // it.
  for (const char* name : {"width", "height", "viewBox"})
    if (const auto s = attribute_span(tag, name)) tag.erase(s->begin, s->end - s->begin);
  // The '/' has to stay last in the tag, so it is taken off and put back after the new attributes.
  const bool closes = !tag.empty() && tag.back() == '/';
  if (closes) tag.pop_back();
  tag += attrs;
  if (closes) tag += '/';
  std::string out;
  out.reserve(text.size() + 64);
  out.append(text.substr(0, root->begin));
  out += tag;
  // Starts at the root's own '>', which closes the rewritten tag.
  out.append(text.substr(root->end));
  return out;
}

}  // namespace engine

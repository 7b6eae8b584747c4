#pragma once
// The root <svg> tag of an SVG file's text: the attributes that place its picture, read without
// parsing the rest, and a copy of the text whose picture is one piece of the original's.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SvgRoot {
  std::size_t begin = 0, end = 0;      // the tag, from "<svg" up to its closing '>' (not included)
  std::optional<float> width, height;  // in user units; none for percentages and unknown forms
  std::optional<std::array<float, 4>> view_box;
  bool aspect_rule = false;  // it says how its view box fits its size (preserveAspectRatio)
  bool plain_sizes = false;  // width and height, where given, are whole numbers of pixels
};

// The root tag of `text`, when `text` has one.
std::optional<SvgRoot> find_svg_root(std::string_view text);

// The picture's size in pixels: width and height, or the view box's where they are missing.
bool svg_size(const SvgRoot& root, int& w, int& h);

// A piece in pixels of a picture made `grid_w` × `grid_h`, rows from the top.
struct PicturePiece {
  int x = 0, y = 0, w = 0, h = 0;
  bool whole() const { return w == 0; }
  bool contains(const PicturePiece& p) const {
    return whole() ||
           (!p.whole() && p.x >= x && p.y >= y && p.x + p.w <= x + w && p.y + p.h <= y + h);
  }
  bool operator==(const PicturePiece&) const = default;
};

// `text` with its root changed so that its picture made `piece.w` × `piece.h` is that piece of
// its picture made `grid_w` × `grid_h`: the same pixels, as though cut out. Nothing when its root
// is of a form this cannot follow (sizes in other units or not whole, a fit of its own).
std::optional<std::string> svg_piece(std::string_view text, int grid_w, int grid_h,
                                     const PicturePiece& piece);

// The size of the picture SDL_image makes of an SVG `svg_w` × `svg_h` when asked for `w` × `h`:
// it keeps the shape, so a side can come out shorter than asked.
std::array<int, 2> made_size(int svg_w, int svg_h, int w, int h);

}  // namespace engine

#pragma once
// A text label in the game's friendly rounded font, laid out in its UI rectangle.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAlign { left, center, right };
bool parse_enum(std::string_view name, TextAlign& out);

class Text : public Graphic {
 public:
  std::string text;
  float font_size = 48;  // canvas units
  TextAlign alignment = TextAlign::center;
  bool bold = true;

  Text() { raycast_target = false; }
  static void describe(TypeBuilder<Text>& t) {
    describe_graphic(t);
    t.field("text", &Text::text)
        .field("fontSize", &Text::font_size)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
  }
};

}  // namespace engine

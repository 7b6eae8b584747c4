/*
 * Matches alignment names exactly, in lower case; an unknown name returns false and leaves out
 * unchanged.
 */
#include "engine/ui/text.h"

namespace engine {

bool parse_enum(std::string_view name, TextAlign& out) {
  if (name == "left") {
    out = TextAlign::left;
  } else if (name == "center") {
    out = TextAlign::center;
  } else if (name == "right") {
    out = TextAlign::right;
  } else {
    return false;
  }
  return true;
}

}  // namespace engine

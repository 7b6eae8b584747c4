#pragma once
// Rich-text tags around a log text: colour, size, bold, italics.
#include <string>
#include <string_view>

namespace game {

enum class Colors {
  aqua,
  black,
  blue,
  brown,
  cyan,
  darkblue,
  fuchsia,
  green,
  grey,
  lightblue,
  lime,
  magenta,
  maroon,
  navy,
  olive,
  purple,
  red,
  silver,
  teal,
  white,
  yellow
};

std::string_view ColorName(Colors color);

namespace StringLoggingExtensions {
std::string Colored(std::string_view message, Colors color);
std::string Colored(std::string_view message, std::string_view colorCode);
std::string Sized(std::string_view message, int size);
std::string Bold(std::string_view message);
std::string Italics(std::string_view message);
}  // namespace StringLoggingExtensions

}  // namespace game

/*
 * Wraps log messages in rich-text tags for colour, size, bold and italics. A Colors value is first
 * turned into its name, and the tagged string is then put together by Wrap, so the results can be
 * nested.
 */
#include "game/diagnostics/string_logging_extensions.h"

#include <array>

namespace game {

std::string_view ColorName(Colors color) {
  // The enum value is the index, so this order must match Colors; a name out of place shifts the
  // ones after it.
  static constexpr std::array<std::string_view, 21> kNames = {
      "aqua",  "black",  "blue",      "brown",  "cyan",    "darkblue", "fuchsia",
      "green", "grey",   "lightblue", "lime",   "magenta", "maroon",   "navy",
      "olive", "purple", "red",       "silver", "teal",    "white",    "yellow"};
  const auto i = static_cast<std::size_t>(color);
  // A value outside the table, even a negative one, gives an empty name instead of reading past
  // the end.
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

namespace StringLoggingExtensions {
namespace {
std::string Wrap(std::string_view open, std::string_view message, std::string_view close) {
  std::string out;
  out.reserve(open.size() + message.size() + close.size());
  out.append(open).append(message).append(close);
  return out;
}
}  // namespace

std::string Colored(std::string_view message, Colors color) {
  return Colored(message, ColorName(color));
}
std::string Colored(std::string_view message, std::string_view colorCode) {
  return Wrap("<color=" + std::string(colorCode) + ">", message, "</color>");
}
std::string Sized(std::string_view message, int size) {
  return Wrap("<size=" + std::to_string(size) + ">", message, "</size>");
}
std::string Bold(std::string_view message) {
  return Wrap("<b>", message, "</b>");
}
std::string Italics(std::string_view message) {
  return Wrap("<i>", message, "</i>");
}
}  // namespace StringLoggingExtensions

}  // namespace game

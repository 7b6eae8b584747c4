#pragma once
// A defect of the content: a missing template, scene, scene object or field that data names.
// The program stops with the message (one line naming the path) instead of crashing.
#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(one_line(what)) {}

  // Names from a file may hold line breaks and other control bytes; they are written as escapes,
  // so that an error stays one line in the log.
  static std::string one_line(const std::string& text) {
    std::string out;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\t') {
        out += "\\t";
      } else if (byte < 0x20 || byte == 0x7f) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
        out += escaped;
      } else {
        out += c;
      }
    }
    return out;
  }
};

}  // namespace engine

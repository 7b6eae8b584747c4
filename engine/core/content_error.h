#pragma once
// A defect of the content: a missing template, scene, scene object or field that data names.
// The program stops with the message (one line naming the path) instead of crashing.
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
 public:
  explicit ContentError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine

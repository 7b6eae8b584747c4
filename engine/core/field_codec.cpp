/*
 * Reads a colour from JSON, as hex text or a list of numbers, with alpha 1 when none is given.
 */
#include "engine/core/field_codec.h"

#include <cstdlib>

namespace engine {

void FieldCodec<Color>::read(Color& v, const nlohmann::json& j, ReadContext& c) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') c.fail("bad colour " + s);
    auto byte = [&](std::size_t at) {
      char* end = nullptr;
      const std::string part = s.substr(at, 2);
      const long value = std::strtol(part.c_str(), &end, 16);
      if (*end != '\0') c.fail("bad colour " + s);
      return static_cast<float>(value) / 255.0f;
    };
    // The pairs start after the '#', at 1, 3, 5 and 7: "#ff8000" gives 1, 128/255, 0 and alpha 1.
    v = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    return;
  }
  auto f = detail::floats(j, c, 3);
  v = {f[0], f[1], f[2], f.size() > 3 ? f[3] : 1.0f};
}

}  // namespace engine

#pragma once
// Reads what can still be read from a damaged settings file (a cut-off save, a bad byte, a number
// out of range, garbage after the end): every member of its top-level object whose key and value
// can be made out, so that one bad byte costs one value and not the whole store.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using StoreValue = std::variant<int, std::string>;

struct Salvage {
  std::vector<std::pair<std::string, StoreValue>> values;  // in file order; a later key wins
  std::vector<std::string> skipped;  // keys whose value is not an int or a text, or cannot be read
};

// Members that `wanted` turns down are passed over without a word. Text that is not UTF-8 is kept
// with replacement characters.
Salvage salvage_store(std::string_view text,
                      const std::function<bool(std::string_view key)>& wanted);

// `text` with every byte that is not part of well-formed UTF-8 replaced by U+FFFD.
std::string repaired_utf8(std::string_view text);

}  // namespace engine

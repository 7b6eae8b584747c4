#include "engine/store/store_salvage.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xef\xbf\xbd";

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return at_end() ? '\0' : text_[pos_]; }
  void skip_space() {
    while (!at_end() && is_space(text_[pos_]))
      ++pos_;
  }
  bool take(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  // A quoted text at the current place; nothing (and the place past it) when it cannot be read.
  std::optional<std::string> text() {
    const std::size_t start = pos_++;
    while (!at_end() && text_[pos_] != '"')
      pos_ += text_[pos_] == '\\' ? 2 : 1;
    if (at_end()) return std::nullopt;  // cut off
    ++pos_;
    // Raw control bytes are escaped and broken UTF-8 repaired, so that the parser reads the rest
    // of the escapes as JSON does.
    std::string token;
    for (const char c : repaired_utf8(text_.substr(start, pos_ - start))) {
      if (static_cast<unsigned char>(c) < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x",
                      static_cast<unsigned>(static_cast<unsigned char>(c)));
        token += escaped;
      } else {
        token += c;
      }
    }
    const auto value = nlohmann::json::parse(token, nullptr, false);
    if (!value.is_string()) return std::nullopt;
    return repaired_utf8(value.get<std::string>());  // a lone escaped surrogate
  }

  // A JSON integer within int's range at the current place, else nothing; the place moves past
  // the number either way.
  std::optional<int> integer() {
    const std::size_t start = pos_;
    while (!at_end() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) ||
                         std::string_view("+-.eE").find(text_[pos_]) != std::string_view::npos))
      ++pos_;
    const std::string_view number = text_.substr(start, pos_ - start);
    const std::string_view digits = number.starts_with('-') ? number.substr(1) : number;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
        (digits.size() > 1 && digits[0] == '0'))
      return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
  }

  // Passes over whatever is left of a member, up to the comma or brace that ends it at the top.
  void skip_member() {
    int depth = 0;
    while (!at_end()) {
      const char c = text_[pos_];
      if (depth == 0 && (c == ',' || c == '}')) return;
      if (c == '"') {
        text();
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && depth > 0) --depth;
      ++pos_;
    }
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t sequence_length(std::string_view s) {
  const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xbf;  // the allowed range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    n = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    n = 3;
    if (lead == 0xe0) lo = 0xa0;  // overlong
    if (lead == 0xed) hi = 0x9f;  // surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    n = 4;
    if (lead == 0xf0) lo = 0x90;  // overlong
    if (lead == 0xf4) hi = 0x8f;  // past U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < n || byte(1) < lo || byte(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  return n;
}

}  // namespace

std::string repaired_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t n = sequence_length(text);
    if (n == 0) {
      out += kReplacement;
      text.remove_prefix(1);
    } else {
      out += text.substr(0, n);
      text.remove_prefix(n);
    }
  }
  return out;
}

Salvage salvage_store(std::string_view text,
                      const std::function<bool(std::string_view key)>& wanted) {
  Salvage out;
  if (text.starts_with("\xef\xbb\xbf")) text.remove_prefix(3);  // a byte-order mark
  Scanner in(text);
  in.skip_space();
  if (!in.take('{')) return out;
  for (;;) {
    do
      in.skip_space();
    while (in.take(','));
    if (in.at_end() || in.peek() == '}') return out;  // what follows the object is not read
    std::optional<std::string> key;
    if (in.peek() == '"') key = in.text();
    in.skip_space();
    if (!key || !in.take(':')) {
      in.skip_member();
      continue;
    }
    in.skip_space();
    std::optional<StoreValue> value;
    if (in.peek() == '"') {
      if (auto t = in.text()) value = std::move(*t);
    } else if (in.peek() == '-' || std::isdigit(static_cast<unsigned char>(in.peek()))) {
      if (auto n = in.integer()) value = *n;
    }
    in.skip_space();
    // Anything between the value and the member's end spoils the value.
    if (in.peek() != ',' && in.peek() != '}') {
      value.reset();
      in.skip_member();
    }
    if (!wanted(*key)) continue;
    if (value)
      out.values.emplace_back(std::move(*key), std::move(*value));
    else
      out.skipped.push_back(std::move(*key));
  }
}

}  // namespace engine

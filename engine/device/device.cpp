#include "engine/device/device.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

bool is_leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[month - 1];
}

bool is_valid(const DateTime& t) {
  return t.year >= 1 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= days_in_month(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Reads the text left to right; every read either consumes what it expects or fails.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool done() const { return pos_ == text_.size(); }
  char peek() const { return done() ? '\0' : text_[pos_]; }

  bool skip(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  // A run of `min_digits` to `max_digits` digits, and no more digits right after it.
  std::optional<int> number(int min_digits, int max_digits) {
    int value = 0, count = 0;
    while (count < max_digits && peek() >= '0' && peek() <= '9') {
      value = value * 10 + (peek() - '0');
      ++pos_;
      ++count;
    }
    if (count < min_digits || (peek() >= '0' && peek() <= '9')) return std::nullopt;
    return value;
  }

  // "AM" or "PM" in either case; returns 'A', 'P' or nothing.
  std::optional<char> meridiem() {
    if (text_.size() - pos_ < 2) return std::nullopt;
    const char first = static_cast<char>(text_[pos_] & ~0x20);
    const char second = static_cast<char>(text_[pos_ + 1] & ~0x20);
    if ((first != 'A' && first != 'P') || second != 'M') return std::nullopt;
    pos_ += 2;
    return first;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// The date in one of its orders, told apart by the separator and the year's place: "yyyy-M-d",
// "yyyy/M/d", "M/d/yyyy" (month first, as this device writes it; day first where only that makes
// a date, "31/5/2024") or "d.M.yyyy" (an extra dot after the year is allowed). Returns the
// separator, or '\0' when the text is no date.
char read_date(Cursor& in, DateTime& t) {
  auto first = in.number(1, 4);
  if (!first) return '\0';
  std::optional<int> second, third;
  const char sep = in.peek();
  if (sep == '-' || (sep == '/' && *first >= 1000)) {
    if (*first < 1000) return '\0';  // the year has four digits
    in.skip(sep);
    if (!(second = in.number(1, 2)) || !in.skip(sep) || !(third = in.number(1, 2))) return '\0';
    t.year = *first, t.month = *second, t.day = *third;
    return sep;
  }
  if ((sep != '/' && sep != '.') || *first > 99) return '\0';
  in.skip(sep);
  if (!(second = in.number(1, 2)) || !in.skip(sep) || !(third = in.number(4, 4))) return '\0';
  if (sep == '/') {
    const bool day_first = *first > 12 && *second <= 12;
    t.month = day_first ? *second : *first;
    t.day = day_first ? *first : *second;
  } else {
    t.day = *first, t.month = *second;
    in.skip('.');
  }
  t.year = *third;
  return sep;
}

// "H:mm", "H:mm:ss", either followed by " AM" / " PM" for the 12-hour clock.
bool read_time(Cursor& in, DateTime& t) {
  auto hour = in.number(1, 2);
  std::optional<int> minute, second = 0;
  if (!hour || !in.skip(':') || !(minute = in.number(2, 2))) return false;
  if (in.skip(':') && !(second = in.number(2, 2))) return false;
  t.hour = *hour, t.minute = *minute, t.second = *second;
  if (!in.skip(' ')) return true;
  auto half = in.meridiem();
  if (!half || t.hour < 1 || t.hour > 12) return false;
  t.hour = t.hour % 12 + (*half == 'P' ? 12 : 0);
  return true;
}

}  // namespace

std::string format_date_time(const DateTime& t) {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", t.month, t.day, t.year, t.hour,
                t.minute, t.second);
  return text;
}

std::optional<DateTime> parse_date_time(std::string_view text) {
  Cursor in(text);
  DateTime t;
  const char order = read_date(in, t);
  if (order == '\0') return std::nullopt;
  if (!in.done()) {
    if (!in.skip(' ') && !(order == '-' && in.skip('T'))) return std::nullopt;
    if (!read_time(in, t) || !in.done()) return std::nullopt;
  }
  if (!is_valid(t)) return std::nullopt;
  return t;
}

long day_number(const DateTime& t) {
  const long years_before = t.year - 1;
  long days = years_before * 365 + years_before / 4 - years_before / 100 + years_before / 400;
  for (int m = 1; m < t.month && m <= 12; ++m)
    days += days_in_month(t.year, m);
  return days + t.day;
}

DateTime DeviceClock::now() const {
  if (fixed_) return *fixed_;
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&seconds, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

namespace {

int uniform(std::mt19937_64& gen, int min_inclusive, int max_exclusive) {
  if (max_exclusive <= min_inclusive) return min_inclusive;
  return std::uniform_int_distribution<int>(min_inclusive, max_exclusive - 1)(gen);
}

}  // namespace

int Random::range(int min_inclusive, int max_exclusive) {
  return uniform(gen_, min_inclusive, max_exclusive);
}

int Random::range_aside(int min_inclusive, int max_exclusive) {
  return uniform(aside_, min_inclusive, max_exclusive);
}

float Random::range(float min, float max) {
  if (max < min) std::swap(min, max);
  if (!(min < max)) return min;
  // Float rounding can land a hair past max; the clamp keeps the promised bounds.
  return std::min(std::uniform_real_distribution<float>(min, max)(gen_), max);
}

}  // namespace engine

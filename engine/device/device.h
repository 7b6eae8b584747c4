#pragma once
// What the game asks of the device: the local date and time (the only wall clock the game reads),
// and one seedable random generator for gameplay.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  auto operator<=>(const DateTime&) const = default;
};

// The general date-and-time text, "MM/dd/yyyy HH:mm:ss" (for example "12/23/2026 14:05:09").
std::string format_date_time(const DateTime& t);
// Accepts what format_date_time writes, plus the common device forms ("yyyy-MM-dd HH:mm:ss",
// "yyyy/MM/dd", "dd.MM.yyyy HH:mm:ss", "M/d/yyyy h:mm:ss tt", "dd/MM/yyyy" where the day is past
// 12, date only). A slashed date that reads both ways is month first, as format_date_time writes
// it. nullopt for anything else.
std::optional<DateTime> parse_date_time(std::string_view text);

// The calendar day of `t` as a count of days (leap years counted), so that two dates a day apart
// differ by exactly 1 whatever months and years lie between; the time of day is ignored.
long day_number(const DateTime& t);

class DeviceClock {
 public:
  // The real local time, unless a test has fixed it.
  DateTime now() const;
  void set_fixed(std::optional<DateTime> fixed) { fixed_ = fixed; }

 private:
  std::optional<DateTime> fixed_;
};

class Random {
 public:
  explicit Random(std::uint64_t seed) : gen_(seed), aside_(seed ^ kAsideSalt) {}
  void reseed(std::uint64_t seed) {
    gen_.seed(seed);
    aside_.seed(seed ^ kAsideSalt);
  }
  // Uniform integer in [min_inclusive, max_exclusive); min_inclusive when the range is empty.
  int range(int min_inclusive, int max_exclusive);
  // Uniform float in [min, max].
  float range(float min, float max);
  // Like range, from a second sequence of the same seed: for draws that must not move the game's
  // own (a grown-ups' question asked or not keeps where a room's things start).
  int range_aside(int min_inclusive, int max_exclusive);

 private:
  static constexpr std::uint64_t kAsideSalt = 0x6a09e667f3bcc909ULL;
  std::mt19937_64 gen_;
  std::mt19937_64 aside_;
};

}  // namespace engine

/*
 * Checks the date text, the clock and the random numbers that the engine takes from the device.
 * Dates go through format_date_time and parse_date_time, on their own and as a round trip, with
 * tables of accepted and refused forms. The clock is pinned and released, and the generator is
 * compared with twins built from the same seed, so no expected random value is written down here.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(DateTimeText, FormatsMonthFirstWithLeadingZerosAndParsesItBack) {
  const DateTime samples[] = {
      {2026, 12, 23, 14, 5, 9}, {2024, 2, 29, 0, 0, 0}, {1999, 1, 1, 23, 59, 59}};
  EXPECT_EQ(format_date_time(samples[0]), "12/23/2026 14:05:09");
  EXPECT_EQ(format_date_time(samples[1]), "02/29/2024 00:00:00");
  for (const DateTime& t : samples)
    EXPECT_EQ(parse_date_time(format_date_time(t)), t);
}

TEST(DateTimeText, AcceptsCommonDeviceForms) {
  // Left-out parts become zero, so 7:05 has 0 seconds and a bare date is midnight. With AM or PM
  // the hour 12 counts as 0 before the half day is added: 12:05:09 AM is hour 0, 12:05:09 pm stays
  // 12 and 2:05:09 PM is 14.
  const struct {
    const char* text;
    DateTime expected;
  } cases[] = {
      {"2026-12-23 14:05:09", {2026, 12, 23, 14, 5, 9}},
      {"2026-12-23T14:05:09", {2026, 12, 23, 14, 5, 9}},
      {"23.12.2026 14:05:09", {2026, 12, 23, 14, 5, 9}},
      {"23.12.2026. 14:05:09", {2026, 12, 23, 14, 5, 9}},
      {"3.1.2026 7:05", {2026, 1, 3, 7, 5, 0}},
      {"1/3/2026 2:05:09 PM", {2026, 1, 3, 14, 5, 9}},
      {"1/3/2026 12:05:09 AM", {2026, 1, 3, 0, 5, 9}},
      {"1/3/2026 12:05:09 pm", {2026, 1, 3, 12, 5, 9}},
      {"1/3/2026 11:59 PM", {2026, 1, 3, 23, 59, 0}},
      {"12/23/2026", {2026, 12, 23, 0, 0, 0}},
      {"2026-12-23", {2026, 12, 23, 0, 0, 0}},
      {"23.12.2026", {2026, 12, 23, 0, 0, 0}},
      {"2/29/2000", {2000, 2, 29, 0, 0, 0}},
      {"31/05/2024 18:30:00", {2024, 5, 31, 18, 30, 0}},  // only day first makes a date
      {"13/01/2026", {2026, 1, 13, 0, 0, 0}},
      {"05/06/2024", {2024, 5, 6, 0, 0, 0}},  // either way: as this device writes, month first
      {"12/05/2024 10:00:00", {2024, 12, 5, 10, 0, 0}},  // a month of 12 is still a month
      {"2026/12/23 14:05:09", {2026, 12, 23, 14, 5, 9}},
      {"2026/1/3", {2026, 1, 3, 0, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parse_date_time(c.text), c.expected) << c.text;
}

TEST(DateTimeText, RejectsGarbageAndImpossibleDates) {
  // Hours may have one digit but minutes and seconds need two, hence 14:5:09 fails where 7:05
  // passes. A century is a leap year only when 400 divides it, so 2/29/1900 fails while 2/29/2000
  // is accepted above. With AM or PM the hour runs from 1 to 12, which rules out both 13 and 0.
  const char* const cases[] = {
      "",
      "garbage",
      "12/23/2026 14:05:09 extra",
      " 12/23/2026 14:05:09",
      "12/23/2026  14:05:09",
      "12/23/26 14:05:09",    // two-digit year
      "123/1/2026",           // three-digit month
      "12-23-2026",           // dashes want the year first
      "12/23/2026T14:05:09",  // 'T' only in the year-first form
      "2026/13/01",
      "2026/12-23",
      "2026/12/23T14:05:09",  // 'T' only with dashes
      "31/13/2026",           // no order makes it a date
      "30/02/2026",
      "02/30/2026",
      "2/29/2025",
      "2/29/1900",
      "00/10/2026",
      "31.04.2026",
      "12/23/2026 24:00:00",
      "12/23/2026 14:60:00",
      "12/23/2026 14:05:60",
      "12/23/2026 14:5:09",
      "12/23/2026 14:05:",
      "12/23/2026 14",
      "12/23/2026 13:05:09 PM",
      "12/23/2026 0:05:09 AM",
      "12/23/2026 1:05:09 XM",
      "12/23/2026 -1:05:09",
      "+1/23/2026",
  };
  for (const char* text : cases)
    EXPECT_EQ(parse_date_time(text), std::nullopt) << '"' << text << '"';
}

TEST(DeviceClock, FixedTimeWinsUntilCleared) {
  DeviceClock clock;
  const DateTime fixed{2030, 6, 1, 8, 30, 0};
  clock.set_fixed(fixed);
  EXPECT_EQ(clock.now(), fixed);
  clock.set_fixed(std::nullopt);
  const DateTime real = clock.now();
  EXPECT_GE(real.year, 2024);
  // The parser refuses impossible dates and times, so this also checks the range of each field the
  // real clock filled in.
  EXPECT_TRUE(parse_date_time(format_date_time(real)).has_value());
}

TEST(Random, SameSeedGivesSameSequenceAndReseedRestartsIt) {
  // Integer and float draws alternate, so a seed has to fix the two kinds together. Integers below
  // 1000 are exact as floats, which lets the vectors be compared with ==.
  auto draw = [](Random& r) {
    std::vector<float> out;
    for (int i = 0; i < 20; ++i) {
      out.push_back(static_cast<float>(r.range(0, 1000)));
      out.push_back(r.range(-1.0f, 1.0f));
    }
    return out;
  };
  Random a(42), b(42), c(43);
  const auto first = draw(a);
  EXPECT_EQ(first, draw(b));
  EXPECT_NE(first, draw(c));
  // By now `a` is 40 draws into its sequence; reseeding has to take it back to the first.
  a.reseed(42);
  EXPECT_EQ(draw(a), first);
}

TEST(Random, DrawsAsideLeaveTheGameSequenceAloneAndRepeatWithTheSeed) {
  Random plain(42), with_aside(42);
  std::vector<int> aside;
  for (int i = 0; i < 30; ++i)
    aside.push_back(with_aside.range_aside(4, 10));
  // `with_aside` has already made 30 draws aside. Had they used up the main sequence, it would be
  // ahead of `plain` here and the numbers would differ.
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(plain.range(0, 1000), with_aside.range(0, 1000));
  with_aside.reseed(42);
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(with_aside.range_aside(4, 10), aside[i]);
}

TEST(Random, RangesStayInBoundsAndReachEveryInteger) {
  Random r(7);
  std::set<int> seen;
  // The upper integer bound is exclusive, leaving the seven values -3 to 3. The seed is fixed, so
  // whether 2000 draws reach them all does not vary from run to run.
  for (int i = 0; i < 2000; ++i) {
    const int n = r.range(-3, 4);
    ASSERT_GE(n, -3);
    ASSERT_LT(n, 4);
    seen.insert(n);
    const float f = r.range(0.25f, 0.5f);
    ASSERT_GE(f, 0.25f);
    ASSERT_LE(f, 0.5f);
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(r.range(5, 5), 5);  // empty ranges give their lower end
  EXPECT_EQ(r.range(5, 2), 5);
  EXPECT_EQ(r.range(1.5f, 1.5f), 1.5f);
  // Float bounds given in the wrong order still span the same interval, unlike integer ones, which
  // collapse to the first argument.
  const float swapped = r.range(2.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 2.0f);
}

}  // namespace
}  // namespace engine

#pragma once
// The engagement features in the harness: a home screen of their own (daily rewards, rate prompt,
// ads manager) that shadows the game's, and the offline ad service's switches.
#include "engine/ads/offline_ads.h"
#include "game/engagement/daily_rewards.h"
#include "game/engagement/rate.h"
#include "support/game_support.h"

namespace test_support {

inline engine::Harness::Options engagement_options() {
  auto o = game_options();
  o.resource_roots.insert(o.resource_roots.begin(), CHORES_TEST_FIXTURES "/Engagement");
  return o;
}

inline engine::DateTime date(int year, int month, int day, int hour = 12) {
  return {year, month, day, hour, 0, 0};
}

}  // namespace test_support

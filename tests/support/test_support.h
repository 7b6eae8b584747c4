#pragma once
#include <gtest/gtest.h>

#include "engine/register_types.h"
#include "engine/testing/harness.h"

namespace test_support {

// Resource folders of the tests: their own fixtures, then the game's assets.
inline engine::Harness::Options options() {
  engine::register_engine_types();
  engine::Harness::Options o;
  o.resource_roots = {CHORES_TEST_FIXTURES, CHORES_ASSET_DIR, CHORES_GENERATED_DIR};
  // An engine error is a fault of the game or the test, never a line to skim past.
  o.on_error = [](const std::string& line) { ADD_FAILURE() << "engine error: " << line; };
  return o;
}

}  // namespace test_support

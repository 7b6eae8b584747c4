#pragma once
#include "engine/register_types.h"
#include "engine/testing/harness.h"

namespace test_support {

// Resource folders of the tests: their own fixtures, then the game's assets.
inline engine::Harness::Options options() {
  engine::register_engine_types();
  engine::Harness::Options o;
  o.resource_roots = {CHORES_TEST_FIXTURES, CHORES_ASSET_DIR, CHORES_GENERATED_DIR};
  return o;
}

}  // namespace test_support

// Engine errors in a test: a failure unless the test provoked them on purpose.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

engine::Harness* g_harness = nullptr;

TEST(HarnessErrors, AnUnexpectedErrorFailsTheTestAndAnExpectedOneIsOnlyLogged) {
  engine::Harness h{test_support::options()};
  g_harness = &h;
  EXPECT_NONFATAL_FAILURE(g_harness->engine().report_error("routine Sweep failed"),
                          "engine error: routine Sweep failed");
  h.expect_error("Sweep");
  h.engine().report_error("routine Sweep failed again");
  EXPECT_TRUE(h.log().contains("routine Sweep failed again"));
  g_harness = nullptr;
}

}  // namespace

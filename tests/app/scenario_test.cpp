// Scenario steps with odd arguments stop the run with one line naming the step and the problem.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scenario.h"
#include "support/test_support.h"

namespace {

struct BadStep {
  const char* line;
  const char* expected;
  friend void PrintTo(const BadStep& b, std::ostream* os) { *os << b.line; }
};

class ScenarioStepTest : public ::testing::TestWithParam<BadStep> {};

TEST_P(ScenarioStepTest, FailsWithOneLineNamingTheStep) {
  engine::Harness h(test_support::options());
  h.load_scene("Bare");
  std::ostringstream out;
  app::ScenarioRunner runner(h.engine(), {[&h](int n) { h.step(n); }, nullptr}, out);
  std::istringstream in(std::string("# a comment\n\n") + GetParam().line + "\n");
  std::string failure;
  ASSERT_FALSE(runner.run(in, failure));
  EXPECT_EQ(failure.find(std::string("step 3 (") + GetParam().line + "): "), 0u) << failure;
  EXPECT_NE(failure.find(GetParam().expected), std::string::npos) << failure;
}

INSTANTIATE_TEST_SUITE_P(
    Odd, ScenarioStepTest,
    ::testing::Values(BadStep{"room x", "wants a room number"},
                      BadStep{"room 9", "wants a room number"},
                      BadStep{"room 1.5", "rooms are 1 to 8"}, BadStep{"wait nan", "wants seconds"},
                      BadStep{"wait -1", "wants seconds"}, BadStep{"wait 1e30", "wants seconds"},
                      BadStep{"wait", "missing seconds"},
                      BadStep{"tap Nowhere", "no active object at Nowhere"},
                      BadStep{"tap @1;2", "bad point"}, BadStep{"jump", "unknown step jump"}));

}  // namespace

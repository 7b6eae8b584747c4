#pragma once
// The parental gate as a grown-up (or a child) answers it: read the sum, tap an answer.
#include <string>

#include "engine/testing/harness.h"
#include "engine/ui/text.h"

namespace test_support {

inline constexpr const char* kGate = "PopUpParentalGate";
inline constexpr const char* kGateBody = "PopUpParentalGate/AnimationHolder/Body/";

inline bool gate_open(engine::Harness& h) {
  return h.find(kGate) != nullptr;
}

inline std::string gate_text(engine::Harness& h, const std::string& path) {
  return h.get(kGateBody + path).get_component<engine::Text>()->text;
}

// The path of an answer button that is right (or, with `right` false, wrong).
inline std::string gate_answer(engine::Harness& h, bool right) {
  int a = 0, b = 0;
  const std::string question = gate_text(h, "Question");
  if (std::sscanf(question.c_str(), "%d + %d", &a, &b) != 2) return "";
  for (int i = 1; i <= 3; ++i) {
    const std::string answer = "Answer" + std::to_string(i);
    if ((std::stoi(gate_text(h, answer + "/Label")) == a + b) == right) return kGateBody + answer;
  }
  return "";
}

inline void answer_gate(engine::Harness& h, bool right) {
  h.tap(h.screen_of(gate_answer(h, right)));
  h.step();
}

}  // namespace test_support

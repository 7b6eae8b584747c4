#pragma once
// The parental gate as a grown-up (or a child) answers it: read the question, type two digits.
#include <cstdio>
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

// The product the gate asks for; 0 while it rests.
inline int gate_product(engine::Harness& h) {
  int a = 0, b = 0;
  if (std::sscanf(gate_text(h, "Question").c_str(), "%d \u00d7 %d", &a, &b) != 2) return 0;
  return a * b;
}

// Types `number` (two digits) on the gate's pad, as taps.
inline void type_on_gate(engine::Harness& h, int number) {
  for (const int digit : {number / 10 % 10, number % 10}) {
    h.tap(h.screen_of(std::string(kGateBody) + "Key" + std::to_string(digit)));
    h.step();
  }
}

// Types the right answer or, with `right` false, one that is off by one.
inline void answer_gate(engine::Harness& h, bool right) {
  const int product = gate_product(h);
  type_on_gate(h, right ? product : product + 1);
}

}  // namespace test_support

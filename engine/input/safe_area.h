#pragma once
// The parts of the screen a notch, a rounded corner or the system's own bars may hide, in screen
// pixels from each edge. The browser's page reports them (env(safe-area-inset-*)); elsewhere
// they are zero unless set.
namespace engine {

struct SafeInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const SafeInsets&) const = default;
  SafeInsets operator*(float k) const { return {left * k, right * k, top * k, bottom * k}; }
};

// The one screen's insets, as last reported.
SafeInsets& safe_insets();

}  // namespace engine

#pragma once
// The display's real size, so that what a finger feels (how far a press may slip, when a drag
// starts, how large a target is) is the same in millimetres on every screen.
namespace engine {

class DisplaySize {
 public:
  // Densities outside this range are taken as unknown: no real display reports them.
  static constexpr float kMinDpi = 50, kMaxDpi = 1200;

  // What the platform reports: SDL's display density on the desktop, a CSS pixel as 1/160 inch
  // in the browser. 0 (or anything out of range) for unknown, as headless.
  void set_reported_dpi(float dpi) { reported_ = usable(dpi) ? dpi : 0; }
  // From `--dpi N` or `?dpi=N`: wins over what the platform reports. 0 clears it.
  void set_override_dpi(float dpi) { override_ = usable(dpi) ? dpi : 0; }

  // Screen pixels per inch in use, 0 while unknown.
  float dpi() const { return override_ > 0 ? override_ : reported_; }
  bool known() const { return dpi() > 0; }
  // Screen pixels per millimetre; while the density is unknown, the screen is taken as a tablet
  // whose shorter side is 120 mm.
  float pixels_per_mm() const;
  float px(float mm) const { return mm * pixels_per_mm(); }

  void reset() { *this = DisplaySize{}; }

 private:
  static bool usable(float dpi) { return dpi >= kMinDpi && dpi <= kMaxDpi; }
  float reported_ = 0, override_ = 0;
};

// The one display the game runs on.
DisplaySize& display_size();

}  // namespace engine

#pragma once
// The sound recipes: what each sound is made of, read from the recipe file with every mistake
// reported by where it is.
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace synth {

struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Wave { kSine, kTriangle, kNoise };

// How a note sounds; a voice's settings are the defaults of its notes.
struct Voice {
  Wave wave = Wave::kSine;
  std::vector<double> harmonics{1.0};  // amplitude of partials 1, 2, 3, …
  double attack_s = 0.005;             // linear rise
  double decay_s = 0.0;                // time constant of the exponential fall; 0: none
  double release_s = 0.02;             // linear fade at the end of the note
  double volume = 1.0;
  double lowpass_hz = 0.0;     // 0: none
  double lowpass_to_hz = 0.0;  // sweep the filter to this by the end of the note
  int lowpass_poles = 1;       // stages of the lowpass, 6 dB per octave each
  double highpass_hz = 0.0;    // 0: none
  double vibrato_hz = 0.0;
  double vibrato_depth = 0.0;   // as a fraction of the pitch
  double bend_semitones = 0.0;  // every note glides this far from its pitch
  double bend_s = 0.0;          // glide time; 0: the whole note
  double gate = 0.9;            // scores: part of a step that a note sounds
};

struct Note {
  Voice voice;
  double at_s = 0.0;
  double duration_s = 0.0;
  double freq_hz = 0.0;
  double to_freq_hz = 0.0;  // glide target; 0: steady pitch
};

// What a sound's level is measured as: the loudest 400 ms (short effects) or the gated whole.
enum class Measure { kMomentary, kIntegrated };

struct Sound {
  std::vector<Note> notes;
  int rate = 44100;
  double length_s = 0.0;  // loops: exactly this long, with tails wrapping round to the start
  bool loop = false;
  Measure measure = Measure::kMomentary;
  double target_lufs = 0.0;
  double edge_fade_s = 0.002;  // sounds that do not loop reach silence at both ends
};

// Every sound of a recipe file, by name. `file` names the file in errors.
std::vector<std::pair<std::string, Sound>> read_recipes(const nlohmann::json& doc,
                                                        const std::string& file);

}  // namespace synth

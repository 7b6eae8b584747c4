// chores_synth RECIPES.json OUT_DIR
// Renders every sound of the recipe file into OUT_DIR/<name>.wav (16-bit mono PCM). The output is
// the same on every run: noise comes from a generator seeded by the sound's name.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A mistake in the recipes, reported with where it is.
struct RecipeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Wave { kSine, kTriangle, kNoise };

// How a note sounds; a track's settings are the defaults of its notes.
struct Voice {
  Wave wave = Wave::kSine;
  std::vector<double> harmonics{1.0};  // amplitude of partials 1, 2, 3, …
  double attack_s = 0.005;             // linear rise
  double decay_s = 0.0;                // time constant of the exponential fall; 0: none
  double release_s = 0.02;             // linear fade at the end of the note
  double volume = 1.0;
  double lowpass_hz = 0.0;     // 0: none
  double lowpass_to_hz = 0.0;  // sweep the filter to this by the end of the note
  double vibrato_hz = 0.0;
  double vibrato_depth = 0.0;  // as a fraction of the pitch
  double gate = 0.9;           // tracks: part of a step that a note sounds
};

struct Note {
  Voice voice;
  double at_s = 0.0;
  double duration_s = 0.0;
  double freq_hz = 0.0;
  double to_freq_hz = 0.0;  // glide target; 0: steady pitch
  double bend_s = 0.0;      // glide time; 0: the whole note
};

struct Sound {
  std::vector<Note> notes;
  double length_s = 0.0;  // loops: exactly this long, with tails wrapping round to the start
  bool loop = false;
  double peak_db = -6.0;
  double edge_fade_s = 0.002;
};

// Frequency of a note name such as "A4", "F#5" or "Bb2".
double note_freq(const std::string& name, const std::string& where) {
  static const std::map<char, int> kSemitone = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
  std::size_t i = 0;
  auto base = name.empty() ? kSemitone.end() : kSemitone.find(name[0]);
  if (base == kSemitone.end()) throw RecipeError(where + ": not a note name: '" + name + "'");
  int semitone = base->second;
  ++i;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') {
    throw RecipeError(where + ": not a note name: '" + name + "'");
  }
  const int midi = 12 * (name[i] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double number(const json& j, const std::string& where) {
  if (!j.is_number()) throw RecipeError(where + ": wants a number");
  return j.get<double>();
}

double positive(const json& j, const std::string& where) {
  const double v = number(j, where);
  if (!(v > 0)) throw RecipeError(where + ": wants a number above 0");
  return v;
}

double pitch(const json& j, const std::string& where) {
  if (j.is_string()) return note_freq(j.get<std::string>(), where);
  return positive(j, where);
}

// Applies one field to a voice; false when the key is no voice field.
bool read_voice_field(Voice& v, const std::string& key, const json& j, const std::string& where) {
  const std::map<std::string, double*> numbers = {
      {"attack", &v.attack_s},    {"decay", &v.decay_s},
      {"release", &v.release_s},  {"volume", &v.volume},
      {"lowpass", &v.lowpass_hz}, {"lowpass_to", &v.lowpass_to_hz},
      {"vibrato", &v.vibrato_hz}, {"vibrato_depth", &v.vibrato_depth},
      {"gate", &v.gate},
  };
  if (auto it = numbers.find(key); it != numbers.end()) {
    *it->second = number(j, where);
    if (*it->second < 0) throw RecipeError(where + ": must not be negative");
    return true;
  }
  if (key == "wave") {
    const std::string name = j.is_string() ? j.get<std::string>() : "";
    if (name == "sine")
      v.wave = Wave::kSine;
    else if (name == "triangle")
      v.wave = Wave::kTriangle;
    else if (name == "noise")
      v.wave = Wave::kNoise;
    else
      throw RecipeError(where + ": wants \"sine\", \"triangle\" or \"noise\"");
    return true;
  }
  if (key == "harmonics") {
    if (!j.is_array() || j.empty()) throw RecipeError(where + ": wants a list of numbers");
    v.harmonics.clear();
    for (std::size_t k = 0; k < j.size(); ++k) {
      v.harmonics.push_back(number(j[k], where + "[" + std::to_string(k) + "]"));
    }
    return true;
  }
  return false;
}

Note read_note(const json& j, const Voice& defaults, const std::string& where) {
  if (!j.is_object()) throw RecipeError(where + ": wants an object");
  Note n;
  n.voice = defaults;
  bool has_pitch = false;
  for (const auto& [key, value] : j.items()) {
    const std::string at = where + "." + key;
    if (read_voice_field(n.voice, key, value, at)) continue;
    if (key == "at")
      n.at_s = std::max(0.0, number(value, at));
    else if (key == "dur")
      n.duration_s = positive(value, at);
    else if (key == "freq") {
      n.freq_hz = pitch(value, at);
      has_pitch = true;
    } else if (key == "to_freq")
      n.to_freq_hz = pitch(value, at);
    else if (key == "bend")
      n.bend_s = positive(value, at);
    else
      throw RecipeError(at + ": unknown field");
  }
  if (n.duration_s <= 0) throw RecipeError(where + ": needs \"dur\"");
  if (!has_pitch && n.voice.wave != Wave::kNoise) throw RecipeError(where + ": needs \"freq\"");
  return n;
}

// "E5:1 G5:0.5 C4+E4+G4:2 r:1": pitch (chords joined by '+', "r" a rest) and length in beats.
void read_track(const json& j, double beat_s, Sound& sound, const std::string& where) {
  if (!j.is_object()) throw RecipeError(where + ": wants an object");
  Voice voice;
  std::string score;
  for (const auto& [key, value] : j.items()) {
    const std::string at = where + "." + key;
    if (read_voice_field(voice, key, value, at)) continue;
    if (key == "notes" && value.is_string())
      score = value.get<std::string>();
    else
      throw RecipeError(at + (key == "notes" ? ": wants text" : ": unknown field"));
  }
  std::istringstream tokens(score);
  std::string token;
  double beat = 0.0;
  while (tokens >> token) {
    const std::string at = where + ".notes '" + token + "'";
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos) throw RecipeError(at + ": wants PITCH:BEATS");
    double beats = 0.0;
    try {
      std::size_t used = 0;
      beats = std::stod(token.substr(colon + 1), &used);
      if (used != token.size() - colon - 1 || !(beats > 0)) throw std::invalid_argument("");
    } catch (const std::logic_error&) {
      throw RecipeError(at + ": wants a length in beats above 0");
    }
    std::istringstream chord(token.substr(0, colon));
    std::string name;
    while (std::getline(chord, name, '+')) {
      if (name == "r") continue;
      Note n;
      n.voice = voice;
      n.at_s = beat * beat_s;
      n.duration_s = beats * beat_s * voice.gate;
      n.freq_hz = voice.wave == Wave::kNoise ? 1.0 : note_freq(name, at);
      sound.notes.push_back(n);
    }
    beat += beats;
  }
}

Sound read_sound(const json& j, const std::string& where) {
  if (!j.is_object()) throw RecipeError(where + ": wants an object");
  Sound sound;
  double tempo_bpm = 0.0, beats = 0.0;
  const json* tracks = nullptr;
  for (const auto& [key, value] : j.items()) {
    const std::string at = where + "." + key;
    if (key == "peak_db") {
      sound.peak_db = number(value, at);
      if (sound.peak_db > 0) throw RecipeError(at + ": must be at most 0");
    } else if (key == "loop" && value.is_boolean()) {
      sound.loop = value.get<bool>();
    } else if (key == "edge_fade") {
      sound.edge_fade_s = positive(value, at);
    } else if (key == "tempo") {
      tempo_bpm = positive(value, at);
    } else if (key == "beats") {
      beats = positive(value, at);
    } else if (key == "tracks" && value.is_array()) {
      tracks = &value;
    } else if (key == "notes" && value.is_array()) {
      for (std::size_t i = 0; i < value.size(); ++i) {
        sound.notes.push_back(read_note(value[i], Voice{}, at + "[" + std::to_string(i) + "]"));
      }
    } else {
      throw RecipeError(at + ": unknown field or wrong type");
    }
  }
  if (tracks != nullptr) {
    if (tempo_bpm <= 0 || beats <= 0) throw RecipeError(where + ": tracks need tempo and beats");
    const double beat_s = 60.0 / tempo_bpm;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      read_track((*tracks)[i], beat_s, sound, where + ".tracks[" + std::to_string(i) + "]");
    }
    sound.length_s = beats * beat_s;
  } else if (sound.loop) {
    throw RecipeError(where + ": a loop needs tracks, tempo and beats");
  }
  if (sound.notes.empty()) throw RecipeError(where + ": has no notes");
  return sound;
}

double wave_value(Wave wave, double phase) {
  if (wave == Wave::kTriangle) {
    const double x = phase / kTwoPi - std::floor(phase / kTwoPi);
    return 4.0 * std::abs(x - 0.5) - 1.0;
  }
  return std::sin(phase);
}

double envelope(const Voice& v, double t, double duration) {
  double a = v.attack_s > 0 && t < v.attack_s ? t / v.attack_s : 1.0;
  if (v.decay_s > 0 && t > v.attack_s) a *= std::exp(-(t - v.attack_s) / v.decay_s);
  const double left = duration - t;
  if (v.release_s > 0 && left < v.release_s) a *= std::max(0.0, left / v.release_s);
  return a;
}

// Adds one note into `out`; loops wrap, other sounds grow to hold the whole note.
void render(const Note& n, int rate, bool loop, std::uint64_t& noise_state,
            std::vector<double>& out) {
  const std::size_t start = static_cast<std::size_t>(std::lround(n.at_s * rate));
  const std::size_t count = static_cast<std::size_t>(std::lround(n.duration_s * rate));
  if (!loop && out.size() < start + count) out.resize(start + count, 0.0);
  const Voice& v = n.voice;
  const double nyquist = rate / 2.0;
  double phase = 0.0, filtered = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double freq = n.freq_hz;
    if (n.to_freq_hz > 0) {
      const double bend = n.bend_s > 0 ? n.bend_s : n.duration_s;
      freq *= std::pow(n.to_freq_hz / n.freq_hz, std::min(1.0, t / bend));
    }
    if (v.vibrato_hz > 0) freq *= 1.0 + v.vibrato_depth * std::sin(kTwoPi * v.vibrato_hz * t);
    phase += kTwoPi * freq / rate;

    double s = 0.0;
    if (v.wave == Wave::kNoise) {
      noise_state ^= noise_state << 13, noise_state ^= noise_state >> 7;
      noise_state ^= noise_state << 17;
      s = static_cast<double>(noise_state >> 11) / static_cast<double>(1ull << 52) - 1.0;
    } else {
      for (std::size_t k = 0; k < v.harmonics.size() && freq * (k + 1) < nyquist; ++k) {
        s += v.harmonics[k] * wave_value(v.wave, phase * static_cast<double>(k + 1));
      }
    }
    if (v.lowpass_hz > 0) {
      const double cutoff =
          v.lowpass_to_hz > 0
              ? v.lowpass_hz * std::pow(v.lowpass_to_hz / v.lowpass_hz, t / n.duration_s)
              : v.lowpass_hz;
      filtered += (1.0 - std::exp(-kTwoPi * std::min(cutoff, nyquist) / rate)) * (s - filtered);
      s = filtered;
    }
    const std::size_t at = loop ? (start + i) % out.size() : start + i;
    out[at] += s * envelope(v, t, n.duration_s) * v.volume;
  }
}

std::vector<std::int16_t> synthesise(const std::string& name, const Sound& sound, int rate) {
  std::vector<double> mix;
  if (sound.loop) mix.assign(static_cast<std::size_t>(std::lround(sound.length_s * rate)), 0.0);
  std::uint64_t noise_state = 14695981039346656037ull;  // FNV-1a of the name: same on every machine
  for (unsigned char c : name)
    noise_state = (noise_state ^ c) * 1099511628211ull;
  for (const Note& n : sound.notes)
    render(n, rate, sound.loop, noise_state, mix);

  // Both ends reach silence, so neither the first play nor the loop point clicks.
  const std::size_t fade =
      std::min(mix.size() / 2, static_cast<std::size_t>(sound.edge_fade_s * rate));
  for (std::size_t i = 0; i < fade; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(fade);
    mix[i] *= g;
    mix[mix.size() - 1 - i] *= g;
  }

  double peak = 0.0;
  for (double s : mix)
    peak = std::max(peak, std::abs(s));
  const double gain = peak > 0 ? std::pow(10.0, sound.peak_db / 20.0) / peak : 0.0;
  std::vector<std::int16_t> pcm(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(
        std::clamp(std::lround(mix[i] * gain * 32767.0), -32767L, 32767L));
  }
  return pcm;
}

void put(std::string& bytes, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i)
    bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

void write_wav(const std::filesystem::path& file, const std::vector<std::int16_t>& pcm, int rate) {
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::string bytes = "RIFF";
  put(bytes, 36 + data_bytes, 4);
  bytes += "WAVEfmt ";
  put(bytes, 16, 4);
  put(bytes, 1, 2);  // PCM
  put(bytes, 1, 2);  // mono
  put(bytes, static_cast<std::uint32_t>(rate), 4);
  put(bytes, static_cast<std::uint32_t>(rate * 2), 4);
  put(bytes, 2, 2);
  put(bytes, 16, 2);
  bytes += "data";
  put(bytes, data_bytes, 4);
  for (std::int16_t s : pcm)
    put(bytes, static_cast<std::uint16_t>(s), 2);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: chores_synth RECIPES.json OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path recipes = argv[1], out_dir = argv[2];
  try {
    std::ifstream in(recipes);
    if (!in) throw std::runtime_error("cannot read " + recipes.string());
    const std::string file = recipes.filename().string();
    json doc;
    try {
      doc = json::parse(in);
    } catch (const json::parse_error& e) {
      throw RecipeError(file + ": " + e.what());
    }
    const int rate = doc.value("sample_rate", 44100);
    if (rate < 8000) throw RecipeError(file + ": sample_rate: too low");
    if (!doc.contains("sounds") || !doc["sounds"].is_object()) {
      throw RecipeError(file + ": wants an object \"sounds\"");
    }
    std::filesystem::create_directories(out_dir);
    for (const auto& [name, recipe] : doc["sounds"].items()) {
      const Sound sound = read_sound(recipe, file + ": " + name);
      write_wav(out_dir / (name + ".wav"), synthesise(name, sound, rate), rate);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chores_synth: %s\n", e.what());
    return 1;
  }
  return 0;
}

/*
 * Turns the parsed JSON into Sounds whose notes each carry a full copy of their voice, with times
 * in seconds and pitches in hertz. Explicit notes go through read_note, while tracks and forms
 * both end in read_score; the two paths meet in make_note. read_sound collects the plain fields
 * first and expands scores afterwards, because they need the tempo whatever the order of the keys.
 * Each reader is handed a `where` path that grows with the nesting, and the first mistake throws a
 * RecipeError carrying it.
 */
#include "tools/synth/recipe.h"

#include <cmath>
#include <map>
#include <sstream>

namespace synth {
namespace {

using nlohmann::json;

// Frequency of a note name such as "A4", "F#5" or "Bb2".
double note_freq(const std::string& name, const std::string& where) {
  static const std::map<char, int> kSemitone = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                {'G', 7}, {'A', 9}, {'B', 11}};
  std::size_t i = 0;
  auto base = name.empty() ? kSemitone.end() : kSemitone.find(name[0]);
  if (base == kSemitone.end()) throw RecipeError(where + ": not a note name: '" + name + "'");
  int semitone = base->second;
  ++i;
  // At most one accidental is taken, and `i` then stands on the octave digit.
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  // Exactly one digit must be left, so "C", "C##4" and "C10" are refused. The length test comes
  // first and keeps name[i] within the text.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') {
    throw RecipeError(where + ": not a note name: '" + name + "'");
  }
  // MIDI numbering, with C4 at 60 and A4 at 69. "Bb2" gives 12 * 3 + 10 = 46, which is 23
  // semitones under A4, or about 116.5 Hz.
  const int midi = 12 * (name[i] - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Frequency ratio of an interval: 12 gives 2, -12 gives 0.5 and 0 gives exactly 1.
double semitones(double n) {
  return std::pow(2.0, n / 12.0);
}

double number(const json& j, const std::string& where) {
  if (!j.is_number()) throw RecipeError(where + ": wants a number");
  return j.get<double>();
}

double positive(const json& j, const std::string& where) {
  const double v = number(j, where);
  // Written as a negation so that a NaN would be refused too.
  if (!(v > 0)) throw RecipeError(where + ": wants a number above 0");
  return v;
}

// Text is read as a note name, a number as hertz.
double pitch(const json& j, const std::string& where) {
  if (j.is_string()) return note_freq(j.get<std::string>(), where);
  return positive(j, where);
}

// Applies one field to a voice; false when the key is no voice field.
bool read_voice_field(Voice& v, const std::string& key, const json& j, const std::string& where) {
  // The pointers lead into this very voice, so the table is built anew on each call and cannot be
  // static.
  const std::map<std::string, double*> numbers = {
      {"attack", &v.attack_s},      {"decay", &v.decay_s},      {"release", &v.release_s},
      {"volume", &v.volume},        {"lowpass", &v.lowpass_hz}, {"lowpass_to", &v.lowpass_to_hz},
      {"highpass", &v.highpass_hz}, {"vibrato", &v.vibrato_hz}, {"vibrato_depth", &v.vibrato_depth},
      {"bend", &v.bend_s},          {"gate", &v.gate},
  };
  if (auto it = numbers.find(key); it != numbers.end()) {
    *it->second = number(j, where);
    // The field already holds the bad value here, but the exception abandons the whole voice.
    if (*it->second < 0) throw RecipeError(where + ": must not be negative");
    return true;
  }
  if (key == "lowpass_poles") {
    const double poles = number(j, where);
    // Four is a hard limit: render() in synth.cpp keeps filter state for four stages. Comparing
    // before the cast refuses 2.5 instead of cutting it to 2.
    if (poles != 1 && poles != 2 && poles != 3 && poles != 4)
      throw RecipeError(where + ": wants 1, 2, 3 or 4");
    v.lowpass_poles = static_cast<int>(poles);
    return true;
  }
  // Kept out of the table above because a downward bend is negative.
  if (key == "bend_semitones") {
    v.bend_semitones = number(j, where);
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
    // The list replaces the default single partial instead of adding to it.
    v.harmonics.clear();
    for (std::size_t k = 0; k < j.size(); ++k) {
      v.harmonics.push_back(number(j[k], where + "[" + std::to_string(k) + "]"));
    }
    return true;
  }
  return false;
}

Voice read_voice(const json& j, const std::string& where) {
  if (!j.is_object()) throw RecipeError(where + ": wants an object");
  Voice v;
  for (const auto& [key, value] : j.items()) {
    // Only voice fields are accepted, so callers must first take out keys of their own, as
    // read_tracks does with "notes".
    if (!read_voice_field(v, key, value, where + "." + key)) {
      throw RecipeError(where + "." + key + ": unknown field");
    }
  }
  return v;
}

// A note that glides by its voice's bend unless it names its own target.
Note make_note(const Voice& voice, double at_s, double duration_s, double freq_hz) {
  Note n;
  n.voice = voice;
  n.at_s = at_s;
  n.duration_s = duration_s;
  n.freq_hz = freq_hz;
  // Without a bend the target stays 0, which render takes as a steady pitch. A 440 Hz note with a
  // bend of -12 gets a target of 220 Hz.
  if (voice.bend_semitones != 0) n.to_freq_hz = freq_hz * semitones(voice.bend_semitones);
  return n;
}

Note read_note(const json& j, const std::string& where) {
  if (!j.is_object()) throw RecipeError(where + ": wants an object");
  Voice voice;
  double at_s = 0.0, duration_s = 0.0, freq_hz = 0.0, to_freq_hz = 0.0;
  for (const auto& [key, value] : j.items()) {
    const std::string at = where + "." + key;
    // Voice fields and the note's own fields share one object; a key that read_voice_field does
    // not know falls through to the names below.
    if (read_voice_field(voice, key, value, at)) continue;
    if (key == "at")
      at_s = std::max(0.0, number(value, at));
    else if (key == "dur")
      duration_s = positive(value, at);
    else if (key == "freq")
      freq_hz = pitch(value, at);
    else if (key == "to_freq")
      to_freq_hz = pitch(value, at);
    else
      throw RecipeError(at + ": unknown field");
  }
  // Checked only after the loop, since the keys may come in any order.
  if (duration_s <= 0) throw RecipeError(where + ": needs \"dur\"");
  // Noise has no pitch, so it may leave "freq" out.
  if (freq_hz <= 0 && voice.wave != Wave::kNoise) throw RecipeError(where + ": needs \"freq\"");
  Note n = make_note(voice, at_s, duration_s, freq_hz);
  // An explicit "to_freq" wins over the target make_note derived from the bend.
  if (to_freq_hz > 0) n.to_freq_hz = to_freq_hz;
  return n;
}

// "E5:1 G5:0.5 C4+E4+G4:2 r:1": pitch (chords joined by '+', "r" a rest; any name for noise)
// and length in beats. The score must fill exactly `beats`.
void read_score(const std::string& score, const Voice& voice, double start_beat, double beats,
                double beat_s, double transpose, Sound& sound, const std::string& where) {
  std::istringstream tokens(score);
  std::string token;
  // Counted from the start of this score, not of the sound; `start_beat` is added only to note
  // times, so the check at the end can compare with the section's own length.
  double beat = 0.0;
  while (tokens >> token) {
    const std::string at = where + " '" + token + "'";
    const std::size_t colon = token.find(':');
    if (colon == std::string::npos) throw RecipeError(at + ": wants PITCH:BEATS");
    double length = 0.0;
    try {
      std::size_t used = 0;
      length = std::stod(token.substr(colon + 1), &used);
      // `used` must reach the end of the token, which refuses "1x". The exception thrown here
      // lands in the catch just below, together with those std::stod throws for text or out of
      // range, so all of them give one message.
      if (used != token.size() - colon - 1 || !(length > 0)) throw std::invalid_argument("");
    } catch (const std::logic_error&) {
      throw RecipeError(at + ": wants a length in beats above 0");
    }
    std::istringstream chord(token.substr(0, colon));
    std::string name;
    // The names of a chord all get the same start and length: "C4+E4+G4:2" adds three notes, yet
    // `beat` moves on by 2 just once.
    while (std::getline(chord, name, '+')) {
      // A rest adds no note, but its length still counts below.
      if (name == "r") continue;
      // For noise the name is not parsed at all; 1.0 is merely a positive frequency to carry
      // along.
      const double freq =
          voice.wave == Wave::kNoise ? 1.0 : note_freq(name, at) * semitones(transpose);
      // The gate shortens the sounding part without moving the next note. At 120 beats a minute a
      // beat is 0.5 s, so a one-beat note at beat 1.5 of a section starting at beat 8 begins at
      // 4.75 s and, with a gate of 0.9, lasts 0.45 s.
      sound.notes.push_back(
          make_note(voice, (start_beat + beat) * beat_s, length * beat_s * voice.gate, freq));
    }
    beat += length;
  }
  // The tolerance absorbs rounding, as ten lengths of 0.1 do not add up to exactly 1.
  if (std::abs(beat - beats) > 1e-6) {
    throw RecipeError(where + ": lasts " + std::to_string(beat) + " beats, not " +
                      std::to_string(beats));
  }
}

// "tracks": voices with their scores, all as long as the sound.
void read_tracks(const json& tracks, double beats, double beat_s, Sound& sound,
                 const std::string& where) {
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    const json& track = tracks[i];
    if (!track.is_object() || !track.contains("notes") || !track["notes"].is_string()) {
      throw RecipeError(at + ": wants an object with text \"notes\"");
    }
    // read_voice would refuse "notes" as unknown, so it gets a copy without that key. Each track
    // starts at beat 0, so the tracks sound together.
    json voice_fields = track;
    voice_fields.erase("notes");
    read_score(track["notes"].get<std::string>(), read_voice(voice_fields, at), 0.0, beats, beat_s,
               0.0, sound, at + ".notes");
  }
}

// One section's scores by voice name; "like" starts from another section's.
std::map<std::string, std::string> section_scores(const json& sections, const std::string& name,
                                                  const std::string& where, int depth = 0) {
  // Looked up before the access below, because operator[] on a const json requires the key to
  // exist.
  if (!sections.contains(name)) throw RecipeError(where + ": no section '" + name + "'");
  const json& s = sections[name];
  if (!s.is_object()) throw RecipeError(where + "." + name + ": wants an object");
  std::map<std::string, std::string> scores;
  if (s.contains("like")) {
    // The depth limit ends a circle of sections that name each other, which would otherwise
    // recurse without end.
    if (!s["like"].is_string() || depth > 8) throw RecipeError(where + "." + name + ".like: bad");
    scores = section_scores(sections, s["like"].get<std::string>(), where, depth + 1);
  }
  for (const auto& [key, value] : s.items()) {
    if (key == "like" || key == "beats") continue;
    if (!value.is_string()) throw RecipeError(where + "." + name + "." + key + ": wants text");
    // Overwrites what "like" brought in: if A has scores for bass and lead, and A2 is like A with
    // a lead of its own, A2 keeps A's bass and plays the new lead.
    scores[key] = value.get<std::string>();
  }
  return scores;
}

// Takes the nearest "beats" along the chain of "like". It checks neither the names nor the chain,
// so section_scores must have accepted the same section first.
double section_beats(const json& sections, const std::string& name, const std::string& where) {
  const json& s = sections[name];
  if (s.contains("beats")) return positive(s["beats"], where + "." + name + ".beats");
  if (s.contains("like")) return section_beats(sections, s["like"].get<std::string>(), where);
  throw RecipeError(where + "." + name + ": needs \"beats\"");
}

// "form": "A B A2 C+5": sections one after another, each optionally moved up or down in semitones.
double read_form(const json& j, double beat_s, Sound& sound, const std::string& where) {
  for (const char* key : {"voices", "sections", "form"}) {
    if (!j.contains(key)) throw RecipeError(where + ": a form needs \"" + key + "\"");
  }
  if (!j["voices"].is_object() || !j["sections"].is_object() || !j["form"].is_string()) {
    throw RecipeError(where + ": voices and sections want objects, form text");
  }
  std::map<std::string, Voice> voices;
  for (const auto& [name, v] : j["voices"].items())
    voices[name] = read_voice(v, where + ".voices." + name);
  std::istringstream form(j["form"].get<std::string>());
  std::string entry;
  double beat = 0.0;
  while (form >> entry) {
    // "C+5" splits into the name "C" and "+5", sign included, which std::stod reads as 5. Without
    // a sign `shift` is npos and substr returns the whole entry. A section whose name contains '+'
    // or '-' therefore cannot be reached from a form.
    const std::size_t shift = entry.find_first_of("+-");
    const std::string name = entry.substr(0, shift);
    double transpose = 0.0;
    if (shift != std::string::npos) {
      try {
        transpose = std::stod(entry.substr(shift));
      } catch (const std::logic_error&) {
        throw RecipeError(where + ".form '" + entry + "': wants NAME or NAME+SEMITONES");
      }
    }
    const std::string at = where + ".sections";
    // Must come before section_beats, which relies on the checks made here.
    const auto scores = section_scores(j["sections"], name, at);
    const double beats = section_beats(j["sections"], name, at);
    for (const auto& [voice, score] : scores) {
      auto v = voices.find(voice);
      if (v == voices.end()) throw RecipeError(at + "." + name + ": no voice '" + voice + "'");
      // All scores of a section start at the same beat and must each last its full length.
      read_score(score, v->second, beat, beats, beat_s, transpose, sound,
                 at + "." + name + "." + voice);
    }
    // After sections of 8 and 4 beats the third one starts at beat 12.
    beat += beats;
  }
  // Section lengths are above 0, so a total of 0 means the form had no entries.
  if (beat <= 0) throw RecipeError(where + ".form: is empty");
  return beat;
}

Sound read_sound(const json& j, int rate, const std::string& where) {
  if (!j.is_object()) throw RecipeError(where + ": wants an object");
  Sound sound;
  sound.rate = rate;
  double tempo_bpm = 0.0, beats = 0.0, transpose = 0.0;
  int targets = 0;
  for (const auto& [key, value] : j.items()) {
    const std::string at = where + "." + key;
    if (key == "momentary_lufs" || key == "integrated_lufs") {
      sound.target_lufs = number(value, at);
      // The key that gives the target also chooses how the level is measured.
      sound.measure = key == "momentary_lufs" ? Measure::kMomentary : Measure::kIntegrated;
      ++targets;
    } else if (key == "loop" && value.is_boolean()) {
      sound.loop = value.get<bool>();
    } else if (key == "sample_rate") {
      // Overrides the rate of the whole file for this sound; a fraction is cut off before the
      // lower limit is tested.
      sound.rate = static_cast<int>(positive(value, at));
      if (sound.rate < 8000) throw RecipeError(at + ": too low");
    } else if (key == "edge_fade") {
      sound.edge_fade_s = positive(value, at);
    } else if (key == "tempo") {
      tempo_bpm = positive(value, at);
    } else if (key == "beats") {
      beats = positive(value, at);
    } else if (key == "transpose") {
      transpose = number(value, at);
    } else if (key == "notes" && value.is_array()) {
      // Explicit notes are timed in seconds and may stand beside a score, whose notes are appended
      // to the same list.
      for (std::size_t i = 0; i < value.size(); ++i)
        sound.notes.push_back(read_note(value[i], at + "[" + std::to_string(i) + "]"));
    } else if (key != "tracks" && key != "voices" && key != "sections" && key != "form") {
      // A known key with a value of the wrong type, such as "loop": 1, ends up here too. The four
      // keys let through above are read after the loop.
      throw RecipeError(at + ": unknown field or wrong type");
    }
  }
  // Counts both keys, so giving neither and giving both are equally refused.
  if (targets != 1) {
    throw RecipeError(where + ": wants one loudness target, momentary_lufs or integrated_lufs");
  }
  const bool scored = j.contains("tracks") || j.contains("form");
  if (scored) {
    if (tempo_bpm <= 0) throw RecipeError(where + ": scores need a tempo");
    const double beat_s = 60.0 / tempo_bpm;
    if (j.contains("form")) {
      // A form takes precedence: "tracks" is then not read, and the form's total replaces any
      // "beats" field.
      beats = read_form(j, beat_s, sound, where);
    } else {
      if (!j["tracks"].is_array() || beats <= 0) {
        throw RecipeError(where + ": tracks want a list and \"beats\"");
      }
      read_tracks(j["tracks"], beats, beat_s, sound, where + ".tracks");
    }
    // 32 beats at 120 a minute give 16 s. Sounds without a score keep 0 and get their length from
    // their notes when rendered.
    sound.length_s = beats * beat_s;
  } else if (sound.loop) {
    // A loop's buffer is sized from length_s, which only a score sets.
    throw RecipeError(where + ": a loop needs tracks or a form, and a tempo");
  }
  if (sound.notes.empty()) throw RecipeError(where + ": has no notes");
  for (Note& n : sound.notes) {
    // Pitch and target move by the same ratio, so glides keep their interval, and a target of 0
    // stays 0, still meaning a steady pitch.
    n.freq_hz *= semitones(transpose);
    n.to_freq_hz *= semitones(transpose);
  }
  return sound;
}

}  // namespace

std::vector<std::pair<std::string, Sound>> read_recipes(const json& doc, const std::string& file) {
  const int rate = doc.value("sample_rate", 44100);
  if (rate < 8000) throw RecipeError(file + ": sample_rate: too low");
  if (!doc.contains("sounds") || !doc["sounds"].is_object()) {
    throw RecipeError(file + ": wants an object \"sounds\"");
  }
  const json& sounds = doc["sounds"];
  std::vector<std::pair<std::string, Sound>> out;
  for (const auto& [name, recipe] : sounds.items()) {
    const std::string where = file + ": " + name;
    // "like": another sound's recipe, with this one's fields on top (a variant, say transposed).
    json merged = recipe;
    if (recipe.is_object() && recipe.contains("like")) {
      const json& base_name = recipe["like"];
      // Only one level of "like" is allowed here, unlike in sections, so no circle can arise.
      if (!base_name.is_string() || !sounds.contains(base_name.get<std::string>()) ||
          sounds[base_name.get<std::string>()].contains("like")) {
        throw RecipeError(where + ".like: wants the name of a sound that is no variant itself");
      }
      // Fields are replaced whole, never merged inside: a variant with its own "notes" loses all
      // of the base's. "like" itself is left out, since read_sound would refuse it.
      merged = sounds[base_name.get<std::string>()];
      for (const auto& [key, value] : recipe.items())
        if (key != "like") merged[key] = value;
    }
    out.emplace_back(name, read_sound(merged, rate, where));
  }
  return out;
}

}  // namespace synth

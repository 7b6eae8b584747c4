// The synthesiser run on small recipe files: a mistake in a recipe stops the build with a line
// that says where it is, and the recipe features that music and variants rely on do what they say.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <vorbis/vorbisfile.h>

#include "support/temp_dir.h"

namespace {

// Runs the synthesiser as a separate program on recipes written to a temporary folder and judges
// it from outside, by exit status, printed text and the WAV files it leaves. One test feeds it
// broken recipes and looks for a telling fragment of the message; the other feeds it a valid set
// and measures the results. The folder must outlive the checks, since its destructor deletes the
// output.
struct SynthRun {
  int status = 0;
  std::string output;
};

SynthRun synthesise(const engine::TempDir& dir, const std::string& sounds,
                    const std::string& options = "") {
  {
    std::ofstream(dir.path() / "r.json")
        << R"({"sample_rate": 22050, "sounds": {)" << sounds << "}}";
  }
  const std::string command = std::string(CHORES_SYNTH) + " " + (dir.path() / "r.json").string() +
                              " " + (dir.path() / "out").string() + " " + options + " 2>&1";
  SynthRun run;
  FILE* pipe = popen(command.c_str(), "r");
  char buffer[512];
  while (pipe && fgets(buffer, sizeof buffer, pipe))
    run.output += buffer;
  run.status = pipe ? pclose(pipe) : -1;
  return run;
}

// Sign changes of a written clip: twice as many for a tone an octave up.
int crossings(const std::filesystem::path& wav) {
  std::ifstream in(wav, std::ios::binary);
  // Skips the 44-byte header so that only samples are counted.
  in.seekg(44);
  std::int16_t previous = 0, sample = 0;
  int count = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
    // Zero counts as positive, so leading silence adds no crossing.
    if ((previous < 0) != (sample < 0)) ++count;
    previous = sample;
  }
  return count;
}

// Only the notes field: the caller supplies the braces and the loudness target.
constexpr const char* kBeep =
    R"("notes": [{"at": 0, "dur": 0.2, "freq": "A4", "attack": 0.01, "release": 0.05}])";

TEST(SynthRecipes, MistakesStopTheBuildAndSayWhere) {
  struct Case {
    std::string sounds;
    const char* says;
  };
  const Case cases[] = {
      {R"("Beep": {"notes": [{"at": 0, "dur": 0.2, "freq": "A4"}]})",
       "Beep: wants one loudness target"},
      {std::string(R"("Beep": {"momentary_lufs": -2, )") + kBeep + "}", "dBFS"},
      {R"("Tune": {"integrated_lufs": -30, "loop": true, "tempo": 120, "beats": 4,
          "tracks": [{"notes": "A4:1 B4:1 C5:1"}]})",
       "Tune.tracks[0].notes: lasts 3"},
      {R"("Tune": {"integrated_lufs": -30, "loop": true, "tempo": 120, "form": "A Z",
          "voices": {"lead": {}}, "sections": {"A": {"beats": 2, "lead": "A4:2"}}})",
       "no section 'Z'"},
      {R"("Tune": {"integrated_lufs": -30, "loop": true, "tempo": 120, "form": "A",
          "voices": {"lead": {}}, "sections": {"A": {"beats": 2, "bass": "A2:2"}}})",
       "no voice 'bass'"},
      {R"("Beep": {"momentary_lufs": -20, "notes": [{"dur": 0.2, "freq": "H4"}]})",
       "not a note name: 'H4'"},
      {R"("Beep2": {"like": "Nothing", "transpose": 2})", "Beep2.like"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sounds);
    engine::TempDir dir;
    const SynthRun run = synthesise(dir, c.sounds);
    // Status alone would also accept a program that failed to start, hence the message check
    // below.
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
}

TEST(SynthRecipes, FormsVariantsAndRatesMakeTheirFiles) {
  engine::TempDir dir;
  const SynthRun run = synthesise(dir, std::string(R"("Beep": {"momentary_lufs": -20, )") + kBeep +
                                           R"(}, "Beep2": {"like": "Beep", "transpose": 12},
      "Tune": {"integrated_lufs": -30, "loop": true, "tempo": 120, "form": "A B A+5",
        "voices": {"lead": {"attack": 0.01}, "bass": {"wave": "triangle"}},
        "sections": {"A": {"beats": 4, "lead": "A4:2 C5:2"},
                     "B": {"like": "A", "bass": "A2:4"}}})");
  // Stops here on failure, as file_size throws for a missing file.
  ASSERT_EQ(run.status, 0) << run.output;
  // Three sections of 4 beats at 120 bpm: 6 s of 22050 Hz mono 16-bit, after a 44-byte header.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "out" / "Tune.wav"), 44u + 6 * 22050 * 2);
  // Transposing by 12 semitones must change pitch, not length.
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "out" / "Beep2.wav"),
            std::filesystem::file_size(dir.path() / "out" / "Beep.wav"));
  EXPECT_NEAR(crossings(dir.path() / "out" / "Beep2.wav"),
              2 * crossings(dir.path() / "out" / "Beep.wav"), 4);
}

// Music goes out as Ogg Vorbis that decodes to exactly the samples of the loop, so it joins up
// when played round; a WAV it was before does not linger to be packed beside it.
TEST(SynthRecipes, MusicAsOggKeepsItsLengthToTheSample) {
  engine::TempDir dir;
  std::filesystem::create_directories(dir.path() / "out");
  std::ofstream(dir.path() / "out" / "Tune.wav") << "an older build's";
  const std::string tune = R"("Tune": {"integrated_lufs": -30, "loop": true, "tempo": 120,
      "beats": 6, "tracks": [{"notes": "A4:1 B4:1 C5:1 E5:1 D5:1 B4:1"}]})";
  const SynthRun run = synthesise(dir, tune, "--ogg Tune");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out" / "Tune.wav"));

  OggVorbis_File vf;
  ASSERT_EQ(ov_fopen((dir.path() / "out" / "Tune.ogg").c_str(), &vf), 0);
  EXPECT_EQ(ov_info(&vf, -1)->rate, 22050);
  long samples = 0;
  char buffer[4096];
  int section = 0;
  for (long got; (got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;)
    samples += got / 2;
  ov_clear(&vf);
  EXPECT_EQ(samples, 3 * 22050);  // six beats at 120 bpm

  EXPECT_NE(synthesise(dir, tune, "--ogg Tuna").output.find("--ogg Tuna: no such sound"),
            std::string::npos);
}

}  // namespace

#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/device/log.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes past `bytes` fail (EFBIG) while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

class SettingsStoreTest : public testing::Test {
 protected:
  // Only the echo is switched off; the lines are still kept in memory, where the tests count and
  // search them.
  SettingsStoreTest() { log_.set_echo(false); }

  fs::path file() const { return dir_.path() / "data" / "settings.json"; }

  // Binary mode keeps the bytes as given, including the zero byte of the "binary" case. The folder
  // is made here because some tests write the file before any store has saved.
  void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Counts lines, not mentions: each comparison adds 0 or 1, even if a line holds the path twice.
  int lines_naming_file() const {
    int n = 0;
    for (const auto& line : log_.lines())
      n += line.find(file().string()) != std::string::npos;
    return n;
  }

  // Stores are locals of the test bodies, so they are closed, with any waiting write finished,
  // before the log and this folder object are destroyed.
  TempDir dir_;
  Log log_;
};

TEST_F(SettingsStoreTest, RoundTripsIntsAndTextThroughTheFile) {
  {
    SettingsStore store(file(), log_);
    EXPECT_FALSE(store.has_key("LastLevel"));
    store.set_int("LastLevel", 5);
    // The lowest int, spelt as a subtraction because the literal 2147483648 does not fit an int
    // before the minus sign is applied.
    store.set_int("Negative", -2147483647 - 1);
    store.set_string("QuitTime", "12/23/2026 14:05:09");
    store.set_string("Empty", "");
    store.set_string("Latin1", "caf\xe9");  // not UTF-8
    ASSERT_TRUE(store.save());              // also creates the missing folder
  }
  SettingsStore store(file(), log_);
  EXPECT_TRUE(store.has_key("LastLevel"));
  EXPECT_TRUE(store.has_key("Empty"));
  EXPECT_EQ(store.get_int("LastLevel"), 5);
  EXPECT_EQ(store.get_int("Negative"), -2147483647 - 1);
  EXPECT_EQ(store.get_string("QuitTime"), "12/23/2026 14:05:09");
  // An empty text counts as stored, so the fallback must not appear.
  EXPECT_EQ(store.get_string("Empty", "fallback"), "");
  // In UTF-8 the byte E9 opens a three-byte sequence that never continues here. It comes back as
  // EF BF BD, the replacement character U+FFFD, and the rest of the text survives.
  EXPECT_EQ(store.get_string("Latin1"), "caf\xef\xbf\xbd");
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
}

TEST_F(SettingsStoreTest, MissingKeysAndMismatchedTypesReadAsDefaults) {
  SettingsStore store(file(), log_);
  store.set_string("Text", "abc");
  store.set_int("Number", 42);
  EXPECT_EQ(store.get_int("Absent"), 0);
  EXPECT_EQ(store.get_int("Absent", 7), 7);
  // The two readers differ on a mismatch: a text read as an int gives the caller's default, while
  // the int 42 read as a text gives "42".
  EXPECT_EQ(store.get_int("Text", 7), 7);
  EXPECT_EQ(store.get_string("Absent", "x"), "x");
  EXPECT_EQ(store.get_string("Number"), "42");
  store.set_string("Number", "now text");  // a key changes type when set again
  EXPECT_EQ(store.get_int("Number", -1), -1);
}

TEST_F(SettingsStoreTest, NothingReachesTheDiskBeforeSaveAndDeleteAllEmptiesIt) {
  SettingsStore store(file(), log_);
  store.set_int("SoundOn", 1);
  EXPECT_FALSE(fs::exists(file()));
  ASSERT_TRUE(store.save());
  // Takes effect in memory at once; the file keeps SoundOn until the next save, which is why the
  // last check follows one.
  store.delete_all();
  EXPECT_FALSE(store.has_key("SoundOn"));
  ASSERT_TRUE(store.save());
  EXPECT_FALSE(SettingsStore(file(), log_).has_key("SoundOn"));
}

// A crash mid-save leaves at most a stale or half-written temporary file beside the good one; a
// link of that name (planted, or from an older game) goes without touching what it points to.
TEST_F(SettingsStoreTest, LeftoverTemporaryFilesNeverReplaceTheStoreAndAreCleared) {
  {
    SettingsStore store(file(), log_);
    store.set_int("LastLevel", 3);
    ASSERT_TRUE(store.save());
  }
  const std::string good = read_file(file());
  const fs::path half = file().string() + ".tmp-999999-0";
  write_file(half, "{\"LastLevel\": 8, \"TUTO");
  const fs::path outside = dir_.path() / "outside.txt";
  write_file(outside, "precious");
  const fs::path link = file().string() + ".tmp";
  fs::create_symlink(outside, link);

  SettingsStore store(file(), log_);
  EXPECT_EQ(store.get_int("LastLevel"), 3);
  EXPECT_EQ(read_file(file()), good);
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_FALSE(fs::exists(half));
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(read_file(outside), "precious");

  store.set_int("LastLevel", 4);
  ASSERT_TRUE(store.save());
  EXPECT_EQ(SettingsStore(file(), log_).get_int("LastLevel"), 4);
  EXPECT_FALSE(fs::is_symlink(file()));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(file().parent_path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"settings.json"});
}

// Two stores on one file (two games before the folder lock, or a game and a tool) never share a
// temporary file: each save lands whole.
TEST_F(SettingsStoreTest, StoresSavingTheSameFileAtOnceNeverFail) {
  SettingsStore a(file(), log_), b(file(), log_);
  std::thread other([&b] {
    for (int i = 0; i < 200; ++i) {
      b.set_int("B", i);
      b.save();
    }
  });
  for (int i = 0; i < 200; ++i) {
    a.set_int("A", i);
    a.save();
  }
  other.join();
  EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();
  const SettingsStore last(file(), log_);
  EXPECT_TRUE(last.get_int("A") == 199 || last.get_int("B") == 199);
  EXPECT_TRUE(log_.lines().empty());
}

// Saves left to the writer's thread: the newest values win, whichever kind of save comes last, and
// closing the store waits for the disk.
TEST_F(SettingsStoreTest, SavesSoonEndInTheFileWithTheNewestValues) {
  {
    SettingsStore store(file(), log_);
    for (int i = 1; i <= 50; ++i) {
      store.set_int("LastLevel", i);
      store.save_soon();
    }
    // However many of the fifty requests were written one by one, flush returns only once the
    // value 50 is in the file.
    store.flush();
    EXPECT_EQ(SettingsStore(file(), log_).get_int("LastLevel"), 50);

    store.set_int("LastLevel", 51);
    store.save_soon();
    store.set_int("LastLevel", 52);
    // The write holding 51 may still be waiting or under way at this point. It must not land after
    // this one and bring 51 back.
    ASSERT_TRUE(store.save());  // not overtaken by the save before it
    EXPECT_EQ(SettingsStore(file(), log_).get_int("LastLevel"), 52);

    store.set_int("SoundOn", 0);
    store.save_soon();
  }
  const SettingsStore next(file(), log_);
  // Nothing flushed the last request, so closing the store had to write it. The default of -1
  // tells a lost write from the stored 0.
  EXPECT_EQ(next.get_int("SoundOn", -1), 0);
  EXPECT_FALSE(fs::exists(file().string() + ".tmp"));
  EXPECT_TRUE(log_.lines().empty());
}

// A slow disk: the writer's thread lingers after each of its writes, so that what comes after is
// still waiting its turn when the next save is asked for or the store closes.
TEST_F(SettingsStoreTest, OnASlowDiskSavesLandInTheOrderTheyWereMade) {
  const auto game_thread = std::this_thread::get_id();
  std::atomic<int> lingering{0};
  const auto slow_disk = [game_thread, &lingering] {
    if (std::this_thread::get_id() == game_thread) return;
    ++lingering;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  };
  const auto save_soon_while_busy = [&lingering](SettingsStore& store, int first, int second) {
    const int before = lingering;
    store.set_int("LastLevel", first);
    store.save_soon();
    while (lingering == before)
      std::this_thread::yield();  // the first is written, the disk busy
    store.set_int("LastLevel", second);
    store.save_soon();  // waits its turn
  };
  {
    SettingsStore store(file(), log_);
    store.on_saved(slow_disk);
    save_soon_while_busy(store, 1, 2);
    store.set_int("LastLevel", 3);
    ASSERT_TRUE(store.save());
    store.flush();
    EXPECT_EQ(SettingsStore(file(), log_).get_int("LastLevel"), 3) << "overtaken by an older save";
    save_soon_while_busy(store, 4, 5);  // the store closes while the second waits
  }
  EXPECT_EQ(SettingsStore(file(), log_).get_int("LastLevel"), 5);
}

TEST_F(SettingsStoreTest, FailedSaveKeepsTheOldFileAndTheValuesInMemory) {
  for (const bool soon : {false, true}) {
    SCOPED_TRACE(soon ? "save soon" : "save");
    log_.clear_memory();
    fs::remove_all(file().parent_path());
    {
      SettingsStore store(file(), log_);
      store.set_int("LastLevel", 3);
      ASSERT_TRUE(store.save());
    }
    const std::string good = read_file(file());
    SettingsStore store(file(), log_);
    // A full disk, as far as this process can tell: the write fails before any rename.
    const FileSizeLimit full(8);
    store.set_int("LastLevel", 6);
    if (soon) {
      store.save_soon();
      store.flush();
    } else {
      EXPECT_FALSE(store.save());
    }
    EXPECT_EQ(log_.lines().size(), 1u);
    EXPECT_TRUE(log_.contains("save failed"));
    EXPECT_EQ(store.get_int("LastLevel"), 6);
    EXPECT_EQ(read_file(file()), good);
  }
}

// Nothing of these can be read: each is moved aside with one line, and only the newest three
// moved aside are kept, so that damage that comes back does not fill the disk.
TEST_F(SettingsStoreTest, UnusableFileIsMovedAsideWithOneLineAndTheStoreStartsEmpty) {
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"binary", std::string("\x00\xff\x13", 3)},
      {"array", "[1, 2, 3]"},
      {"bare number", "5"},
      {"text", "\"LastLevel\""},
      {"cut before a value", "{\"LastLevel\": "},
  };
  auto asides = [this] {
    std::set<fs::path> out;
    const std::string prefix = file().filename().string() + ".corrupt-";
    for (const auto& e : fs::directory_iterator(file().parent_path()))
      if (e.path().filename().string().starts_with(prefix)) out.insert(e.path());
    return out;
  };
  std::vector<fs::path> added;  // oldest first
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear_memory();
    const auto before = fs::exists(file().parent_path()) ? asides() : std::set<fs::path>{};
    write_file(file(), c.text);

    SettingsStore store(file(), log_);
    EXPECT_FALSE(store.has_key("LastLevel"));
    EXPECT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(lines_naming_file(), 1);
    EXPECT_TRUE(log_.contains("starting from defaults"));
    EXPECT_FALSE(fs::exists(file()));
    const auto kept = asides();
    for (const auto& path : kept)
      if (!before.contains(path)) added.push_back(path);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(read_file(added.back()), c.text);
    const std::set<fs::path> newest(added.size() > 3 ? added.end() - 3 : added.begin(),
                                    added.end());
    EXPECT_EQ(kept, newest);

    store.set_int("LastLevel", 2);  // and the store works on
    ASSERT_TRUE(store.save());
    EXPECT_EQ(SettingsStore(file(), log_).get_int("LastLevel"), 2);
  }
  EXPECT_EQ(added.size(), std::size(cases));
}

// One bad byte costs at most the value it sits in: the rest of the store, the rooms and the
// tutorial among them, is kept, and the damaged file is still set aside.
TEST_F(SettingsStoreTest, DamagedFileKeepsEveryValueThatCanBeRead) {
  const std::string good = R"({"LastLevel": 5, "TUTORIAL": 1, "VremeQuit": "01/02/2027 10:00:00")";
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> lost;
  } cases[] = {
      {"number out of range", good + R"(, "MoneyCount": 1e400})", {"MoneyCount"}},
      {"bad UTF-8", good + ", \"Name\": \"caf\xe9\"}", {}},
      {"raw NUL", good + std::string(", \"A\": 1\0, \"B\": \"x\0y\"}", 22), {"A"}},
      {"trailing garbage", good + "}}garbage{", {}},
      {"cut off", good + ", \"SoundOn\": 1, \"Mus", {}},
      {"missing comma", good + R"(, "SoundOn": 1 "MusicOn": 0})", {"SoundOn"}},
      {"bad escape", good + R"(, "Bad": "\x", "SoundOn": 0})", {"Bad"}},
      {"nested damage", good + R"(, "List": [1, {"a": ], "SoundOn": 0})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file().parent_path());
    log_.clear_memory();
    write_file(file(), c.text);
    {
      SettingsStore store(file(), log_);
      EXPECT_EQ(store.get_int("LastLevel"), 5);
      EXPECT_EQ(store.get_int("TUTORIAL"), 1);
      EXPECT_EQ(store.get_string("VremeQuit"), "01/02/2027 10:00:00");
      for (const auto& key : c.lost)
        EXPECT_FALSE(store.has_key(key)) << key;
      ASSERT_EQ(log_.lines().size(), 1u);
      EXPECT_TRUE(log_.contains("kept the values it could read")) << log_.lines()[0];
      EXPECT_FALSE(fs::exists(file()));
      ASSERT_TRUE(store.save());
    }
    log_.clear_memory();
    const SettingsStore again(file(), log_);  // what was kept saves as a sound store
    EXPECT_EQ(again.get_int("LastLevel"), 5);
    EXPECT_TRUE(log_.lines().empty());
  }
  write_file(file(), std::string("{\"N\": \"caf\xe9\", \"B\": \"x\0y\"}", 25));
  const SettingsStore store(file(), log_);
  EXPECT_EQ(store.get_string("N"), "caf\xef\xbf\xbd");
  EXPECT_EQ(store.get_string("B"), std::string("x\0y", 3));
}

// A store grown far past any need (a tool gone wrong, a hand-edited file) is read for the game's
// own keys and written back small, so that no save has to write it all again.
TEST_F(SettingsStoreTest, OversizedFileKeepsTheKnownKeysAndIsWrittenBackSmall) {
  std::string big = R"({"LastLevel": 6, "Junk": ")" + std::string(2 << 20, 'j') +
                    R"(", "VremeQuit": ")" + std::string(10000, 'v') +
                    R"(", "Other": 3, "SoundOn": 0, "Broken": 1e400)";  // and cut off
  write_file(file(), big);
  {
    SettingsStore store(file(), log_, {"LastLevel", "SoundOn", "VremeQuit", "Broken"});
    EXPECT_EQ(store.get_int("LastLevel"), 6);
    EXPECT_EQ(store.get_int("SoundOn", 1), 0);
    EXPECT_FALSE(store.has_key("Junk"));
    EXPECT_FALSE(store.has_key("Other"));
    EXPECT_FALSE(store.has_key("VremeQuit"));  // no value of ours is that long
    EXPECT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(lines_naming_file(), 1);
  }
  EXPECT_LT(fs::file_size(file()), 100u);
  log_.clear_memory();
  EXPECT_EQ(SettingsStore(file(), log_).get_int("LastLevel"), 6);
  EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStoreTest, OddValuesAreSkippedWithOneLineAndTheRestKept) {
  write_file(file(), R"({
    "LastLevel": 4, "Name": "sock", "Float": 1.5, "List": [1], "Object": {"a": 1},
    "Flag": true, "Nothing": null, "Huge": 3000000000, "Min": -2147483648
  })");
  SettingsStore store(file(), log_);
  EXPECT_EQ(store.get_int("LastLevel"), 4);
  EXPECT_EQ(store.get_string("Name"), "sock");
  EXPECT_EQ(store.get_int("Min"), -2147483647 - 1);
  // Huge is a whole number but lies above 2147483647, so it is dropped like the values of other
  // types, while Min is exactly the lowest int and stays.
  for (const char* key : {"Float", "List", "Object", "Flag", "Nothing", "Huge"}) {
    EXPECT_FALSE(store.has_key(key)) << key;
  }
  // Six values are skipped, yet they share one line.
  ASSERT_EQ(log_.lines().size(), 1u);
  EXPECT_EQ(lines_naming_file(), 1);
  EXPECT_TRUE(log_.contains("Float"));
  EXPECT_TRUE(fs::exists(file()));  // the file was good enough to keep
}

}  // namespace
}  // namespace engine

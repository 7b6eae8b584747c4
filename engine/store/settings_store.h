#pragma once
// The settings store: a handful of integer and text values by key, kept in one JSON file.
// NOTE: nothing reaches the disk until save() or save_soon(); a save writes a temporary file of its
// own, flushes it and renames it over the old one, so a crash mid-save never leaves a half-written
// store, and a link planted in the folder is never written through.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/store/store_salvage.h"

namespace engine {

class BackgroundWriter;
class Log;

class SettingsStore {
 public:
  // Reads `file` if it exists. A corrupt or unreadable file is moved aside (renamed to
  // "<file>.corrupt-<UTC time>"; the newest three are kept) with one log line. Temporary files
  // that earlier saves left behind are removed: the caller holds the folder (DataFolderLock).
  // A damaged file keeps every value that can still be read of it. A file far larger than a
  // store needs (over 1 MB) keeps only `known_keys`, and is written back small at once.
  SettingsStore(std::filesystem::path file, Log& log, std::vector<std::string> known_keys = {});
  // Waits for a save still being written.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  bool has_key(std::string_view key) const;
  // A missing key, or a key holding text, reads as `default_value`.
  int get_int(std::string_view key, int default_value = 0) const;
  // A missing key reads as `default_value`; an integer reads as its decimal text.
  std::string get_string(std::string_view key, std::string_view default_value = "") const;
  // As get_int, brought into [lo, hi]: a stored number is outside input like any other.
  int get_int_in(std::string_view key, int default_value, int lo, int hi) const;
  void set_int(std::string_view key, int value);
  void set_string(std::string_view key, std::string_view value);
  void delete_all();

  // Returns false (with one log line) when the file could not be written; memory keeps the values.
  bool save();
  // Saves the values as they are now, but leaves the disk's part (writing, flushing, renaming) to a
  // thread of its own, so a frame never waits for the disk; a failure is logged from there. In the
  // browser, which has no threads, this is save().
  void save_soon();
  // Returns once what save_soon() was given is in the file (or its failure logged).
  void flush();
  // Runs after each save that reached the file (the browser then copies it to lasting storage), on
  // the thread that wrote it.
  void on_saved(std::function<void()> hook) { saved_ = std::move(hook); }
  const std::filesystem::path& path() const { return file_; }

 private:
  std::string serialised() const;
  bool write(const std::string& bytes);
  void keep(Salvage& found);
  void set_aside(const std::string& problem, Salvage found);
  void read_oversized(const std::string& text);

  std::filesystem::path file_;
  Log& log_;
  std::vector<std::string> known_keys_;
  std::map<std::string, StoreValue, std::less<>> values_;
  std::function<void()> saved_;
  std::unique_ptr<BackgroundWriter> writer_;  // last: its thread uses the members above
};

}  // namespace engine

#pragma once
// The settings store: a handful of integer and text values by key, kept in one JSON file.
// NOTE: nothing reaches the disk until save(); save() writes a temporary file, flushes it and
// renames it over the old one, so a crash mid-save never leaves a half-written store.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

class SettingsStore {
 public:
  // Reads `file` if it exists. A corrupt or unreadable file is moved aside (renamed to
  // "<file>.corrupt") with one log line, and the store starts empty.
  SettingsStore(std::filesystem::path file, Log& log);

  bool has_key(std::string_view key) const;
  // A missing key, or a key holding text, reads as `default_value`.
  int get_int(std::string_view key, int default_value = 0) const;
  // A missing key reads as `default_value`; an integer reads as its decimal text.
  std::string get_string(std::string_view key, std::string_view default_value = "") const;
  void set_int(std::string_view key, int value);
  void set_string(std::string_view key, std::string_view value);
  void delete_all();

  // Returns false (with one log line) when the file could not be written; memory keeps the values.
  bool save();
  // Runs after each save that reached the file (the browser then copies it to lasting storage).
  void on_saved(std::function<void()> hook) { saved_ = std::move(hook); }
  const std::filesystem::path& path() const { return file_; }

 private:
  using Value = std::variant<int, std::string>;
  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, Value, std::less<>> values_;
  std::function<void()> saved_;
};

}  // namespace engine

#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/device/log.h"
#include "engine/store/background_writer.h"

namespace engine {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

fs::path with_suffix(const fs::path& file, const std::string& suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// A name of its own for each file moved aside, so an earlier one is never overwritten: the time
// it was found (UTC), and a count where two come within one second.
fs::path aside_name(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string base = std::string(".corrupt-") + stamp;
  fs::path aside = with_suffix(file, base);
  std::error_code ec;
  for (int n = 2; fs::exists(aside, ec); ++n)
    aside = with_suffix(file, base + "-" + std::to_string(n));
  return aside;
}

std::string errno_text() {
  return std::strerror(errno);
}

constexpr const char* kTempSuffix = ".tmp";

// A temporary file made anew for one save: never one that is already there (a link planted in the
// folder, another game's file), and named for this process, so that two games never share one.
int create_temporary(const fs::path& file, fs::path& temp, std::string& error) {
  static std::atomic<unsigned> count{0};
  for (int tries = 0; tries < 16; ++tries) {
    temp = with_suffix(file, std::string(kTempSuffix) + "-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(count++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) {
      if (fd < 0) error = "cannot create " + temp.string() + ": " + errno_text();
      return fd;
    }
  }
  error = "cannot create " + temp.string() + ": every name tried is taken";
  temp.clear();
  return -1;
}

// Writes all of `bytes` to `fd` (the file `file`) and forces it to the disk before returning.
bool write_durably(int fd, const fs::path& file, const std::string& bytes, std::string& error) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = "cannot write " + file.string() + ": " + errno_text();
      ::close(fd);
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    error = "cannot flush " + file.string() + ": " + errno_text();
    ::close(fd);
    return false;
  }
  if (::close(fd) != 0) {
    error = "cannot close " + file.string() + ": " + errno_text();
    return false;
  }
  return true;
}

// What saves cut short by a crash left behind (only links are removed, never what they point to).
void remove_leftover_temporaries(const fs::path& file) {
  std::error_code ec;
  const std::string prefix = file.filename().string() + kTempSuffix;
  for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code gone;
    if (name == prefix || name.starts_with(prefix + "-")) fs::remove(it->path(), gone);
  }
}

// Makes a finished rename survive a power cut; failure here loses nothing already written.
void sync_folder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log)
    : file_(std::move(file)), log_(log) {
  remove_leftover_temporaries(file_);
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;  // first run

  std::string problem;
  json doc;
  std::ifstream in;
  if (!fs::is_regular_file(file_, ec)) {
    problem = "is not a file";
  } else if (in.open(file_, std::ios::binary); !in) {
    problem = "cannot be read";
  } else {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
      problem = "is not valid JSON";
    } else if (!doc.is_object()) {
      problem = "does not hold a JSON object";
    }
  }
  in.close();

  if (!problem.empty()) {
    const fs::path aside = aside_name(file_);
    fs::rename(file_, aside, ec);
    log_.write("settings: " + file_.string() + " " + problem +
               (ec ? "; could not move it aside (" + ec.message() + ")"
                   : "; moved it to " + aside.string()) +
               "; starting from defaults");
    return;
  }

  std::string skipped;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      values_.emplace(key, value.get<std::string>());
    } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max()) {
      values_.emplace(key, value.get<int>());
    } else {
      skipped += (skipped.empty() ? "" : ", ") + key;
    }
  }
  if (!skipped.empty()) {
    log_.write("settings: " + file_.string() +
               ": skipped values that are neither an int nor text: " + skipped);
  }
}

bool SettingsStore::has_key(std::string_view key) const {
  return values_.contains(key);
}

int SettingsStore::get_int(std::string_view key, int default_value) const {
  auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return default_value;
}

std::string SettingsStore::get_string(std::string_view key, std::string_view default_value) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(default_value);
  if (const int* v = std::get_if<int>(&it->second)) return std::to_string(*v);
  return std::get<std::string>(it->second);
}

void SettingsStore::set_int(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
}

void SettingsStore::set_string(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

void SettingsStore::delete_all() {
  values_.clear();
}

SettingsStore::~SettingsStore() = default;

std::string SettingsStore::serialised() const {
  json doc = json::object();
  for (const auto& entry : values_) {
    std::visit([&doc, &entry](const auto& v) { doc[entry.first] = v; }, entry.second);
  }
  // Text that is not UTF-8 (a key or value from outside) is kept with replacement characters
  // rather than making the save throw.
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool SettingsStore::write(const std::string& bytes) {
  std::error_code ec;
  const fs::path folder = file_.parent_path();
  if (!folder.empty()) fs::create_directories(folder, ec);

  fs::path temp;
  std::string error;
  if (ec) {
    error = "cannot create " + folder.string() + ": " + ec.message();
  } else if (const int fd = create_temporary(file_, temp, error);
             fd >= 0 && write_durably(fd, temp, bytes, error)) {
    fs::rename(temp, file_, ec);
    if (!ec) {
      sync_folder(folder);
      if (saved_) saved_();
      return true;
    }
    error = "cannot replace " + file_.string() + ": " + ec.message();
  }
  if (!temp.empty()) fs::remove(temp, ec);
  log_.write("settings: save failed, " + error);
  return false;
}

bool SettingsStore::save() {
  flush();  // an older background save must not land after this one
  return write(serialised());
}

void SettingsStore::save_soon() {
#ifdef __EMSCRIPTEN__
  save();
#else
  if (!writer_)
    writer_ = std::make_unique<BackgroundWriter>([this](const std::string& b) { write(b); });
  writer_->give(serialised());
#endif
}

void SettingsStore::flush() {
  if (writer_) writer_->wait();
}

}  // namespace engine

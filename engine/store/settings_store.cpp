#include "engine/store/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/device/log.h"
#include "engine/store/background_writer.h"
#include "engine/store/store_salvage.h"

namespace engine {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kTempSuffix = ".tmp";
constexpr const char* kAsideSuffix = ".corrupt-";
constexpr std::size_t kAsidesKept = 3;
constexpr std::size_t kMaxStoreBytes = 1 << 20;
constexpr std::size_t kMaxTextBytes = 4096;   // a value of the game's is a few words at most
constexpr std::size_t kReadLimit = 64 << 20;  // beyond this, a file is not read to its end

fs::path with_suffix(const fs::path& file, const std::string& suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Where two files were set aside within one second, the count after the time orders them.
std::pair<std::string, int> aside_order(const std::string& stamp) {
  const auto dash = stamp.find('-', stamp.find('-') + 1);
  if (dash == std::string::npos) return {stamp, 1};
  int n = 0;
  std::from_chars(stamp.data() + dash + 1, stamp.data() + stamp.size(), n);
  return {stamp.substr(0, dash), n};
}

// The files set aside beside `file`, oldest first.
std::vector<fs::path> asides_of(const fs::path& file) {
  const std::string prefix = file.filename().string() + kAsideSuffix;
  std::vector<std::pair<std::pair<std::string, int>, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path().empty() ? "." : file.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix))
      found.emplace_back(aside_order(name.substr(prefix.size())), it->path());
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (auto& f : found)
    out.push_back(std::move(f.second));
  return out;
}

// A name of its own for each file moved aside, newer than any before it: the time it was found
// (UTC), and a count where two come within one second.
fs::path aside_name(const fs::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  int count = 0;
  const std::string prefix = file.filename().string() + kAsideSuffix;
  for (const fs::path& p : asides_of(file))
    if (const auto [at, n] = aside_order(p.filename().string().substr(prefix.size())); at == stamp)
      count = std::max(count, n);
  const std::string base = kAsideSuffix + std::string(stamp);
  return with_suffix(file, count == 0 ? base : base + "-" + std::to_string(count + 1));
}

void remove_oldest_asides(const fs::path& file, std::size_t keep) {
  const std::vector<fs::path> asides = asides_of(file);
  std::error_code ec;
  for (std::size_t i = 0; i + keep < asides.size(); ++i)
    fs::remove(asides[i], ec);
}

std::string errno_text() {
  return std::strerror(errno);
}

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

// Up to `limit` bytes from the start of `file`.
bool read_start(const fs::path& file, std::size_t limit, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!in || ec) return false;
  text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  if (in.bad()) return false;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return true;
}

// Keys as they would stand in the file, so that a key holding a line break stays on one line.
std::string key_list(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& key : keys)
    out +=
        (out.empty() ? "" : ", ") + json(key).dump(-1, ' ', false, json::error_handler_t::replace);
  return out;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, Log& log,
                             std::vector<std::string> known_keys)
    : file_(std::move(file)), log_(log), known_keys_(std::move(known_keys)) {
  remove_leftover_temporaries(file_);
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;  // first run

  std::string problem, text;
  if (!fs::is_regular_file(file_, ec)) {
    problem = "is not a file";
  } else if (!read_start(file_, kReadLimit, text)) {
    problem = "cannot be read";
  } else if (text.size() > kMaxStoreBytes) {
    read_oversized(text);
    return;
  }
  if (!problem.empty()) {
    set_aside(problem, {});
    return;
  }

  const json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    set_aside("is not valid JSON", salvage_store(text, [](std::string_view) { return true; }));
    return;
  }
  if (!doc.is_object()) {
    set_aside("does not hold a JSON object", {});
    return;
  }
  Salvage found;
  for (const auto& [key, value] : doc.items()) {
    if (value.is_string()) {
      found.values.emplace_back(key, value.get<std::string>());
    } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max()) {
      found.values.emplace_back(key, value.get<int>());
    } else {
      found.skipped.push_back(key);
    }
  }
  keep(found);
  if (!found.skipped.empty()) {
    log_.write("settings: " + file_.string() +
               ": skipped values that are neither an int nor text: " + key_list(found.skipped));
  }
}

void SettingsStore::keep(Salvage& found) {
  for (auto& [key, value] : found.values)
    values_.insert_or_assign(std::move(key), std::move(value));
}

// The damaged file is kept for a grown-up or a bug report (the newest few of them), and whatever
// could be read of it is kept in the store.
void SettingsStore::set_aside(const std::string& problem, Salvage found) {
  std::error_code ec;
  const fs::path aside = aside_name(file_);
  fs::rename(file_, aside, ec);
  if (!ec) remove_oldest_asides(file_, kAsidesKept);
  keep(found);
  std::vector<std::string> kept;
  for (const auto& entry : values_)
    kept.push_back(entry.first);
  log_.write("settings: " + file_.string() + " " + problem +
             (ec ? "; could not move it aside (" + ec.message() + ")"
                 : "; moved it to " + aside.string()) +
             (kept.empty() ? "; starting from defaults"
                           : "; kept the values it could read: " + key_list(kept)));
}

// Nothing the game keeps needs this much room: only its own keys are read, and the file is
// written back at once without the rest, so that later saves stay small.
void SettingsStore::read_oversized(const std::string& text) {
  Salvage found = salvage_store(text, [this](std::string_view key) {
    return std::find(known_keys_.begin(), known_keys_.end(), key) != known_keys_.end();
  });
  std::erase_if(found.values, [](const auto& entry) {
    const auto* t = std::get_if<std::string>(&entry.second);
    return t && t->size() > kMaxTextBytes;
  });
  keep(found);
  std::vector<std::string> kept;
  for (const auto& entry : values_)
    kept.push_back(entry.first);
  log_.write("settings: " + file_.string() + " holds " + std::to_string(text.size()) +
             " bytes or more, far more than a store needs; kept " +
             (kept.empty() ? "none of the game's values" : "the game's values " + key_list(kept)) +
             " and wrote it back small");
  write(serialised());
}

bool SettingsStore::has_key(std::string_view key) const {
  return values_.contains(key);
}

int SettingsStore::get_int(std::string_view key, int default_value) const {
  auto it = values_.find(key);
  if (it == values_.end()) return default_value;
  // Text is not parsed: a stored "7" gives the default here, whereas get_string() turns a stored 7
  // into "7".
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return default_value;
}

int SettingsStore::get_int_in(std::string_view key, int default_value, int lo, int hi) const {
  return std::clamp(get_int(key, default_value), lo, hi);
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

// Defined here because destroying writer_ needs the full BackgroundWriter type, whose destructor
// finishes pending saves.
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
  // The thread starts with the first background save; a write that fails there is logged, but its
  // result does not reach the caller.
  if (!writer_)
    writer_ = std::make_unique<BackgroundWriter>([this](const std::string& b) { write(b); });
  // The text is made here, so the writer thread works on its own bytes and never reads values_.
  writer_->give(serialised());
#endif
}

void SettingsStore::flush() {
  if (writer_) writer_->wait();
}

}  // namespace engine

#pragma once
// One game at a time on a data folder: a lock file ("chores.lock") held for the whole run, so that
// a second game never writes the first one's store or log.
#include <filesystem>
#include <stdexcept>

namespace engine {

struct DataFolderBusy : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class DataFolderLock {
 public:
  // Takes the folder's lock (creating the folder), waiting up to `wait_s` for a game that is
  // closing to let it go; throws DataFolderBusy, with one line saying so, when it does not.
  DataFolderLock(const std::filesystem::path& folder, float wait_s);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace engine

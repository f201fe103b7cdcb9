#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// One running copy per data folder: an advisory lock (flock) on the file
// "brimvale.lock" in the folder, held for as long as the object lives. The
// kernel drops it when the process ends, however it ends, so a killed copy
// never leaves the folder locked.
//
// Within one process the lock is shared: taking it again for the same folder
// (by any path that names it) succeeds and keeps it until the last holder
// goes. Another process gets kHeldElsewhere.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "brimvale.lock";

  enum class Status {
    kTaken,          // this process holds the folder
    kHeldElsewhere,  // another process holds it
    kUnavailable,    // no lock could be made (see detail)
  };

  struct Result {
    Status status = Status::kUnavailable;
    std::unique_ptr<DataFolderLock> lock;  // set when taken
    // Why it failed, one line; for kHeldElsewhere, the holder's process id
    // when it could be read, else empty.
    std::string detail;
  };

  // Creates the folder when missing. Never blocks.
  static Result Take(const std::filesystem::path& dir);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // The open lock file, shared by this process's holders.
  struct Shared;

 private:
  explicit DataFolderLock(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform

#include "platform/services/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>

namespace platform {

struct DataFolderLock::Shared {
  int fd = -1;
  std::pair<dev_t, ino_t> id{};
  ~Shared();
};

namespace {

std::mutex& RegistryMutex() {
  static std::mutex m;
  return m;
}

// The folders this process holds, by the lock file's device and inode, so
// that two spellings of one folder share one lock.
std::map<std::pair<dev_t, ino_t>, std::weak_ptr<DataFolderLock::Shared>>& Registry() {
  static std::map<std::pair<dev_t, ino_t>, std::weak_ptr<DataFolderLock::Shared>> r;
  return r;
}

std::string Errno(int e) { return std::strerror(e); }

// The holder writes its process id into the file; empty when unreadable.
std::string ReadHolder(int fd) {
  char buf[32] = {};
  const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return {};
  std::string text(buf, static_cast<std::size_t>(n));
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  for (char c : text)
    if (c < '0' || c > '9') return {};
  return text;
}

}  // namespace

DataFolderLock::Shared::~Shared() {
  {
    std::lock_guard<std::mutex> guard(RegistryMutex());
    auto it = Registry().find(id);
    if (it != Registry().end() && it->second.expired()) Registry().erase(it);
  }
  if (fd >= 0) close(fd);  // closing the last descriptor drops the lock
}

DataFolderLock::~DataFolderLock() = default;

DataFolderLock::Result DataFolderLock::Take(const std::filesystem::path& dir) {
  Result result;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    result.detail = "cannot create " + dir.string() + ": " + ec.message();
    return result;
  }
  const std::filesystem::path path = dir / kFileName;
  bool writable = true;
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // A lock file of another user still locks: flock needs no write access.
    writable = false;
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) {
    result.detail = "cannot open " + path.string() + ": " + Errno(errno);
    return result;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0) {
    result.detail = "cannot read " + path.string() + ": " + Errno(errno);
    close(fd);
    return result;
  }
  const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};

  std::lock_guard<std::mutex> guard(RegistryMutex());
  if (auto it = Registry().find(id); it != Registry().end()) {
    if (std::shared_ptr<Shared> held = it->second.lock()) {
      close(fd);
      result.status = Status::kTaken;
      result.lock.reset(new DataFolderLock(std::move(held)));
      return result;
    }
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    if (e == EWOULDBLOCK) {
      result.status = Status::kHeldElsewhere;
      result.detail = ReadHolder(fd);
    } else {
      result.detail = "cannot lock " + path.string() + ": " + Errno(e);
    }
    close(fd);
    return result;
  }
  if (writable) {
    const std::string pid = std::to_string(getpid()) + "\n";
    // Only a hint for the copy that is turned away; the lock is what counts.
    if (ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t n = pwrite(fd, pid.data(), pid.size(), 0);
    }
  }
  auto shared = std::make_shared<Shared>();
  shared->fd = fd;
  shared->id = id;
  Registry()[id] = shared;
  result.status = Status::kTaken;
  result.lock.reset(new DataFolderLock(std::move(shared)));
  return result;
}

}  // namespace platform

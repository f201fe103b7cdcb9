/*
 * Tests the folder lock against real child processes, because a process that already holds the
 * lock is granted it again and can't see itself refused. Holder has its child take the lock and
 * keep it; Prober's child tries the lock on request while the test itself is the holder. Both talk
 * to the child one byte at a time over two pipes, so each side waits for the other and no test
 * depends on sleeping.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/DataFolderLock.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::DataFolderLock;
using testing_support::TempDir;

// A child process that takes the folder's lock and holds it until told to
// go, or until killed.
class Holder {
 public:
  // Returns after the child has sent its byte, so the attempt to lock is over by the time took()
  // is read.
  explicit Holder(const fs::path& dir) {
    if (pipe(ready_) != 0 || pipe(release_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // Without this the child would hold a writer to its own pipe, and its read below would never
      // end if the parent went away.
      close(release_[1]);
      DataFolderLock::Result r = DataFolderLock::Take(dir);
      char c = r.status == DataFolderLock::Status::kTaken ? 1 : 0;
      if (write(ready_[1], &c, 1) != 1) _exit(2);
      // r is still in scope, so the lock is held for as long as this read blocks. The _exit that
      // follows skips destructors; the lock goes with the process.
      if (read(release_[0], &c, 1) < 0) _exit(3);
      _exit(0);
    }
    char c = 0;
    took_ = read(ready_[0], &c, 1) == 1 && c == 1;
  }
  ~Holder() {
    Release();
    for (int fd : {ready_[0], ready_[1], release_[0], release_[1]}) close(fd);
  }
  bool took() const { return took_; }
  pid_t pid() const { return pid_; }
  // Waiting for the child matters: once this returns the process is gone, so a Take that follows
  // can't race with its exit. Setting pid_ to -1 makes a second call, such as the destructor's, do
  // nothing instead of signalling an id that may have been reused.
  void Release() {
    if (pid_ <= 0) return;
    char c = 0;
    if (write(release_[1], &c, 1) != 1) kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // SIGKILL can't be caught, so the child gets no chance to tidy up after itself.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool took_ = false;
};

TEST(DataFolderLock, AnotherProcessIsTurnedAwayWithTheHoldersId) {
  TempDir dir;
  Holder holder(dir.path() / "data");
  ASSERT_TRUE(holder.took());
  DataFolderLock::Result r = DataFolderLock::Take(dir.path() / "data");
  EXPECT_EQ(r.status, DataFolderLock::Status::kHeldElsewhere);
  EXPECT_EQ(r.lock, nullptr);
  // On refusal, detail is the holder's process id as decimal text.
  EXPECT_EQ(r.detail, std::to_string(holder.pid()));
  // Another spelling of the same folder is the same folder.
  EXPECT_EQ(DataFolderLock::Take(dir.path() / "data" / ".").status,
            DataFolderLock::Status::kHeldElsewhere);
  fs::create_directory_symlink(dir.path() / "data", dir.path() / "link");
  EXPECT_EQ(DataFolderLock::Take(dir.path() / "link").status,
            DataFolderLock::Status::kHeldElsewhere);

  holder.Release();
  EXPECT_EQ(DataFolderLock::Take(dir.path() / "data").status, DataFolderLock::Status::kTaken);
}

TEST(DataFolderLock, AKilledHolderLeavesTheFolderFree) {
  TempDir dir;
  Holder holder(dir.path());
  ASSERT_TRUE(holder.took());
  holder.Kill();
  DataFolderLock::Result r = DataFolderLock::Take(dir.path());
  EXPECT_EQ(r.status, DataFolderLock::Status::kTaken);
  EXPECT_NE(r.lock, nullptr);
  EXPECT_TRUE(fs::exists(dir.path() / DataFolderLock::kFileName));
}

// A child made before this process holds anything: it asks for the lock
// when told, and says whether it got it (then lets it go again).
class Prober {
 public:
  // Forking has to come first: a child inherits its parent's memory and open descriptors, so one
  // made after a Take would start out with a share of that hold.
  explicit Prober(const fs::path& dir) {
    if (pipe(ask_) != 0 || pipe(answer_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ask_[1]);
      close(answer_[0]);
      char c;
      while (read(ask_[0], &c, 1) == 1) {
        // The result is a temporary, so a lock that was granted is released at the end of this
        // statement, before the answer is written. When Takes returns, the folder is free of the
        // child again.
        c = DataFolderLock::Take(dir).status == DataFolderLock::Status::kTaken ? 1 : 0;
        if (write(answer_[1], &c, 1) != 1) _exit(2);
      }
      _exit(0);
    }
    close(ask_[0]);
    close(answer_[1]);
    // Marked as closed so that the destructor doesn't close numbers that may by then belong to
    // other files.
    ask_[0] = answer_[1] = -1;
  }
  ~Prober() {
    // Closing comes before waiting: the closed ask pipe ends the child's read loop, and without it
    // waitpid would block forever.
    for (int fd : {ask_[0], ask_[1], answer_[0], answer_[1]}) close(fd);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  bool Takes() {
    char c = 0;
    return write(ask_[1], &c, 1) == 1 && read(answer_[0], &c, 1) == 1 && c == 1;
  }

 private:
  int ask_[2] = {-1, -1};
  int answer_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// Within one process the lock is shared, and kept until its last holder goes.
TEST(DataFolderLock, OneProcessSharesItUntilTheLastHolderGoes) {
  TempDir dir;
  Prober other(dir.path());
  ASSERT_TRUE(other.Takes());
  DataFolderLock::Result first = DataFolderLock::Take(dir.path());
  DataFolderLock::Result second = DataFolderLock::Take(dir.path() / ".");
  ASSERT_EQ(first.status, DataFolderLock::Status::kTaken);
  ASSERT_EQ(second.status, DataFolderLock::Status::kTaken);
  EXPECT_FALSE(other.Takes());
  first.lock.reset();
  EXPECT_FALSE(other.Takes()) << "freed while a holder remained";
  second.lock.reset();
  EXPECT_TRUE(other.Takes());
}

TEST(DataFolderLock, AFolderThatCannotBeMadeIsUnavailable) {
  TempDir dir;
  { std::ofstream(dir.path() / "file") << "x"; }
  // A plain file stands where the parent folder would have to be, so creating it fails whatever
  // rights the user has.
  DataFolderLock::Result r = DataFolderLock::Take(dir.path() / "file" / "data");
  EXPECT_EQ(r.status, DataFolderLock::Status::kUnavailable);
  EXPECT_NE(r.detail.find("cannot create"), std::string::npos) << r.detail;
}

}  // namespace

/*
 * Runs checks in a forked child that has given up root, and prepares files whose permissions bind
 * that user. The child's result string travels back to the parent through a pipe, and its exit
 * code tells whether the child got that far.
 */
#include "support/OtherUser.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace testing_support {

namespace {

// Setup only: a failure shows as the check that follows failing.
void Own(const std::filesystem::path& path, unsigned uid) {
  if (chown(path.c_str(), uid, uid) != 0) {
  }
}

}  // namespace

bool OtherUser::IsRoot() { return geteuid() == 0; }

std::string OtherUser::Run(const std::function<std::string()>& fn) {
  int fds[2];
  if (pipe(fds) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t pid = fork();
  if (pid < 0) return std::string("fork: ") + std::strerror(errno);
  if (pid == 0) {
    close(fds[0]);
    // The order matters: once setuid() has dropped root, the process may no longer change its
    // groups.
    if (IsRoot() && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
      _exit(3);
    const std::string result = fn();
    const char* p = result.data();
    std::size_t left = result.size();
    while (left > 0) {
      const ssize_t n = write(fds[1], p, left);
      if (n <= 0) _exit(4);
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    // _exit() skips the exit handlers and static destructors inherited from the test process.
    _exit(0);
  }
  // While the parent kept its write end open, the read loop below would never see the end of the
  // data.
  close(fds[1]);
  std::string out;
  char buf[512];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  // Waiting comes after reading, because a child with a result larger than the pipe's buffer
  // cannot finish until it is read.
  waitpid(pid, &status, 0);
  // The number shown is the raw wait status: exit code 3 appears as 768 on Linux.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the child failed (status " + std::to_string(status) + ") after: " + out;
  return out;
}

std::string OtherUser::CommandPrefix() {
  // The ids equal kNobody, and the trailing space lets the command follow directly.
  return IsRoot() ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

void OtherUser::GiveTo(const std::filesystem::path& path) {
  if (IsRoot()) Own(path, kNobody);
}

void OtherUser::MakeUnreadable(const std::filesystem::path& path) {
  if (IsRoot()) Own(path, 0);
  chmod(path.c_str(), IsRoot() ? 0600 : 0000);
}

void OtherUser::MakeReadOnly(const std::filesystem::path& path) {
  if (IsRoot()) Own(path, 0);
  const bool dir = std::filesystem::is_directory(path);
  // Folders keep their execute bits, without which they could not be entered.
  chmod(path.c_str(), IsRoot() ? (dir ? 0755 : 0644) : (dir ? 0555 : 0444));
}

void OtherUser::OpenUp(const std::filesystem::path& dir) {
  if (IsRoot()) chmod(dir.c_str(), 0755);
}

}  // namespace testing_support

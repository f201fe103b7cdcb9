/*
 * Starts Xvfb as a child process and waits on a pipe until it reports its display number. If the
 * program is absent or never reports, the display string stays empty. Stop ends the child and
 * collects it.
 */
#include "support/Xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace testing_support {

namespace {
constexpr const char* kPath = "/usr/bin/Xvfb";
}

bool Xvfb::Installed() { return std::filesystem::exists(kPath); }

Xvfb::Xvfb(const char* screen) {
  if (!Installed()) return;
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ < 0) {
    close(fds[0]);
    close(fds[1]);
    return;
  }
  if (pid_ == 0) {
    // The server writes its display number on fd 3 once it takes clients.
    close(fds[0]);
    dup2(fds[1], 3);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(kPath, "Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", screen,
          static_cast<char*>(nullptr));
    // _exit keeps a child whose exec failed from running the parent's exit handlers.
    _exit(127);
  }
  // With the parent's write end closed, a server that dies early ends the read below instead of
  // blocking it forever.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  // For example, "99" and a newline give ":99".
  if (!number.empty()) display_ = ":" + number;
}

Xvfb::~Xvfb() { Stop(); }

void Xvfb::Stop() {
  // This guard is vital: kill with -1 would signal every process the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace testing_support

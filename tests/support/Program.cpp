/*
 * Starts the built program through the shell and gathers its exit status and output. Command()
 * builds the shell line, the run methods start it in their different ways, and Collect() turns the
 * wait status and the two output files into a Result. A shared counter gives each run its own file
 * names, so runs can use the same scratch folder.
 */
#include "support/Program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {

namespace {

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::atomic<int> g_runs{0};

}  // namespace

std::string Program::Path() { return std::string(BRIMVALE_BINARY_DIR) + "/src/brimvale"; }

bool Program::Built() { return std::filesystem::exists(Path()); }

std::string Program::Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

std::string Program::Command(const std::filesystem::path& scratch, const std::string& name,
                             const std::string& args, const std::string& env,
                             const std::string& prefix) {
  // The audio setting follows env, so it wins over one given there. The shell opens the output
  // files before the prefix takes effect, so a prefix that changes the user does not need write
  // access to scratch.
  return "env " + env + " SDL_AUDIODRIVER=dummy " + prefix + Quote(Path()) + " " + args + " >" +
         Quote(scratch / (name + ".out")) + " 2>" + Quote(scratch / (name + ".err")) +
         " </dev/null";
}

Program::Result Program::Collect(const std::filesystem::path& scratch, const std::string& name,
                                 int raw) {
  Result r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = ReadFile(scratch / (name + ".out"));
  r.err = ReadFile(scratch / (name + ".err"));
  return r;
}

Program::Result Program::Run(const std::filesystem::path& scratch, const std::string& args,
                             const std::string& env, const std::string& prefix) {
  const std::string name = "run" + std::to_string(g_runs++);
  const int raw = std::system(Command(scratch, name, args, env, prefix).c_str());
  return Collect(scratch, name, raw);
}

std::vector<Program::Result> Program::RunTogether(const std::filesystem::path& scratch, int n,
                                                  const std::string& args, const std::string& env) {
  int gate[2];
  if (pipe(gate) != 0) return {};
  std::vector<std::pair<pid_t, std::string>> copies;
  for (int i = 0; i < n; ++i) {
    const std::string name = "copy" + std::to_string(g_runs++);
    const std::string command = "exec " + Command(scratch, name, args, env, "");
    const pid_t pid = fork();
    if (pid == 0) {
      // A child that kept its own write end would hold the gate shut, as the read returns only
      // when no write end is left open.
      close(gate[1]);
      char c;
      // Blocks until the parent closes its end: every copy starts at once.
      if (read(gate[0], &c, 1) < 0) _exit(126);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    copies.emplace_back(pid, name);
  }
  close(gate[0]);
  // This opens the gate for the copies.
  close(gate[1]);
  std::vector<Result> results;
  // Results come in the order the copies were started, whichever ends first.
  for (const auto& [pid, name] : copies) {
    int raw = 0;
    waitpid(pid, &raw, 0);
    results.push_back(Collect(scratch, name, raw));
  }
  return results;
}

Program::Background::Background(const std::filesystem::path& scratch, const std::string& args,
                                const std::string& env)
    : scratch_(scratch), name_("background" + std::to_string(g_runs++)) {
  // With exec the shell is replaced rather than kept as a parent, so pid_ ends up as the program's
  // own id.
  const std::string command = "exec " + Command(scratch, name_, args, env, "");
  pid_ = fork();
  if (pid_ == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
}

bool Program::Background::WaitUntilItHolds(const std::filesystem::path& dir) {
  // The holder writes its process id into the lock file once it has it;
  // the shell exec'd the program, so that is this child's id.
  const std::string pid = std::to_string(pid_) + "\n";
  for (int i = 0; i < 1000; ++i) {
    if (ReadFile(dir / "brimvale.lock") == pid) return true;
    // A copy that ended early is reaped here. Its status stays in raw_, and ended_ keeps Wait()
    // from waiting for the same id again.
    if (waitpid(pid_, &raw_, WNOHANG) == pid_) {
      ended_ = true;
      return false;
    }
    usleep(10000);
  }
  return false;
}

Program::Background::~Background() {
  // Waits without killing, so a copy that does not end by itself blocks here.
  if (pid_ > 0 && !ended_) Wait();
}

// A later call skips the waiting and builds the Result again from the kept status and the files.
Program::Result Program::Background::Wait() {
  if (pid_ > 0 && !ended_) waitpid(pid_, &raw_, 0);
  pid_ = -1;
  ended_ = true;
  return Collect(scratch_, name_, raw_);
}

}  // namespace testing_support

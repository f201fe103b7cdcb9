#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Runs the built brimvale program as a player or a script would: through
// the shell, stdin from /dev/null, stdout and stderr kept in files.
class Program {
 public:
  struct Result {
    int status = -1;  // exit status; -1 when killed by a signal
    std::string out;
    std::string err;
  };

  static std::string Path();
  static bool Built();
  // For a path inside a shell command.
  static std::string Quote(const std::filesystem::path& path);

  // args: the command line, quoted for the shell. env: assignments and
  // "-u NAME" for `env`. prefix: a command put before the program (such as
  // running it as another user). The output files go to scratch.
  static Result Run(const std::filesystem::path& scratch, const std::string& args,
                    const std::string& env = "", const std::string& prefix = "");

  // Starts n copies at one moment (they all wait on one signal to start)
  // and waits for them all.
  static std::vector<Result> RunTogether(const std::filesystem::path& scratch, int n,
                                         const std::string& args, const std::string& env = "");

  // One copy running in the background until Wait().
  class Background {
   public:
    Background(const std::filesystem::path& scratch, const std::string& args,
               const std::string& env = "");
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;
    Result Wait();
    pid_t pid() const { return pid_; }
    // Waits (up to about ten seconds) until this copy holds the data folder
    // dir; false when it never did.
    bool WaitUntilItHolds(const std::filesystem::path& dir);

   private:
    pid_t pid_ = -1;
    int raw_ = 0;
    bool ended_ = false;
    std::filesystem::path scratch_;
    std::string name_;
  };

 private:
  static std::string Command(const std::filesystem::path& scratch, const std::string& name,
                             const std::string& args, const std::string& env,
                             const std::string& prefix);
  static Result Collect(const std::filesystem::path& scratch, const std::string& name, int raw);
};

}  // namespace testing_support

// playtest: plays stages with the autoplay bot over many seeds in parallel
// processes and writes what it saw.
//   playtest [--stages A-B[,C...]] [--seeds N] [--first-seed S] [-j N]
//            [--props] [--coins N] [--out DIR] [--quiet]
// --coins starts every play with N coins in place of a new player's purse.
// DIR gets playtest.csv (one line a play), summary.txt (per stage and in
// all) and playtest.png (win rate and median seconds left by stage).
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Report.h"
#include "app/AutoPlayer.h"
#include "stages/StageManager.h"

namespace {

int Usage() {
  std::cerr << "usage: playtest [--stages A-B[,C...]] [--seeds N] [--first-seed S] [-j N]\n"
               "                [--props] [--coins N] [--out DIR] [--quiet]\n";
  return 2;
}

// `out` is written only on success, so a refused value leaves the caller's default in place.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so a leftover error would make a good
  // number fail.
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

// "1-8,61,100-120": stages in order, each once.
bool ParseStages(const std::string& text, std::vector<int>& out) {
  std::vector<int> stages;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    // Half-open ranges need no test of their own: "5-" and "-5" leave one side empty, which
    // ParseInt refuses.
    const std::size_t dash = part.find('-');
    long long a = 0, b = 0;
    if (dash == std::string::npos) {
      if (!ParseInt(part, 1, StageManager::STAGE_NUM, a)) return false;
      b = a;
    } else if (!ParseInt(part.substr(0, dash), 1, StageManager::STAGE_NUM, a) ||
               !ParseInt(part.substr(dash + 1), 1, StageManager::STAGE_NUM, b) || b < a) {
      return false;
    }
    for (long long s = a; s <= b; ++s) stages.push_back(static_cast<int>(s));
  }
  std::sort(stages.begin(), stages.end());
  // unique drops only equal neighbours, so it needs the sort first. "5,1-6" becomes 1 to 6 with a
  // single 5; a doubled stage would play the same seeds twice.
  stages.erase(std::unique(stages.begin(), stages.end()), stages.end());
  if (stages.empty()) return false;
  out = stages;
  return true;
}

// A worker's game talks to its log; the terminal is the progress bar's.
void Silence() {
  // Error messages of a worker are lost from here on; the parent learns of a failure from the exit
  // status and the missing lines.
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0) return;
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  close(null);
}

struct Job {
  int stage;
  std::uint64_t seed;
};

// A worker plays every j-th job and writes one CSV line a play to `fd`.
[[noreturn]] void Work(const std::vector<Job>& jobs, std::size_t first, std::size_t step, int fd,
                       bool props, int coins) {
  // Neighbouring jobs are seeds of one stage, so stepping spreads a slow stage over the workers.
  // With 4 workers, worker 1 plays jobs 1, 5, 9 and so on, and no job is played twice.
  for (std::size_t i = first; i < jobs.size(); i += step) {
    const AutoPlayer::Outcome out = AutoPlayer::Play(
        jobs[i].stage, jobs[i].seed, nullptr, AutoPlayer::kMaxFrames, {}, {}, {}, false, props, coins);
    // Filled by position: the order must match the members of Play, and the compiler would not
    // notice two swapped ints.
    playtest::Play p{out.stage, out.seed,        out.won,   out.score,
                     out.moves, out.secondsLeft, out.frames};
    const std::string line = playtest::CsvLine(p) + "\n";
    std::size_t done = 0;
    // write may take only part of the line or be interrupted by a signal, so the loop goes on with
    // the rest.
    while (done < line.size()) {
      const ssize_t n = write(fd, line.data() + done, line.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) _exit(1);
      done += static_cast<std::size_t>(n);
    }
  }
  close(fd);
  // _exit skips the exit handlers and the flushing of stdio buffers that the fork copied from the
  // parent.
  _exit(0);
}

void Progress(std::size_t done, std::size_t total, int wins) {
  constexpr int kWidth = 40;
  const int filled = total ? static_cast<int>(kWidth * done / total) : kWidth;
  std::fprintf(stderr, "\r[%s%s] %zu/%zu plays, %d won", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, '.').c_str(), done, total, wins);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> stages;
  for (int s = 1; s <= StageManager::STAGE_NUM; ++s) stages.push_back(s);
  long long seeds = 20, firstSeed = 1, jobsAtOnce = 1;
  // -1 marks that --coins was not given; the option itself accepts only 0 and up.
  long long coins = -1;
  bool props = false, quiet = false;
  std::filesystem::path outDir = ".";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    // Parsing is part of each condition, so a bad value falls through to Usage(), and `i` moves
    // past the value only once it is accepted.
    if (arg == "--stages" && hasValue && ParseStages(argv[i + 1], stages)) {
      ++i;
    } else if (arg == "--seeds" && hasValue && ParseInt(argv[i + 1], 1, 100000, seeds)) {
      ++i;
    } else if (arg == "--first-seed" && hasValue &&
               ParseInt(argv[i + 1], 0, INT64_MAX / 2, firstSeed)) {
      ++i;
    } else if (arg == "-j" && hasValue && ParseInt(argv[i + 1], 1, 256, jobsAtOnce)) {
      ++i;
    } else if (arg == "--out" && hasValue) {
      outDir = argv[++i];
    } else if (arg == "--coins" && hasValue && ParseInt(argv[i + 1], 0, 100000000, coins)) {
      ++i;
    } else if (arg == "--props") {
      props = true;
    } else if (arg == "--quiet") {
      quiet = true;
    } else if (arg == "--help" || arg == "-h") {
      Usage();
      return 0;
    } else {
      return Usage();
    }
  }
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "playtest: cannot make " << outDir.string() << ": " << ec.message() << "\n";
    return 1;
  }

  std::vector<Job> jobs;
  // --first-seed is capped at half of INT64_MAX, so adding k cannot overflow.
  for (int s : stages)
    for (long long k = 0; k < seeds; ++k)
      jobs.push_back({s, static_cast<std::uint64_t>(firstSeed + k)});
  const std::size_t workers =
      std::min<std::size_t>(static_cast<std::size_t>(jobsAtOnce), jobs.size());

  // Workers are forked before this process makes any game, so each starts
  // from nothing.
  std::vector<pollfd> pipes;
  std::vector<pid_t> pids;
  std::vector<std::string> pending(workers);
  for (std::size_t w = 0; w < workers; ++w) {
    int fds[2];
    if (pipe(fds) != 0) {
      std::perror("playtest: pipe");
      return 1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("playtest: fork");
      return 1;
    }
    if (pid == 0) {
      close(fds[0]);
      // Read ends of earlier pipes came along with the fork. Left open, they would keep those
      // pipes writable after the parent had gone, and their workers would not notice.
      for (const pollfd& p : pipes) close(p.fd);
      Silence();
      Work(jobs, w, workers, fds[1], props, static_cast<int>(coins));
    }
    // read reports the end of a pipe only when every write end is closed. If the parent kept its
    // copy, the loop below would never finish.
    close(fds[1]);
    pipes.push_back({fds[0], POLLIN, 0});
    pids.push_back(pid);
  }

  std::vector<playtest::Play> plays;
  int wins = 0;
  std::size_t open = pipes.size();
  if (!quiet) Progress(0, jobs.size(), 0);
  while (open > 0) {
    if (poll(pipes.data(), pipes.size(), -1) < 0) {
      if (errno == EINTR) continue;
      std::perror("playtest: poll");
      return 1;
    }
    for (std::size_t w = 0; w < pipes.size(); ++w) {
      // Any event counts, not just POLLIN: a worker that has closed its pipe may show up as
      // POLLHUP alone, and the read then returns 0.
      if (pipes[w].fd < 0 || pipes[w].revents == 0) continue;
      char buf[4096];
      const ssize_t n = read(pipes[w].fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(pipes[w].fd);
        // poll skips negative descriptors. The entry stays in place because `w` also indexes
        // `pending`.
        pipes[w].fd = -1;
        --open;
        continue;
      }
      // A read can stop in the middle of a line, so the tail waits here, one buffer per worker,
      // until its newline arrives. A tail that a dying worker never finished is dropped and counts
      // as a missing play.
      pending[w].append(buf, static_cast<std::size_t>(n));
      for (std::size_t nl; (nl = pending[w].find('\n')) != std::string::npos;) {
        playtest::Play p;
        if (playtest::ParseCsvLine(pending[w].substr(0, nl), p)) {
          plays.push_back(p);
          wins += p.won ? 1 : 0;
        }
        pending[w].erase(0, nl + 1);
      }
      if (!quiet) Progress(plays.size(), jobs.size(), wins);
    }
  }
  if (!quiet) std::fputc('\n', stderr);
  int failedWorkers = 0;
  // Waiting comes after the pipes are drained: a worker blocked on a full pipe would never exit.
  // One ended by a signal counts as failed too.
  for (pid_t pid : pids) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWorkers;
  }

  // Plays arrive in whatever order the workers finish them; sorting makes the CSV independent of
  // that timing.
  std::sort(plays.begin(), plays.end(), [](const playtest::Play& a, const playtest::Play& b) {
    return a.stage != b.stage ? a.stage < b.stage : a.seed < b.seed;
  });
  const std::vector<playtest::StageSummary> summary = playtest::Summarize(plays);
  const std::filesystem::path csv = outDir / "playtest.csv";
  const std::filesystem::path text = outDir / "summary.txt";
  const std::filesystem::path png = outDir / "playtest.png";
  bool ok = true;
  {
    std::ofstream file(csv);
    file << playtest::kCsvHeader << "\n";
    for (const playtest::Play& p : plays) file << playtest::CsvLine(p) << "\n";
    ok = ok && static_cast<bool>(file);
  }
  const std::string report = playtest::SummaryText(summary, plays);
  {
    std::ofstream file(text);
    file << report;
    ok = ok && static_cast<bool>(file);
  }
  // DrawChart stands on the left so that the chart is still drawn when an earlier file failed.
  ok = playtest::DrawChart(summary, png.string()) && ok;
  // The per-stage table is in the file; the terminal gets the totals.
  const std::size_t cut = report.find(playtest::kPerStageHeading);
  std::cout << report.substr(0, cut);
  std::cout << "wrote " << csv.string() << ", " << text.string() << ", " << png.string() << "\n";
  // The results above are written even when plays are missing, but the exit status is then 1. Each
  // job yields at most one line, so the subtraction cannot wrap.
  if (plays.size() != jobs.size() || failedWorkers > 0) {
    std::cerr << "playtest: " << jobs.size() - plays.size() << " plays missing, " << failedWorkers
              << " workers failed\n";
    return 1;
  }
  if (!ok) {
    std::cerr << "playtest: cannot write the results in " << outDir.string() << "\n";
    return 1;
  }
  return 0;
}

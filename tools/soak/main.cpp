// soak: bot plays over many stages and seeds with the board's invariants
// checked on every frame (no cell claimed twice) and after every settled
// move (grids, mirrors and the list of pieces agree; every hole refills;
// the score never falls; the moves left never rise). Not for CI: a full
// run is thousands of plays.
//   soak [--stages A-B] [--seeds N] [--first-seed S] [-j N] [--quiet]
// Exit code 1 when any fault was found; each fault is printed with its
// stage, seed and frame.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Invariants.h"
#include "app/AutoPlayer.h"
#include "board/GameEngine.h"
#include "stages/StageManager.h"
#include "ui/game/GameView.h"

namespace {

int Usage() {
  std::cerr << "usage: soak [--stages A-B] [--seeds N] [--first-seed S] [-j N] [--quiet]\n";
  return 2;
}

// The whole text must be a number within lo to hi: "10x" fails because end stops at the x. errno
// is cleared first since strtoll sets it only on overflow and leaves an old value standing. On
// failure out keeps its value, so a default survives.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

struct Job {
  int stage;
  std::uint64_t seed;
};

// A fault found again in one play is told once.
constexpr std::size_t kFaultsPerPlay = 20;

// A write to a pipe may take only part of the text, so it goes on from done. When the pipe fails
// the worker ends with status 1, which main counts as a failed worker.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) _exit(1);
    done += static_cast<std::size_t>(n);
  }
}

// One play with its checks; lines "P stage seed won frames checks faults"
// and "F stage seed frame what" to fd.
void SoakOne(const Job& job, int fd) {
  std::vector<std::string> faults;
  std::int64_t frame = 0, checks = 0;
  bool wasSettled = false;
  // The first settled board has nothing before it: no count of moves can exceed INT32_MAX, so it
  // can't look like a rise.
  int lastScore = 0, lastMoves = INT32_MAX;
  std::set<std::string> seen;
  // The text goes into seen without its frame, so a fault that lasts from frame 40 to 90 is kept
  // once, as "40 ...".
  auto note = [&](const std::vector<std::string>& found) {
    for (const std::string& f : found)
      if (faults.size() < kFaultsPerPlay && seen.insert(f).second)
        faults.push_back(std::to_string(frame) + " " + f);
  };
  const auto watch = [&](GameEngine& board) {
    ++frame;
    note(soak::CheckClaims(board));
    const bool settled = soak::Settled(board) && !board.GamePendingEnd();
    // Runs only on the frame where the board comes to rest; one that then stays still for 30
    // frames is checked once.
    if (settled && !wasSettled) {
      ++checks;
      note(soak::CheckAgree(board));
      note(soak::CheckHoles(board));
      const int score = GameView::GetInstance() ? GameView::GetInstance()->Score() : 0;
      const int moves = StageManager::GetInstance()->StageMoves();
      if (score < lastScore)
        note({"the score fell from " + std::to_string(lastScore) + " to " + std::to_string(score)});
      // A stage with moves of -1 has no count to compare, so a negative last value is passed over.
      if (moves > lastMoves && lastMoves >= 0)
        note({"the moves left rose from " + std::to_string(lastMoves) + " to " +
              std::to_string(moves)});
      lastScore = score;
      lastMoves = moves;
    }
    wasSettled = settled;
    return true;
  };
  const AutoPlayer::Outcome out =
      AutoPlayer::Play(job.stage, job.seed, nullptr, AutoPlayer::kMaxFrames, {}, watch);
  // The report is written only after the play ends. A worker that dies in the middle sends no P
  // line for that play, and main finds it missing.
  std::ostringstream s;
  s << "P " << job.stage << ' ' << job.seed << ' ' << (out.won ? 1 : 0) << ' ' << out.frames << ' '
    << checks << ' ' << faults.size() << "\n";
  for (const std::string& f : faults) s << "F " << job.stage << ' ' << job.seed << ' ' << f << "\n";
  WriteAll(fd, s.str());
}

}  // namespace

int main(int argc, char** argv) {
  long long first = 1, last = StageManager::STAGE_NUM, seeds = 10, firstSeed = 1, workers = 1;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--stages" && hasValue) {
      const std::string v = argv[++i];
      const std::size_t dash = v.find('-');
      // A single number such as "7" sets both ends. In "5-3" the second part is parsed with 5 as
      // its lower bound, so it is refused, as is an empty side.
      if (dash == std::string::npos) {
        if (!ParseInt(v, 1, StageManager::STAGE_NUM, first)) return Usage();
        last = first;
      } else if (!ParseInt(v.substr(0, dash), 1, StageManager::STAGE_NUM, first) ||
                 !ParseInt(v.substr(dash + 1), first, StageManager::STAGE_NUM, last)) {
        return Usage();
      }
    } else if (arg == "--seeds" && hasValue && ParseInt(argv[i + 1], 1, 100000, seeds)) {
      // The condition has already read the value, so it is only stepped over here; a bad value
      // fails the condition and ends in Usage.
      ++i;
    } else if (arg == "--first-seed" && hasValue &&
               ParseInt(argv[i + 1], 0, INT64_MAX / 2, firstSeed)) {
      ++i;
    } else if (arg == "-j" && hasValue && ParseInt(argv[i + 1], 1, 256, workers)) {
      ++i;
    } else if (arg == "--quiet") {
      quiet = true;
    } else {
      return Usage();
    }
  }
  std::vector<Job> jobs;
  for (long long k = 0; k < seeds; ++k)
    for (long long s = first; s <= last; ++s)
      jobs.push_back({static_cast<int>(s), static_cast<std::uint64_t>(firstSeed + k)});
  // There is at least one job, so n is at least 1 and the stride in the workers' loop moves on.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(workers), jobs.size());
  const auto start = std::chrono::steady_clock::now();

  std::vector<pollfd> pipes;
  std::vector<pid_t> pids;
  for (std::size_t w = 0; w < n; ++w) {
    int fds[2];
    if (pipe(fds) != 0) return std::perror("soak: pipe"), 1;
    const pid_t pid = fork();
    if (pid < 0) return std::perror("soak: fork"), 1;
    if (pid == 0) {
      close(fds[0]);
      for (const pollfd& p : pipes) close(p.fd);
      if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
        // The worker's game talks to its log; faults come through the pipe.
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
      }
      // Jobs are dealt out by stride, with no talk between workers: of 3, worker 1 plays jobs 1,
      // 4, 7 and so on.
      for (std::size_t i = w; i < jobs.size(); i += n) SoakOne(jobs[i], fds[1]);
      close(fds[1]);
      // _exit skips the exit handlers and stdio buffers copied from the parent by fork.
      _exit(0);
    }
    // The parent must drop its write end, or the read below would never see the end of the pipe
    // and the loop would not finish. Doing so before the next fork also keeps later workers from
    // inheriting it.
    close(fds[1]);
    pipes.push_back({fds[0], POLLIN, 0});
    pids.push_back(pid);
  }

  // A read may end inside a line, so each worker's unfinished tail waits here for the rest.
  std::vector<std::string> pending(n), faultLines;
  std::int64_t plays = 0, wins = 0, frames = 0, checks = 0, faults = 0;
  std::size_t open = pipes.size();
  while (open > 0) {
    if (poll(pipes.data(), pipes.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return std::perror("soak: poll"), 1;
    }
    for (std::size_t w = 0; w < pipes.size(); ++w) {
      if (pipes[w].fd < 0 || pipes[w].revents == 0) continue;
      char buf[4096];
      const ssize_t got = read(pipes[w].fd, buf, sizeof buf);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        close(pipes[w].fd);
        // poll ignores negative descriptors. The entry stays in place so that w still matches
        // pending[w].
        pipes[w].fd = -1;
        --open;
        continue;
      }
      pending[w].append(buf, static_cast<std::size_t>(got));
      for (std::size_t nl; (nl = pending[w].find('\n')) != std::string::npos;) {
        const std::string line = pending[w].substr(0, nl);
        pending[w].erase(0, nl + 1);
        // F lines are only kept and shown; the total comes from the last number of the P line, so
        // no fault counts twice.
        if (line.rfind("F ", 0) == 0) {
          faultLines.push_back(line.substr(2));
          if (!quiet) std::fprintf(stderr, "\nfault: stage/seed/frame %s\n", line.c_str() + 2);
          continue;
        }
        long long st = 0, sd = 0, won = 0, fr = 0, ch = 0, fa = 0;
        if (std::sscanf(line.c_str(), "P %lld %lld %lld %lld %lld %lld", &st, &sd, &won, &fr, &ch,
                        &fa) != 6)
          continue;
        ++plays;
        wins += won;
        frames += fr;
        checks += ch;
        faults += fa;
      }
      if (!quiet)
        std::fprintf(stderr, "\r%lld/%zu plays, %lld settled boards checked, %lld faults",
                     static_cast<long long>(plays), jobs.size(), static_cast<long long>(checks),
                     static_cast<long long>(faults));
    }
  }
  int failedWorkers = 0;
  // Waiting comes after the pipes are drained: a worker blocked on a full pipe would never exit.
  for (pid_t pid : pids) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A worker killed by a signal has not exited normally and counts as failed too.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failedWorkers;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!quiet) std::fputc('\n', stderr);
  std::printf("soak: stages %lld-%lld, %lld seeds from %lld, %zu workers\n", first, last, seeds,
              firstSeed, n);
  std::printf(
      "plays %lld (won %lld), frames %lld, settled boards checked %lld, faults %lld, "
      "%.1f s\n",
      static_cast<long long>(plays), static_cast<long long>(wins), static_cast<long long>(frames),
      static_cast<long long>(checks), static_cast<long long>(faults), seconds);
  for (const std::string& f : faultLines) std::printf("fault: %s\n", f.c_str());
  // Plays that never reported make the run fail even when no fault was found.
  if (failedWorkers > 0 || plays != static_cast<std::int64_t>(jobs.size())) {
    std::fprintf(stderr, "soak: %d workers failed, %zu plays missing\n", failedWorkers,
                 jobs.size() - static_cast<std::size_t>(plays));
    return 1;
  }
  return faults > 0 ? 1 : 0;
}

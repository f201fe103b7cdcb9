// Kills the real game with SIGKILL at random moments, again and again, on one
// data folder per worker, and checks the store and the player's progress
// after every kill: the file must open as it is, with nothing moved or kept
// aside, every record must decode, and no progress that a finished run had
// kept may be lost. The game plays with the autoplay bot: the next stage, or
// a stage already won when the bot keeps failing the next one, so that most
// runs save a won stage, its stars, its score and the coins of its clearing
// run.
//
//   killtest [--kills N] [--jobs J] [--seed S] [--max-delay-ms M] [--dir DIR]
//            [--program PATH]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "player/Base64.h"
#include "player/ByteRecord.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
  int kills = 200;
  int jobs = 4;
  std::uint64_t seed = 1;
  int maxDelayMs = 0;  // 0: the length of a whole run, measured first
  fs::path dir;
  std::string program = BRIMVALE_PROGRAM;
};

// What the store says of the player.
struct Progress {
  int highest = 0;
  int stage = 1;  // the stage last played (or the next one after a win)
  int coins = 2000;
  int starsTotal = 0;
};

struct Tally {
  int kills = 0;
  int finished = 0;    // runs that ended before their kill
  int wonAndKept = 0;  // finished runs that won and were recorded
  int partial = 0;     // kills after which the store held more than before
  int failures = 0;
  Progress last;
  std::string Line() const {
    std::ostringstream s;
    s << kills << ' ' << finished << ' ' << wonAndKept << ' ' << partial << ' ' << failures << ' '
      << last.highest << ' ' << last.coins;
    return s.str();
  }
};

int Usage() {
  std::cerr << "usage: killtest [--kills N] [--jobs J] [--seed S] [--max-delay-ms M] [--dir DIR] "
               "[--program PATH]\n";
  return 2;
}

pid_t Start(const Options& o, const fs::path& data, int stage, std::uint64_t seed) {
  const std::string stageText = std::to_string(stage);
  const std::string seedText = std::to_string(seed);
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execl(o.program.c_str(), o.program.c_str(), "--autoplay", "--stage", stageText.c_str(),
          "--seed", seedText.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Opens the store as the game would and reads the progress; every problem
// found goes to `problems`.
Progress Check(const fs::path& data, std::vector<std::string>& problems) {
  std::vector<std::string> lines;
  platform::Log::Sink previous =
      platform::Log::SetSink([&](const std::string& line) { lines.push_back(line); });
  Progress p;
  {
    auto store = platform::SettingsStore::Open(data);
    if (!store->OnDisk()) problems.push_back("store in memory: " + store->Problem());
    for (const auto& line : lines) problems.push_back("store said: " + line);
    p.highest = store->GetInt("HighestStageRecord", 0);
    if (store->HasKey("UserRecord")) {
      auto bytes = Base64::Decode(store->GetString("UserRecord"));
      if (!bytes || bytes->size() != 25) {
        problems.push_back("UserRecord does not decode");
      } else {
        p.stage = ByteRecord::GetInt32(*bytes, 14);
        p.coins = ByteRecord::GetInt32(*bytes, 18);
      }
    }
    if (store->HasKey("SettingRecord")) {
      auto bytes = Base64::Decode(store->GetString("SettingRecord"));
      if (!bytes || bytes->size() != 3) problems.push_back("SettingRecord does not decode");
    }
    for (int s = 1; s <= p.highest; ++s) {
      if (store->GetInt("StageLockRecord" + std::to_string(s + 1), 1) != 0)
        problems.push_back("stage " + std::to_string(s + 1) + " locked after stage " +
                           std::to_string(s) + " was won");
      p.starsTotal += store->GetInt("StarLockRecord" + std::to_string(s), 0);
    }
    for (const char* key : {"UserRecord.bad", "SettingRecord.bad", "CubeDataRecord.bad"})
      if (store->HasKey(key)) problems.push_back(std::string("record kept aside: ") + key);
  }
  platform::Log::SetSink(previous);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".bad") != std::string::npos) problems.push_back("file moved aside: " + name);
  }
  return p;
}

void Compare(const Progress& before, const Progress& now, std::vector<std::string>& problems) {
  if (now.highest < before.highest) problems.push_back("highest stage went back");
  if (now.coins < before.coins) problems.push_back("coins went back");
  if (now.starsTotal < before.starsTotal) problems.push_back("stars went back");
}

// One worker: its own folder, kills/jobs kills.
Tally Work(const Options& o, int job, int kills, int maxDelayMs) {
  Tally t;
  const fs::path data = o.dir / ("job" + std::to_string(job));
  fs::remove_all(data);
  std::mt19937_64 random(o.seed * 1000003u + static_cast<std::uint64_t>(job));
  Progress kept;  // what a finished run left: never to be lost
  std::vector<std::string> problems;
  // Kills land anywhere in a run: the delay is drawn up to a little past the
  // longest run of the stage that ended on its own (a won stage's clearing
  // run saves at every coin), and never below the measured length of a won
  // stage 1. One run in four is left to end, so that progress builds up and
  // later kills fall on later stages with more to lose.
  std::map<int, int> longest;
  std::map<int, int> failed;
  for (int run = 0; t.kills < kills; ++run) {
    // The next stage; once the bot has failed it twice, every other run
    // replays one it has won instead, which records it and pays its coins
    // again.
    const int next = kept.highest + 1;
    const bool replay = failed[next] >= 2 && kept.highest > 0 && run % 2 == 0;
    const int stage = replay ? std::uniform_int_distribution<int>(1, kept.highest)(random) : next;
    const int upTo = std::max(maxDelayMs, longest[stage] + longest[stage] / 5 + 5);
    const bool leftAlone = std::uniform_int_distribution<int>(0, 3)(random) == 0;
    const auto started = Clock::now();
    const pid_t pid = Start(o, data, stage, o.seed + static_cast<std::uint64_t>(run));
    const int delay =
        leftAlone ? 24 * 60 * 60 * 1000 : std::uniform_int_distribution<int>(0, upTo)(random);
    const auto until = started + std::chrono::milliseconds(delay);
    int status = 0;
    bool ended = false;
    while (Clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        ended = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!ended) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ended = WIFEXITED(status);  // it may have ended just before the kill
    }
    problems.clear();
    const Progress now = Check(data, problems);
    Compare(kept, now, problems);
    if (ended) {
      ++t.finished;
      longest[stage] = std::max(
          longest[stage], static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               Clock::now() - started)
                                               .count()));
      if (WEXITSTATUS(status) != 0)
        problems.push_back("a finished run exited with " + std::to_string(WEXITSTATUS(status)));
      if (now.highest >= stage && now.stage == stage + 1)
        ++t.wonAndKept;
      else
        ++failed[stage];
      kept = now;
    } else {
      ++t.kills;
      if (now.coins != kept.coins || now.highest != kept.highest) ++t.partial;
      // What a killed run left stays too: later checks hold it to that.
      kept = now;
    }
    for (const auto& p : problems) {
      ++t.failures;
      std::cerr << "killtest: job " << job << " run " << run << ": " << p << "\n";
    }
  }
  t.last = kept;
  return t;
}

// The longest of three whole runs that win stage 1 and record it, with a
// margin: the disk's sync times vary from run to run.
int MeasureRun(const Options& o) {
  int longest = 0;
  for (int i = 0; i < 3; ++i) {
    const fs::path data = o.dir / "measure";
    fs::remove_all(data);
    const auto start = Clock::now();
    const pid_t pid = Start(o, data, 1, 1);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove_all(data);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    longest = std::max(
        longest,
        static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()));
  }
  return longest + longest / 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string v = argv[++i];
    if (arg == "--kills") {
      o.kills = std::atoi(v.c_str());
    } else if (arg == "--jobs") {
      o.jobs = std::atoi(v.c_str());
    } else if (arg == "--seed") {
      o.seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (arg == "--max-delay-ms") {
      o.maxDelayMs = std::atoi(v.c_str());
    } else if (arg == "--dir") {
      o.dir = v;
    } else if (arg == "--program") {
      o.program = v;
    } else {
      return Usage();
    }
  }
  if (o.kills < 1 || o.jobs < 1) return Usage();
  const bool ownDir = o.dir.empty();
  if (ownDir) {
    std::string pattern = (fs::temp_directory_path() / "brimvale-killtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    o.dir = pattern;
  }
  fs::create_directories(o.dir);

  int maxDelay = o.maxDelayMs;
  if (maxDelay <= 0) {
    maxDelay = MeasureRun(o);
    if (maxDelay < 0) {
      std::cerr << "killtest: a plain run of " << o.program << " failed\n";
      return 1;
    }
    std::cout << "killtest: kills from 0 to " << maxDelay
              << " ms into a run (half again the longest of three runs winning stage 1), or to "
                 "past the longest run of its stage\n";
  }

  std::vector<std::pair<pid_t, int>> workers;
  for (int job = 0; job < o.jobs; ++job) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const int kills = o.kills / o.jobs + (job < o.kills % o.jobs ? 1 : 0);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const std::string line = Work(o, job, kills, maxDelay).Line() + "\n";
      if (write(fds[1], line.data(), line.size()) < 0) _exit(3);
      _exit(0);
    }
    close(fds[1]);
    workers.emplace_back(pid, fds[0]);
  }
  Tally total;
  int highest = 0;
  for (const auto& [pid, fd] : workers) {
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;)
      text.append(buf, static_cast<std::size_t>(n));
    close(fd);
    waitpid(pid, nullptr, 0);
    std::istringstream in(text);
    Tally t;
    if (!(in >> t.kills >> t.finished >> t.wonAndKept >> t.partial >> t.failures >>
          t.last.highest >> t.last.coins)) {
      std::cerr << "killtest: a worker died\n";
      ++total.failures;
      continue;
    }
    total.kills += t.kills;
    total.finished += t.finished;
    total.wonAndKept += t.wonAndKept;
    total.partial += t.partial;
    total.failures += t.failures;
    highest = std::max(highest, t.last.highest);
  }
  std::cout << "killtest: " << total.kills << " kills over " << o.jobs << " folders, "
            << total.partial << " of them mid-way through a won stage's saves; " << total.finished
            << " runs ended on their own, " << total.wonAndKept
            << " of them won and recorded; highest stage reached " << highest << "; "
            << total.failures << " problems\n";
  if (ownDir && total.failures == 0) fs::remove_all(o.dir);
  return total.failures == 0 ? 0 : 1;
}

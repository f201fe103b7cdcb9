/*
 * Runs the built playtest program as a separate process and judges it by its exit code, its output
 * and the files it leaves. The first test recounts the wins from the CSV and checks that the
 * summary agrees with them. The second feeds it bad arguments and expects a usage message.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace {

std::pair<int, std::string> RunPlaytest(const std::string& args) {
  // The shell splits args into words, and 2>&1 puts error messages into the same captured text.
  const std::string cmd = std::string(BRIMVALE_BINARY_DIR) + "/tools/playtest " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, ""};
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  // pclose returns a wait status, not the exit code: an exit with 2 arrives as 512, from which
  // WEXITSTATUS takes the 2.
  return {WEXITSTATUS(status), out};
}

// A file that cannot be opened gives an empty string, so it shows up as a failed check in the
// caller.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::stringstream in(text);
  // getline yields no empty part after a final separator, so a newline at the end of the CSV adds
  // no extra line.
  for (std::string part; std::getline(in, part, sep);) out.push_back(part);
  return out;
}

// Two short stages, two seeds, two worker processes: every play comes back
// once, the summary counts what the CSV holds, and the picture is a PNG.
TEST(Playtest, PlaysEachStageAndSeedOnceAndSumsThemUp) {
  testing_support::TempDir dir;
  const auto [status, out] =
      RunPlaytest("--stages 2-3 --seeds 2 -j 2 --quiet --out " + dir.path().string());
  ASSERT_EQ(status, 0) << out;

  const std::vector<std::string> lines = Split(Slurp(dir.path() / "playtest.csv"), '\n');
  // Two stages times two seeds make 4 plays, plus the header.
  ASSERT_EQ(lines.size(), 5u) << "a header and one line a play";
  EXPECT_EQ(lines[0], "stage,seed,won,score,moves,seconds_left,frames");
  std::set<std::pair<int, int>> plays;
  int wins = 0;
  std::map<int, int> winsByStage;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> f = Split(lines[i], ',');
    ASSERT_EQ(f.size(), 7u) << lines[i];
    const int stage = std::stoi(f[0]), seed = std::stoi(f[1]), won = std::stoi(f[2]);
    const int moves = std::stoi(f[4]), left = std::stoi(f[5]);
    const long long frames = std::stoll(f[6]);
    // insert reports false for a pair already seen, which names the repeated line directly.
    EXPECT_TRUE(plays.insert({stage, seed}).second) << "played twice: " << lines[i];
    EXPECT_TRUE(won == 0 || won == 1) << lines[i];
    EXPECT_GT(frames, 0) << lines[i];
    EXPECT_GE(moves, 0) << lines[i];
    // A won stage has time left on its clock; the clock is 300 s here.
    EXPECT_LE(left, 300) << lines[i];
    if (won) {
      EXPECT_GT(left, 0) << lines[i];
    }
    wins += won;
    // Adding 0 still creates the entry, so a stage that was played but not won is present with a
    // count of 0.
    winsByStage[stage] += won;
  }
  // A seed count of 2 means seeds 1 and 2, not 0 and 1.
  EXPECT_EQ(plays, (std::set<std::pair<int, int>>{{2, 1}, {2, 2}, {3, 1}, {3, 2}}));

  const std::string summary = Slurp(dir.path() / "summary.txt");
  // The space after the number keeps "won 1" from matching a longer number such as "won 12".
  EXPECT_NE(summary.find("plays 4, won " + std::to_string(wins) + " "), std::string::npos)
      << summary;
  std::string never = "never won:";
  for (int stage : {2, 3})
    if (winsByStage[stage] == 0) never += " " + std::to_string(stage);
  if (never == "never won:") never += " none";
  // The newline pins the end of the list: if only stage 2 had no win, "never won: 2" must not be
  // followed by another stage.
  EXPECT_NE(summary.find(never + "\n"), std::string::npos) << summary;
  // Each stage line starts with stage, plays and wins, so stage 3 won once in its two plays reads
  // "3 2 1".
  for (int stage : {2, 3})
    EXPECT_NE(summary.find("\n  " + std::to_string(stage) + " 2 " +
                           std::to_string(winsByStage[stage]) + " "),
              std::string::npos)
        << "stage " << stage << "'s line: " << summary;
  // The terminal gets the totals.
  EXPECT_NE(out.find("plays 4, won"), std::string::npos) << out;

  const std::string png = Slurp(dir.path() / "playtest.png");
  ASSERT_GT(png.size(), 24u);
  // The PNG signature has one non-text byte before these letters, hence the start at 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(Playtest, RefusesWhatItCannotPlay) {
  // The cases cover a range starting below 1, a reversed range, a stage past 300, zero counts, a
  // missing value and an unknown option, each in its own run.
  for (const char* args : {"--stages 0-3", "--stages 5-2", "--stages 301", "--seeds 0", "-j 0",
                           "--stages", "--bogus"}) {
    const auto [status, out] = RunPlaytest(args);
    EXPECT_EQ(status, 2) << args << ": " << out;
    EXPECT_NE(out.find("usage: playtest"), std::string::npos) << args;
  }
}

}  // namespace

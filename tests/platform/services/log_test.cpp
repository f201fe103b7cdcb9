/*
 * These tests follow a line from Log::Write or Log::Warn to the places it can end up: an installed
 * sink, the terminal and the log file. The sink, the verbose flag and the open file are state
 * shared by the whole process, so each test that changes one puts it back or closes it. Lines are
 * gathered through LogCapture, a sink of the test's own, captured stderr, or by reading the file.
 */
#include "platform/services/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using platform::Log;
using testing_support::LogCapture;

namespace {

TEST(LogTest, LinesJoinPrefixAndTextWithOneSpace) {
  LogCapture log;
  Log::Write("MyAdLog", "loaded");
  // This prefix already ends in a space, and the expected line still has just one. An empty prefix
  // adds none.
  Log::Write("DataServer ", "ReadUserDataFromServer enter");
  Log::Write("***", "signed in");
  Log::Write("", "bare");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"MyAdLog loaded", "DataServer ReadUserDataFromServer enter",
                                      "*** signed in", "bare"}));
}

TEST(LogTest, LinesFromManyThreadsStayWholeAndSinkIsRestored) {
  std::vector<std::string> outer;
  // The outer sink is installed before the capture, so the line written after the inner block
  // shows whether LogCapture gave the sink back.
  auto previous = Log::SetSink([&outer](const std::string& line) { outer.push_back(line); });
  {
    LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
      threads.emplace_back([t] {
        for (int i = 0; i < 500; ++i) Log::Write("T" + std::to_string(t), std::to_string(i));
      });
    }
    for (auto& th : threads) th.join();
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2000u);
    std::vector<int> next(4, 0);
    for (const auto& line : lines) {
      // Each thread's lines arrive whole and in its own order.
      const int t = line[1] - '0';
      // The digit after T names the thread, and next holds the number expected from it. Threads
      // may interleave freely, but a torn, lost or reordered line breaks the match.
      ASSERT_EQ(line, "T" + std::to_string(t) + " " + std::to_string(next[t]));
      ++next[t];
    }
  }
  Log::Write("After", "capture");
  EXPECT_EQ(outer, (std::vector<std::string>{"After capture"}));
  Log::SetSink(std::move(previous));
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Lines written with no sink: what reached the terminal.
std::string Terminal(bool verbose, const std::function<void()>& write) {
  Log::SetVerbose(verbose);
  testing::internal::CaptureStderr();
  write();
  std::string out = testing::internal::GetCapturedStderr();
  // Verbose output is switched back on so that a quiet case does not affect later tests.
  Log::SetVerbose(true);
  return out;
}

TEST(LogTest, TheFileKeepsEveryLineAndTheQuietTerminalOnlyWarnings) {
  testing_support::TempDir dir;
  ASSERT_TRUE(Log::OpenFile(dir.path()));
  const auto write = [] {
    Log::Write("DataManager", "InitData....");
    Log::Warn("SettingsStore", "save failed: disk full");
  };
  const struct {
    bool verbose;
    const char* terminal;
  } cases[] = {
      {false, "SettingsStore save failed: disk full\n"},
      {true, "DataManager InitData....\nSettingsStore save failed: disk full\n"},
  };
  std::string expectedFile;
  for (const auto& c : cases) {
    EXPECT_EQ(Terminal(c.verbose, write), c.terminal) << c.verbose;
    // The file stays open across both cases, so its expected text grows by the same two lines each
    // time, whatever the terminal showed.
    expectedFile += "DataManager InitData....\nSettingsStore save failed: disk full\n";
  }
  EXPECT_EQ(ReadFile(Log::FilePath()), expectedFile);
  // A sink (a test, the headless runner) gets both, and the warning as one.
  std::vector<bool> warnings;
  // The warning flag is asked for inside the callback, while the line it belongs to is being
  // delivered.
  auto previous = Log::SetSink([&](const std::string&) { warnings.push_back(Log::SinkLineIsWarning()); });
  write();
  Log::SetSink(std::move(previous));
  EXPECT_EQ(warnings, (std::vector<bool>{false, true}));
  Log::CloseFile();
}

TEST(LogTest, ThePreviousRunsLogIsKeptAndAFullLogSaysSoOnce) {
  testing_support::TempDir dir;
  const std::filesystem::path log = dir.path() / Log::kFileName;
  const std::filesystem::path kept = dir.path() / (std::string(Log::kFileName) + ".1");
  for (int run = 1; run <= 3; ++run) {
    ASSERT_TRUE(Log::OpenFile(dir.path(), 40));
    Terminal(false, [run] {
      for (int i = 0; i < 5; ++i) Log::Write("Run", std::to_string(run) + " line " + std::to_string(i));
    });
    Log::CloseFile();
    EXPECT_EQ(ReadFile(log), "Run " + std::to_string(run) + " line 0\nRun " + std::to_string(run) +
                                 " line 1\nRun " + std::to_string(run) + " line 2\n" +
                                 "Log the log file is full; the rest of this run is not kept\n")
        << run;
    if (run > 1) {
      // Opening the log moves the previous run's file to the .1 name. In run 3 that name holds run
      // 2, so just one older log is kept.
      EXPECT_EQ(ReadFile(kept).rfind("Run " + std::to_string(run - 1) + " line 0\n", 0), 0u) << run;
    }
  }
  // No folder to write in: no file, and lines still reach the terminal.
  EXPECT_FALSE(Log::OpenFile(dir.path() / "missing" / "deeper"));
  EXPECT_EQ(Terminal(false, [] { Log::Warn("Audio", "no sound device"); }), "Audio no sound device\n");
}

}  // namespace

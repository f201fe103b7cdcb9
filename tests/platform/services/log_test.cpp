#include "platform/services/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"

using platform::Log;
using testing_support::LogCapture;

namespace {

TEST(LogTest, LinesJoinPrefixAndTextWithOneSpace) {
  LogCapture log;
  Log::Write("MyAdLog", "loaded");
  Log::Write("DataServer ", "ReadUserDataFromServer enter");
  Log::Write("***", "signed in");
  Log::Write("", "bare");
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"MyAdLog loaded", "DataServer ReadUserDataFromServer enter",
                                      "*** signed in", "bare"}));
}

TEST(LogTest, LinesFromManyThreadsStayWholeAndSinkIsRestored) {
  std::vector<std::string> outer;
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
      ASSERT_EQ(line, "T" + std::to_string(t) + " " + std::to_string(next[t]));
      ++next[t];
    }
  }
  Log::Write("After", "capture");
  EXPECT_EQ(outer, (std::vector<std::string>{"After capture"}));
  Log::SetSink(std::move(previous));
}

}  // namespace

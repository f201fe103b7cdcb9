/*
 * Draws a board without a display, saves it as a PNG and compares the bytes: equal seeds must give
 * equal images, different seeds different ones.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "board/BoardFixture.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

class StageScreenshotTest : public BoardFixture {
 protected:
  std::string Shot(int stage, std::uint64_t seed, const std::string& name) {
    Open(stage, seed);
    platform::HeadlessRunner runner(*engine_);
    runner.Run(12);
    // The process id keeps test processes running side by side from overwriting each other's file.
    const auto path = std::filesystem::path(::testing::TempDir()) /
                      ("board_" + std::to_string(::getpid()) + "_" + name + ".png");
    EXPECT_TRUE(runner.Screenshot(path.string()));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
  }
};

TEST_F(StageScreenshotTest, BuiltBoardDrawsTheSameForTheSameSeed) {
  const std::string first = Shot(120, 5, "a");
  // Two unreadable files would both give empty strings and compare equal.
  ASSERT_GT(first.size(), 1000u);
  EXPECT_EQ(Shot(120, 5, "b"), first);
  EXPECT_NE(Shot(120, 6, "c"), first);
}

}  // namespace

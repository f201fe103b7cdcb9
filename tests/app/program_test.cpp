// Runs the built brimvale program as a player or a script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"

namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(std::string(BRIMVALE_BINARY_DIR) + "/src/brimvale"))
        << "build the brimvale program first";
  }

  // env: assignments and -u NAME for `env`, e.g. "-u DISPLAY".
  Outcome Run(const std::string& args, const std::string& env = "") {
    const auto out = dir_.path() / "stdout.txt";
    const auto err = dir_.path() / "stderr.txt";
    const std::string program = std::string(BRIMVALE_BINARY_DIR) + "/src/brimvale";
    const std::string command = "env " + env + " SDL_AUDIODRIVER=dummy '" + program + "' " + args +
                                " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = ReadFile(out);
    o.err = ReadFile(err);
    return o;
  }
  std::string DataDir() const { return " --data-dir '" + (dir_.path() / "data").string() + "'"; }
  std::filesystem::path File(const char* name) const { return dir_.path() / name; }

  testing_support::TempDir dir_;
};

// Width and height from a PNG's header chunk.
bool PngSize(const std::string& png, int* width, int* height) {
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      png.compare(12, 4, "IHDR") != 0)
    return false;
  auto be32 = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  *width = static_cast<int>(be32(16));
  *height = static_cast<int>(be32(20));
  return true;
}

TEST_F(ProgramTest, HelpAndVersionPrintAndSucceed) {
  auto help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: brimvale"), std::string::npos);
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
  auto version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "brimvale " BRIMVALE_VERSION "\n");
}

TEST_F(ProgramTest, BadCommandLinesExitTwoWithTheUsageOnStderr) {
  for (const char* args : {"--no-such-flag", "--frames", "--frames abc", "--window 12", "extra"}) {
    auto o = Run(std::string(args) + " --headless" + DataDir());
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_NE(o.err.find("Usage: brimvale"), std::string::npos) << args;
    EXPECT_TRUE(o.out.empty()) << args;
  }
}

TEST_F(ProgramTest, HeadlessScreenshotIsTheDesignSizeAndTheSameEveryRun) {
  auto first =
      Run("--headless --frames 60 --screenshot '" + File("a.png").string() + "'" + DataDir());
  auto second =
      Run("--headless --frames 60 --screenshot '" + File("b.png").string() + "'" + DataDir());
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(second.status, 0) << second.err;
  const std::string a = ReadFile(File("a.png")), b = ReadFile(File("b.png"));
  int w = 0, h = 0;
  ASSERT_TRUE(PngSize(a, &w, &h));
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 960);
  EXPECT_TRUE(a == b) << "two runs gave different pictures";

  // A different moment of the intro is a different picture.
  ASSERT_EQ(Run("--headless --frames 20 --screenshot '" + File("c.png").string() + "'" + DataDir())
                .status,
            0);
  EXPECT_NE(ReadFile(File("c.png")), a);
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndRunsHeadless) {
  auto o = Run("--frames 5 --screenshot '" + File("nodisplay.png").string() + "'" + DataDir(),
               "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
  EXPECT_TRUE(std::filesystem::exists(File("nodisplay.png")));
}

TEST_F(ProgramTest, TheWindowRunsTheSameFramesAsHeadless) {
  // SDL's dummy video driver gives a window without a screen.
  auto windowed = Run(
      "--frames 30 --window 480x720 --screenshot '" + File("window.png").string() + "'" + DataDir(),
      "SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(windowed.status, 0) << windowed.err;
  EXPECT_EQ(windowed.err.find("headless"), std::string::npos) << windowed.err;
  auto headless = Run("--headless --frames 30 --screenshot '" + File("headless.png").string() +
                      "'" + DataDir());
  ASSERT_EQ(headless.status, 0);
  EXPECT_TRUE(ReadFile(File("window.png")) == ReadFile(File("headless.png")));
}

TEST_F(ProgramTest, TheSettingsStoreLivesInTheDataDir) {
  ASSERT_EQ(Run("--headless --frames 1" + DataDir()).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "data" / "settings.db"));
}

}  // namespace

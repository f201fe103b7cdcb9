// Runs the built brimvale program as a player or a script would.
#include "support/Program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDir.h"
#include "support/Xvfb.h"

namespace {

using Outcome = testing_support::Program::Result;
using testing_support::Program;

// Binary mode keeps the bytes as they are on disk, which the picture comparisons rely on. A file
// that cannot be opened comes back as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgramTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing program is reported
  // once per test and not as a string of failed runs.
  void SetUp() override { ASSERT_TRUE(Program::Built()) << "build the brimvale program first"; }

  // env: assignments and -u NAME for `env`, e.g. "-u DISPLAY".
  // prefix: put before the program, e.g. "timeout 60 ".
  Outcome Run(const std::string& args, const std::string& env = "",
              const std::string& prefix = "") {
    return Program::Run(dir_.path(), args, env, prefix);
  }
  // The leading space lets this be added straight after other arguments, and the single quotes
  // keep a path with spaces in one piece. Runs within one test that use it share the same data
  // folder.
  std::string DataDir() const { return " --data-dir '" + (dir_.path() / "data").string() + "'"; }
  std::filesystem::path File(const char* name) const { return dir_.path() / name; }

  testing_support::TempDir dir_;
};

// Width and height from a PNG's header chunk.
bool PngSize(const std::string& png, int* width, int* height) {
  // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then 4 each for width and height. The length is tested first, so the reads below stay
  // inside the string.
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      png.compare(12, 4, "IHDR") != 0)
    return false;
  // PNG numbers are big-endian. A width of 640 is stored as 00 00 02 80, which gives 2 * 256 +
  // 128. Without the casts, a byte such as 80 would turn negative where char is signed and its
  // sign bits would spoil the result.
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
  // Run adds --headless after each of these, so the bare --frames is followed by another option
  // and still has no number.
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
  // Comparing inside EXPECT_TRUE keeps a failure to the short message; EXPECT_EQ would print both
  // binary strings.
  EXPECT_TRUE(a == b) << "two runs gave different pictures";

  // A different moment of the intro is a different picture.
  ASSERT_EQ(Run("--headless --frames 20 --screenshot '" + File("c.png").string() + "'" + DataDir())
                .status,
            0);
  EXPECT_NE(ReadFile(File("c.png")), a);
}

// The three variables are unset for the child, so a display on the machine running the tests
// cannot change the outcome.
TEST_F(ProgramTest, WithoutADisplayItSaysSoAndRunsHeadless) {
  auto o = Run("--frames 5 --screenshot '" + File("nodisplay.png").string() + "'" + DataDir(),
               "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.err.find("brimvale: no display, running headless (neither DISPLAY nor "
                       "WAYLAND_DISPLAY is set)\n"),
            std::string::npos)
      << o.err;
  EXPECT_TRUE(std::filesystem::exists(File("nodisplay.png")));
}

// An X display that does not answer is no display either: SDL would fall
// back to a driver without a window, and the game would run unseen and
// never end. The game's line is all the terminal gets, with or without a
// runtime folder (without one, Wayland's library would add its own error).
TEST_F(ProgramTest, ADisplayThatDoesNotAnswerIsNoDisplayEither) {
  // A local X server for display :N listens on the socket file XN in this folder. The loop moves
  // on from 7300 until no such file exists, so nothing should answer on the number chosen.
  int n = 7300;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) ++n;
  const std::string display = ":" + std::to_string(n);
  const std::filesystem::path runtime = File("runtime");
  std::filesystem::create_directory(runtime);
  // The XDG rules want the runtime folder open to its owner alone, so the second pass offers one
  // that fits them.
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  for (const std::string& folder :
       {std::string("-u XDG_RUNTIME_DIR"), "XDG_RUNTIME_DIR='" + runtime.string() + "'"}) {
    SCOPED_TRACE(folder);
    // Removes the picture of the previous pass; otherwise the exists check at the end could be met
    // by the old file.
    std::filesystem::remove(File("unseen.png"));
    // No --frames is given, so the run has to end by itself. If it hangs, timeout stops it after
    // 60 seconds and returns 124, which fails the status check.
    auto o = Run("--screenshot '" + File("unseen.png").string() + "'" + DataDir(),
                 "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + folder + " DISPLAY=" + display,
                 "timeout 60 ");
    EXPECT_EQ(o.status, 0) << o.err;
    const std::string said =
        "brimvale: no display, running headless (the display '" + display + "' cannot be opened";
    // rfind with position 0 can match only at the very start, so this asks whether stderr begins
    // with the line. The text stops before the closing bracket, leaving the detail after it free.
    EXPECT_EQ(o.err.rfind(said, 0), 0u) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_TRUE(std::filesystem::exists(File("unseen.png")));
  }
}

// A real X server (Xvfb) when the machine has one: the window opens on it,
// and draws what headless draws.
TEST_F(ProgramTest, TheWindowOpensOnARealXServer) {
  // GTEST_SKIP returns from the test, so nothing below runs on a machine without Xvfb.
  if (!testing_support::Xvfb::Installed()) GTEST_SKIP() << "no Xvfb on this machine";
  testing_support::Xvfb xvfb("800x1000x24");
  ASSERT_FALSE(xvfb.display().empty()) << "Xvfb did not start";

  auto windowed = Run(
      "--frames 30 --window 480x720 --screenshot '" + File("x11.png").string() + "'" + DataDir(),
      "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + xvfb.display(), "timeout 60 ");
  xvfb.Stop();
  ASSERT_EQ(windowed.status, 0) << windowed.err;
  // Status 0 does not prove that a window opened, because falling back to headless also succeeds.
  // The fallback's message would contain this word.
  EXPECT_EQ(windowed.err.find("headless"), std::string::npos) << windowed.err;
  auto headless =
      Run("--headless --frames 30 --screenshot '" + File("plain.png").string() + "'" + DataDir());
  ASSERT_EQ(headless.status, 0) << headless.err;
  // One run had a 480x720 window and the other had none, yet the bytes must match: the window's
  // size must not reach the picture.
  EXPECT_TRUE(ReadFile(File("x11.png")) == ReadFile(File("plain.png")));
}

// A windowed run that took zero to mean no limit would go on until timeout ended it, and the
// status check would then fail.
TEST_F(ProgramTest, FramesZeroMeansTheSameInBothBackends) {
  auto windowed = Run("--frames 0 --screenshot '" + File("w0.png").string() + "'" + DataDir(),
                      "SDL_VIDEODRIVER=dummy", "timeout 60 ");
  auto headless =
      Run("--headless --frames 0 --screenshot '" + File("h0.png").string() + "'" + DataDir());
  ASSERT_EQ(windowed.status, 0) << windowed.err;
  ASSERT_EQ(headless.status, 0) << headless.err;
  EXPECT_TRUE(ReadFile(File("w0.png")) == ReadFile(File("h0.png")));
  // Nothing was stepped: not the first frame's picture.
  ASSERT_EQ(Run("--headless --frames 1 --screenshot '" + File("h1.png").string() + "'" + DataDir())
                .status,
            0);
  EXPECT_NE(ReadFile(File("h1.png")), ReadFile(File("h0.png")));
}

// Each refused command line: status 2, one line that says why, the usage.
TEST_F(ProgramTest, EveryRefusedCommandLineSaysWhyInOneLine) {
  // The numbers include the first value past each limit, 301 and 216001, and the largest signed
  // 64-bit value, which the message must quote back digit for digit.
  const struct {
    const char* args;
    const char* says;
  } cases[] = {
      {"--stage 301", "--stage wants a stage from 1 to 300, not '301'"},
      {"--stage 100000", "--stage wants a stage from 1 to 300, not '100000'"},
      {"--frames 216001", "--frames wants a whole number of frames from 0 to 216000, not '216001'"},
      {"--frames 9223372036854775807",
       "--frames wants a whole number of frames from 0 to 216000, not '9223372036854775807'"},
      {"--replay in.rec --record out.rec", "--record cannot apply with --replay"},
      {"--replay in.rec --stage 4",
       "--stage cannot apply with --replay: the replay names its own stage, seed and frames"},
      {"--autoplay", "--autoplay needs --stage N"},
      {"--autoplay --stage 3 --replay in.rec", "--autoplay and --replay cannot be used together"},
      {"--headless --window 480x720",
       "--window cannot apply with --headless, which runs without a window"},
      {"--no-such-flag", "unknown option '--no-such-flag'"},
  };
  for (const auto& c : cases) {
    auto o = Run(std::string(c.args) + DataDir());
    EXPECT_EQ(o.status, 2) << c.args;
    // The match is anchored at the start and runs through the blank line into the usage, so any
    // extra output before or between them fails.
    EXPECT_EQ(o.err.rfind("brimvale: " + std::string(c.says) + "\n\nUsage: brimvale", 0), 0u)
        << c.args << ": " << o.err.substr(0, 200);
    EXPECT_TRUE(o.out.empty()) << c.args;
  }
  // Checked once after the loop, since all the cases name the same data folder and any one of them
  // could have created it.
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "data")) << "a refused run touched the data";
}

// Each refused replay file: status 1, one line naming the file and what is
// wrong, at once, whatever its size or its frame count.
TEST_F(ProgramTest, EveryRefusedReplaySaysWhyInOneLine) {
  const std::string head = "brimvale-replay stage 3 seed 1 frames 100\n";
  std::string huge = "brimvale-replay stage 3 seed 1 frames 216000\n";
  for (int i = 0; i < 250000; ++i) huge += "50 m 100 200\n";
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"endless.rec", "brimvale-replay stage 3 seed 1 frames 9223372036854775807\n",
       "line 1: the frame count is from 0 to 216000, not '9223372036854775807'"},
      {"stage.rec", "brimvale-replay stage 301 seed 1 frames 10\n",
       "line 1: the stage is from 1 to 300, not '301'"},
      {"text.rec", "coins=100\n", "line 1: not a replay file (it starts with 'brimvale-replay')"},
      {"order.rec", head + "10 d 1 2\n9 u 1 2\n",
       "line 3: events out of frame order (frame 9 after 10)"},
      {"late.rec", head + "101 d 1 2\n",
       "line 2: the event's frame is from 0 to the replay's 100, not '101'"},
      {"huge.rec", huge, "line 200002: more than 200000 events"},
      {"empty.rec", "", "empty file"},
  };
  for (const auto& c : cases) {
    const auto file = File(c.name);
    // The unnamed stream closes at the end of this statement, so the whole file is written out
    // before the program opens it.
    std::ofstream(file, std::ios::binary) << c.text;
    auto o = Run("--replay '" + file.string() + "'");
    EXPECT_EQ(o.status, 1) << c.name;
    // Compares all of stderr, so a second line or a usage text after the message would fail too.
    EXPECT_EQ(o.err, "brimvale: cannot read the replay " + file.string() + ": " + c.says + "\n")
        << c.name;
    EXPECT_TRUE(o.out.empty()) << c.name;
  }
  auto missing = Run("--replay '" + File("missing.rec").string() + "'");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "brimvale: cannot read the replay " + File("missing.rec").string() +
                             ": No such file or directory\n");
}

// Whatever fails ends the program with a status that says so, and a line.
TEST_F(ProgramTest, EveryFailureEndsNonZero) {
  // The rows that need a data folder pass one, so that the unwritable path is what fails. The last
  // row leaves it out and unsets HOME and XDG_DATA_HOME, so there is nowhere to save.
  const struct {
    std::string args;
    std::string env;
    const char* says;
  } cases[] = {
      {"--headless --frames 1 --screenshot /nonexistent/a.png" + DataDir(), "", ""},
      {"--autoplay --stage 1 --frames 10 --screenshot /nonexistent/a.png", "",
       "brimvale: cannot write /nonexistent/a.png\n"},
      {"--autoplay --stage 1 --frames 10 --record /nonexistent/a.rec", "",
       "brimvale: cannot write /nonexistent/a.rec\n"},
      {"--headless --frames 1 --record /nonexistent/a.rec" + DataDir(), "",
       "brimvale: cannot create /nonexistent/a.rec\n"},
      {"--headless --frames 2", "-u HOME -u XDG_DATA_HOME",
       "brimvale: no data folder (HOME is not set): this session keeps its progress in memory "
       "and saves nothing; pass --data-dir DIR\n"},
  };
  for (const auto& c : cases) {
    auto o = Run(c.args, c.env);
    EXPECT_EQ(o.status, 1) << c.args << "\n" << o.err;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << c.args << "\n" << o.err;
  }
}

TEST_F(ProgramTest, ASessionWhoseProgressCannotBeKeptEndsNonZero) {
  // A plain file stands where a parent folder is needed, so creating the data folder fails
  // whatever rights the user has.
  std::ofstream(File("plain-file")) << "x";
  auto o = Run("--headless --frames 5 --data-dir '" + (File("plain-file") / "data").string() + "'");
  EXPECT_EQ(o.status, 1);
  std::size_t said = 0;
  // Each hit leaves at on the start of a match, and the step moves one past it so that the next
  // search finds a later one. The message must come once, not once per failed save.
  for (std::size_t at = 0; (at = o.err.find("saves nothing", at)) != std::string::npos; ++at)
    ++said;
  EXPECT_EQ(said, 1u) << o.err;
  EXPECT_NE(o.err.find("SettingsStore cannot create the data folder"), std::string::npos) << o.err;
}

TEST_F(ProgramTest, TheWindowRunsTheSameFramesAsHeadless) {
  // SDL's dummy video driver, asked for by name, gives a window without a screen.
  auto windowed = Run(
      "--frames 30 --window 480x720 --screenshot '" + File("window.png").string() + "'" + DataDir(),
      "SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(windowed.status, 0) << windowed.err;
  // As on the X server, this word would show that the run fell back and that the comparison below
  // was between two headless runs.
  EXPECT_EQ(windowed.err.find("headless"), std::string::npos) << windowed.err;
  auto headless = Run("--headless --frames 30 --screenshot '" + File("headless.png").string() +
                      "'" + DataDir());
  ASSERT_EQ(headless.status, 0);
  EXPECT_TRUE(ReadFile(File("window.png")) == ReadFile(File("headless.png")));
}

TEST_F(ProgramTest, TheSettingsStoreLivesInTheDataDir) {
  // One frame is enough for the store to appear, and the data folder itself is not there
  // beforehand.
  ASSERT_EQ(Run("--headless --frames 1" + DataDir()).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "data" / "settings.db"));
}

}  // namespace

// The program as a player runs it: a calm terminal, the log in the data
// folder, and a recorded session that replays from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Program.h"
#include "support/TempDir.h"

namespace {

using testing_support::Program;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so a caller that needs the file to exist has to check for that.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class QuietProgramTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so a missing program gives this one
  // message instead of a string of failed runs.
  void SetUp() override { ASSERT_TRUE(Program::Built()) << "build the brimvale program first"; }
  Program::Result Run(const std::string& args, const std::string& env = "") {
    return Program::Run(dir_.path(), args, env);
  }
  std::filesystem::path Path(const char* name) const { return dir_.path() / name; }
  std::string Q(const char* name) const { return Program::Quote(Path(name)); }

  // gtest constructs a new fixture for each test, so the folders named here are not shared between
  // tests.
  testing_support::TempDir dir_;
};

TEST_F(QuietProgramTest, TheTerminalStaysQuietAndTheLogFileKeepsEveryLine) {
  const std::string args = "--headless --frames 30 --data-dir " + Q("data");
  auto quiet = Run(args);
  ASSERT_EQ(quiet.status, 0) << quiet.err;
  EXPECT_EQ(quiet.err, "");
  const std::string log = ReadFile(Path("data") / "brimvale.log");
  EXPECT_NE(log.find("DataManager InitData...."), std::string::npos) << log.substr(0, 400);

  // The same data folder is used again on purpose: this run moves the first log aside, which is
  // why the first log had to be read into memory before it.
  auto verbose = Run(args + " --verbose");
  ASSERT_EQ(verbose.status, 0) << verbose.err;
  EXPECT_NE(verbose.err.find("DataManager InitData...."), std::string::npos);
  // The previous run's log is kept beside the new one.
  EXPECT_EQ(ReadFile(Path("data") / "brimvale.log.1"), log);
}

TEST_F(QuietProgramTest, WithoutASoundDeviceTheTerminalGetsOneLineAtMost) {
  // The second string is in the form the env command takes: -u unsets a variable for the run,
  // NAME=value sets one.
  auto o = Run("--frames 5 --data-dir " + Q("data"), "-u SDL_AUDIODRIVER SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err.find("ALSA lib"), std::string::npos) << o.err;
  std::size_t lines = 0;
  for (char c : o.err) lines += c == '\n';
  EXPECT_LE(lines, 1u) << o.err;
  if (lines == 1) {
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    EXPECT_EQ(o.err.rfind("Audio no sound device, playing silently", 0), 0u) << o.err;
  }
}

TEST_F(QuietProgramTest, ARecordedHeadlessSessionReplaysToTheSameStoreAndPicture) {
  // Recording and replay get separate data folders, so the store in b can come only from the
  // replay.
  auto recorded = Run("--headless --frames 200 --seed 5 --record " + Q("s.rec") +
                      " --screenshot " + Q("recorded.png") + " --data-dir " + Q("a"));
  ASSERT_EQ(recorded.status, 0) << recorded.err;
  auto replayed = Run("--replay " + Q("s.rec") + " --screenshot " + Q("replayed.png") +
                      " --data-dir " + Q("b"));
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(replayed.out, "replayed 200 frames\n");
  EXPECT_TRUE(ReadFile(Path("recorded.png")) == ReadFile(Path("replayed.png")));
  const std::string store = ReadFile(Path("a") / "settings.db");
  // Two unreadable files would compare equal as empty strings, so the recorded store must have
  // content first.
  ASSERT_FALSE(store.empty());
  EXPECT_TRUE(store == ReadFile(Path("b") / "settings.db"));
  // Without a folder the replay keeps nothing and still runs.
  EXPECT_EQ(Run("--replay " + Q("s.rec")).status, 0);
}

TEST_F(QuietProgramTest, ABadSessionFileIsRefusedInOneLine) {
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program opens it.
  std::ofstream(Path("bad.rec")) << "brimvale-session 1\nseed x\n";
  auto o = Run("--replay " + Q("bad.rec"));
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "brimvale: the replay " + Path("bad.rec").string() +
                       " cannot be used (line 2: wants one 'seed N')\n");
  auto shot = Run("--replay " + Q("other.rec") + " --screenshot " + Q("x.png"));
  EXPECT_NE(shot.status, 0);
}

}  // namespace

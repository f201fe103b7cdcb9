// The player's data folder as the real program meets it: damaged, out of
// reach, or shared by copies started together.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/SettingsStore.h"
#include "player/Base64.h"
#include "player/ByteRecord.h"
#include "support/OtherUser.h"
#include "support/Program.h"
#include "support/SqliteFile.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::OtherUser;
using testing_support::Program;
using testing_support::SqliteFile;

// Binary mode keeps the bytes as they are, so two readings can be compared exactly. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Counts matches that do not overlap, stepping over each one found: "aa" occurs once in "aaa". The
// part must not be empty, or the search would never move on.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

// The player record of someone at stage 12 with 54,321 coins.
std::string UserRecordText(int stage, int coins, std::size_t length = 25) {
  std::vector<std::uint8_t> bytes(25, 0);
  ByteRecord::TextToField(bytes, 0, 10, "HIGH SCORE");
  ByteRecord::PutInt32(bytes, 14, stage);
  ByteRecord::PutInt32(bytes, 18, coins);
  // The fields are written at full size and the cut comes last, so a length of 24 leaves the stage
  // at byte 14 and the coins at byte 18 intact and only the size is wrong.
  bytes.resize(length);
  return Base64::Encode(bytes);
}

// Gives each test a scratch folder and the path of a data folder inside it. The program runs as a
// process of its own, so the tests judge it by exit status, output and what is left on disk. SetUp
// does not create the data folder: a test fills it, or leaves that to the program.
class DataFolderProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a missing program is reported
    // once and plainly.
    ASSERT_TRUE(Program::Built()) << "build the brimvale program first";
    OtherUser::OpenUp(scratch_.path());
  }

  // A folder with a player's progress in it, written by the game's store.
  void WriteProgress() {
    auto store = platform::SettingsStore::Open(data_);
    // The values fit together as real progress does: the player stands at stage 12, the highest
    // stage recorded is 11, and the lock rows of stages 1 to 12 hold 0.
    store->SetString("UserRecord", UserRecordText(12, 54321));
    store->SetString("SettingRecord", "AQAB");
    store->SetString("AppVersionRecord", "1.0.0");
    store->SetInt("HighestStageRecord", 11);
    for (int s = 1; s <= 12; ++s) store->SetInt("StageLockRecord" + std::to_string(s), 0);
    store->SetInt("StarLockRecord3", 2);
    store->SetInt("StarScoreRecord3", 31000);
    store->SetInt("LifeCountRecord", 3);
    store->SetInt("LifeMaxCountRecord", 5);
    // A fatal assertion leaves only this helper; the calling test carries on and fails at its own
    // checks.
    ASSERT_TRUE(store->Save());
  }

  // key -> kind and value, as the file holds them.
  std::map<std::string, std::string> Rows() const {
    std::map<std::string, std::string> rows;
    // The quote function keeps types apart: text comes back in single quotes, an integer bare and
    // a missing value as NULL, so a number turned into text shows up as a change.
    std::istringstream lines(SqliteFile::Query(
        data_ / "settings.db", "SELECT key, quote(kind), quote(value) FROM settings"));
    for (std::string line; std::getline(lines, line);) {
      // Only the first bar splits the line: "HighestStageRecord|0|11" is stored as "0|11" under
      // its key. Keys must hold no bar and values no line break.
      const auto bar = line.find('|');
      rows[line.substr(0, bar)] = line.substr(bar + 1);
    }
    return rows;
  }

  std::string DataDir() const { return " --data-dir " + Program::Quote(data_); }
  Program::Result Run(const std::string& args, const std::string& prefix = "") {
    return Program::Run(scratch_.path(), args, "", prefix);
  }

  // Must be declared before data_, whose initializer reads its path; members are initialized in
  // the order of declaration.
  testing_support::TempDir scratch_;
  fs::path data_ = scratch_.path() / "data";
};

// What the player sees of each kind of damage, what is kept aside, and that
// nothing else changes. A row or record costs only itself; a file out of
// reach is left exactly as it was and the session says it saves nothing.
TEST_F(DataFolderProgramTest, DamagedStoresTable) {
  const fs::path file = data_ / "settings.db";
  struct Case {
    const char* name;
    // Applied to a healthy folder just before the program starts.
    std::function<void()> damage;
    bool asOtherUser;
    int status;
    std::string says;
    // Returns a description of what was found when it is wrong, so the failure message shows the
    // actual row.
    std::function<std::string()> kept;  // empty when what was kept aside is right
    const char* damagedKey;             // may change; everything else may not
  };
  auto keptRow = [&](const char* key, const char* kindAndValue) {
    // The inner lambda copies what it needs, because it runs in the loop below, after the
    // parameters of the outer one are gone.
    return [this, key, kindAndValue] {
      const std::string row = SqliteFile::Query(
          data_ / "settings.db",
          std::string("SELECT quote(kind), quote(value) FROM settings_bad WHERE key = '") + key +
              "'");
      return row == std::string(kindAndValue) + "\n" ? "" : "settings_bad holds '" + row + "'";
    };
  };
  // Takes the text as a string of its own, since one caller passes a computed record rather than a
  // literal.
  auto keptKey = [&](const char* key, std::string text) {
    return [this, key, text] {
      const std::string row =
          SqliteFile::Query(data_ / "settings.db",
                            std::string("SELECT value FROM settings WHERE key = '") + key + "'");
      return row == text + "\n" ? "" : std::string(key) + " holds '" + row + "'";
    };
  };
  auto set = [&](const std::string& sql) {
    // Fatal assertions need a function that returns void, which this lambda does.
    return [this, sql] { ASSERT_EQ(SqliteFile::Exec(data_ / "settings.db", sql), ""); };
  };
  // One byte short of the 25 a player record has, yet still valid Base64, so the decoded length is
  // what gives it away.
  const std::string shortRecord = UserRecordText(12, 54321, 24);
  // Lives outside the table because one case opens it and the loop closes it: the lock has to last
  // for the whole run of the program.
  sqlite3* otherProgram = nullptr;
  // Two ways of keeping things aside are covered. A row whose kind and value disagree goes to the
  // table settings_bad, while a record that is sound as a row but not in its content stays in
  // settings under its key with .bad added.
  const std::vector<Case> cases = {
      {"text under an integer kind",
       set("UPDATE settings SET value = 'eleven' WHERE key = 'HighestStageRecord'"), false, 0,
       "SettingsStore 1 row of settings.db could not be read: 'HighestStageRecord' (a text value "
       "under the integer kind); they were kept aside in the table settings_bad and every other "
       "row was kept",
       keptRow("HighestStageRecord", "0|'eleven'"), "HighestStageRecord"},
      {"NULL value", set("UPDATE settings SET value = NULL WHERE key = 'StageLockRecord5'"), false,
       0, "'StageLockRecord5' (NULL value)", keptRow("StageLockRecord5", "0|NULL"),
       "StageLockRecord5"},
      {"unknown kind", set("UPDATE settings SET kind = 9 WHERE key = 'StarScoreRecord3'"), false, 0,
       "'StarScoreRecord3' (unknown kind 9)", keptRow("StarScoreRecord3", "9|31000"),
       "StarScoreRecord3"},
      {"integer out of range",
       set("UPDATE settings SET value = 99999999999 WHERE key = 'StarLockRecord3'"), false, 0,
       "'StarLockRecord3' (integer out of range)", keptRow("StarLockRecord3", "0|99999999999"),
       "StarLockRecord3"},
      {"damaged player record",
       set("UPDATE settings SET value = '" + shortRecord + "' WHERE key = 'UserRecord'"), false, 0,
       "DataManager UserRecord could not be read: its text is kept as UserRecord.bad and "
       "UserRecord starts again from the defaults",
       keptKey("UserRecord.bad", shortRecord), "UserRecord"},
      {"damaged settings record",
       set("UPDATE settings SET value = 'AQ==' WHERE key = 'SettingRecord'"), false, 0,
       "DataManager SettingRecord could not be read: its text is kept as SettingRecord.bad",
       keptKey("SettingRecord.bad", "AQ=="), "SettingRecord"},
      {"file of another user", [&] { OtherUser::MakeUnreadable(file); }, true, 1,
       "SettingsStore settings.db cannot be read or written by this user", nullptr, nullptr},
      {"file the player can only read", [&] { OtherUser::MakeReadOnly(file); }, true, 1,
       "SettingsStore settings.db cannot be written by this user", nullptr, nullptr},
      {"folder the player cannot write", [&] { OtherUser::MakeReadOnly(data_); }, true, 1,
       "is not writable by this user", nullptr, nullptr},
      {"lock held by another program",
       [&] {
         ASSERT_EQ(sqlite3_open(file.c_str(), &otherProgram), SQLITE_OK);
         // An exclusive transaction takes the lock at once, without a write, and holds it until
         // the rollback after the run.
         ASSERT_EQ(sqlite3_exec(otherProgram, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                   SQLITE_OK);
       },
       false, 1,
       "SettingsStore settings.db is unavailable (integrity check: database is locked); another "
       "program holds it: close that program",
       nullptr, nullptr},
      {"dangling link",
       [&] {
         fs::rename(file, scratch_.path() / "moved.db");
         // The folder the link points into is never made, so the link leads nowhere; the check at
         // the end of the loop sees that the program did not create it.
         fs::create_symlink(scratch_.path() / "unmounted" / "settings.db", file);
       },
       false, 1,
       "SettingsStore settings.db is a link to '" +
           (scratch_.path() / "unmounted" / "settings.db").string() +
           "', which does not exist; restore it, or remove the link to start afresh",
       nullptr, nullptr},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears whatever the case before left behind, so each kind of damage meets the same healthy
    // store.
    fs::remove_all(data_);
    WriteProgress();
    // Handed over after the writing and before the damage, so that the damage decides what the
    // other user can reach.
    OtherUser::GiveTo(data_);
    OtherUser::GiveTo(data_ / "brimvale.lock");
    OtherUser::GiveTo(file);
    const auto before = Rows();
    // Read before the damage: closing any descriptor of the file would drop
    // the other program's lock.
    const std::string bytesBefore = ReadFile(file);
    c.damage();

    auto o =
        Run("--headless --frames 5" + DataDir(), c.asOtherUser ? OtherUser::CommandPrefix() : "");
    // Released before the file is read again below. The pointer is reset so that a later case does
    // not close the same connection twice.
    if (otherProgram != nullptr) {
      sqlite3_exec(otherProgram, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(otherProgram);
      otherProgram = nullptr;
    }

    EXPECT_EQ(o.status, c.status) << o.err;
    // Exactly one match: a warning that is repeated fails just as a missing one does.
    EXPECT_EQ(Count(o.err, c.says), 1u) << o.err;
    if (c.status != 0) {
      EXPECT_EQ(Count(o.err, "saves nothing"), 1u) << o.err;
    }
    if (c.kept) {
      EXPECT_EQ(c.kept(), "");
    }
    if (c.damagedKey != nullptr) {
      auto after = Rows();
      for (const auto& [key, value] : before) {
        if (key == c.damagedKey) continue;
        // A row that has vanished reads as an empty string here, which no stored "kind|value"
        // equals, so lost rows fail too. Added rows are not looked at, since a kept record adds
        // one.
        EXPECT_EQ(after[key], value) << key;
      }
    } else if (fs::is_symlink(fs::symlink_status(file))) {
      // There are no bytes behind the link to compare, so the link itself must be unchanged.
      EXPECT_EQ(fs::read_symlink(file), scratch_.path() / "unmounted" / "settings.db");
    } else {
      // Out of reach: not a byte of it changes, nothing is moved aside.
      EXPECT_TRUE(ReadFile(file) == bytesBefore) << "the file changed";
    }
    // This looks at file names only: UserRecord.bad is a key inside the store, and none of these
    // cases may move the file itself aside.
    for (const auto& entry : fs::directory_iterator(data_))
      EXPECT_EQ(entry.path().filename().string().find(".bad"), std::string::npos) << entry.path();
    EXPECT_FALSE(fs::exists(scratch_.path() / "unmounted"));
  }
}

TEST_F(DataFolderProgramTest, AFileThatIsNoDatabaseIsMovedAsideAndTheGameStartsAfresh) {
  fs::create_directories(data_);
  std::ofstream(data_ / "settings.db") << "coins=54321\n";
  auto o = Run("--headless --frames 5" + DataDir());
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(Count(o.err,
                  "SettingsStore settings.db cannot be read as a database (integrity "
                  "check: file is not a database); moved to settings.db.bad-1, starting "
                  "empty"),
            1u)
      << o.err;
  EXPECT_EQ(ReadFile(data_ / "settings.db.bad-1"), "coins=54321\n");
  // A fresh player starts at stage 1 with 2000 coins; the 2 before the bar is the kind that text
  // rows carry.
  EXPECT_EQ(Rows()["UserRecord"], "2|'" + UserRecordText(1, 2000) + "'");
}

TEST_F(DataFolderProgramTest, ASecondCopyOnTheSameFolderIsTurnedAway) {
  // The window paces itself to the clock: two seconds of frames.
  Program::Background first(scratch_.path(), "--frames 120" + DataDir(), "SDL_VIDEODRIVER=dummy");
  // Without this wait the second copy could take the folder first and the roles would be swapped.
  ASSERT_TRUE(first.WaitUntilItHolds(data_));
  const std::string line = "brimvale: Brimvale is already running with this data folder (" +
                           data_.string() + ", process " + std::to_string(first.pid()) + ")\n";
  // One command for each way of running: headless, the bot and the window.
  for (const char* args : {"--headless --frames 5", "--autoplay --stage 2", "--frames 5"}) {
    auto o = Program::Run(scratch_.path(), args + DataDir(), "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(o.status, 1) << args;
    // The whole error output is compared, so the line must name the first copy's process and
    // nothing else may be printed.
    EXPECT_EQ(o.err, line) << args;
    EXPECT_TRUE(o.out.empty()) << args;
  }
  auto o = first.Wait();
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err.find("already running"), std::string::npos) << o.err;
  // Once it is gone, the folder is free again.
  EXPECT_EQ(Run("--headless --frames 5" + DataDir()).status, 0);
}

// Twenty copies started at once on one empty folder: one runs with it, the
// others say why they stopped, and the store is whole.
TEST_F(DataFolderProgramTest, TwentyCopiesAtOnceOnOneEmptyFolder) {
  // 180 frames are about three seconds, which keeps the winner running while the slowest copies
  // start. Had it finished early, a late copy would find the folder free and two would have run.
  const auto copies = Program::RunTogether(scratch_.path(), 20, "--frames 180" + DataDir(),
                                           "SDL_VIDEODRIVER=dummy");
  ASSERT_EQ(copies.size(), 20u);
  int ran = 0, turnedAway = 0;
  for (const auto& o : copies) {
    if (o.status == 0) {
      ++ran;
      EXPECT_EQ(o.err.find("already running"), std::string::npos) << o.err;
      // The winner has nothing to report about the store, so the copies turned away left it
      // undisturbed.
      EXPECT_EQ(o.err.find("SettingsStore"), std::string::npos) << o.err;
    } else {
      EXPECT_EQ(o.status, 1) << o.err;
      // Searching backwards from position 0 tests only the start of the text. The process number
      // after it is left open, as the winner is not known beforehand.
      EXPECT_EQ(o.err.rfind("brimvale: Brimvale is already running with this data folder (", 0), 0u)
          << o.err;
      EXPECT_EQ(Count(o.err, "\n"), 1u) << o.err;
      ++turnedAway;
    }
  }
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(turnedAway, 19);
  EXPECT_EQ(SqliteFile::Query(data_ / "settings.db", "PRAGMA integrity_check"), "ok\n");
  auto rows = Rows();
  EXPECT_EQ(rows["UserRecord"], "2|'" + UserRecordText(1, 2000) + "'");
  EXPECT_EQ(rows["SettingRecord"], "2|'AQEB'");
  for (const auto& entry : fs::directory_iterator(data_)) {
    const std::string name = entry.path().filename().string();
    // The one copy that ran also keeps its analytics log; nothing was moved aside.
    EXPECT_TRUE(name == "settings.db" || name == "brimvale.lock" || name == "analytics.log")
        << name;
  }
}

// Reads the integer after the bar: "0|11" gives 11. A missing key gives -1, which stays distinct
// from a stored 0. Only integer rows will do, because the quote that opens a text value makes the
// conversion throw.
int Field(const std::map<std::string, std::string>& rows, const std::string& key) {
  auto it = rows.find(key);
  if (it == rows.end()) return -1;
  return std::stoi(it->second.substr(it->second.find('|') + 1));
}

// --data-dir holds for the bot too: a won stage is recorded there as the
// game screen records one, coins of the clearing run included. Without a
// folder nothing is kept anywhere.
TEST_F(DataFolderProgramTest, AutoplayRecordsAWonStageInItsDataFolder) {
  const fs::path home = scratch_.path() / "home";
  fs::create_directories(home);
  // Both variables point at an empty folder, so anything saved to a default place under them would
  // show up there.
  const std::string noHome = "HOME=" + home.string() + " XDG_DATA_HOME=" + home.string();
  // A seed on which the bot wins stage 1.
  auto plain = Program::Run(scratch_.path(), "--autoplay --stage 1 --seed 3", noHome);
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(fs::is_empty(home)) << "autoplay without a folder kept something";
  // The rest of the test rests on a win, so a seed that no longer wins stops it here.
  ASSERT_NE(plain.out.find(": won score "), std::string::npos) << plain.out;

  auto kept = Run("--autoplay --stage 1 --seed 3 --record " +
                  Program::Quote(scratch_.path() / "play.rec") + DataDir());
  ASSERT_EQ(kept.status, 0) << kept.err;
  EXPECT_EQ(kept.out, plain.out) << "the folder changed the play";

  auto rows = Rows();
  EXPECT_EQ(Field(rows, "HighestStageRecord"), 1);
  // The row must really exist to pass, since an absent one would read as -1.
  EXPECT_EQ(Field(rows, "StageLockRecord2"), 0);
  EXPECT_GE(Field(rows, "StarLockRecord1"), 1);
  // The searched text is 7 characters long, so adding 7 lands on the first digit, and the
  // conversion stops after the last one.
  const std::string score = plain.out.substr(plain.out.find(" score ") + 7);
  // The clearing run after the win may still score.
  EXPECT_GE(Field(rows, "StarScoreRecord1"), std::stoi(score));
  // The row has the form 2|'text'. Skipping 3 characters and taking 4 fewer than the whole length
  // drops the prefix and the closing quote.
  const auto user = Base64::Decode(rows["UserRecord"].substr(3, rows["UserRecord"].size() - 4));
  ASSERT_TRUE(user && user->size() == 25u) << rows["UserRecord"];
  // The offsets 14 and 18 are those that UserRecordText writes, stage first and coins second.
  EXPECT_EQ(ByteRecord::GetInt32(*user, 14), 2) << "the player moves on to stage 2";
  EXPECT_GT(ByteRecord::GetInt32(*user, 18), 2000) << "the clearing run paid no coins";

  // The replay of that play records the same in a folder of its own.
  const fs::path other = scratch_.path() / "replayed";
  // No stage or seed is passed, as both are refused together with a replay.
  auto replayed = Run("--replay " + Program::Quote(scratch_.path() / "play.rec") + " --data-dir " +
                      Program::Quote(other));
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  // Queried directly, because Rows reads only the fixture's own data folder.
  EXPECT_EQ(SqliteFile::Query(other / "settings.db",
                              "SELECT value FROM settings WHERE key = 'HighestStageRecord'"),
            "1\n");
}

}  // namespace

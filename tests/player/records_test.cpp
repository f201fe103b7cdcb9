/*
 * Runs the record and settings managers against the fixture's settings store, checking both the
 * values they return and the exact text they leave behind. A typical test sets a board size,
 * changes a manager, calls Restart() and reads again, so the second read comes from the store and
 * not from memory. The cube record has a fixed 654 bytes: 160 cells of four bytes, lowest byte
 * first, then 14 more. The board size decides which cells a save fills, so UseBoard() runs before
 * any SaveGame() whose cells are checked. The closing tests damage records and look for defaults
 * plus a backup.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/GameEngine.h"
#include "player/Base64.h"
#include "player/RecordManager.h"
#include "player/SettingManager.h"
#include "player/UserManager.h"
#include "support/RecordsFixture.h"

namespace {

// Exact text UserManager has to write for a new player. The user manager tests hold the same text
// as kDefaultRecord, so a change to the default user or to the byte layout has to be made in both
// places.
constexpr char kDefaultUser[] = "SElHSCBTQ09SRQAAAAABAAAA0AcAAAAAAA==";
// 8 x 9 board: 72 cells of -2, the rest 0, score factor 1.
const std::string kDefaultCubes =
    "/v////7////+/////v////7////+/////v////7////+/////v////7////+/////v////7////+/////v////7///"
    "/+/////v////7////+/////v////7////+/////v////7////+/////v////7////+/////v////7////+/////v//"
    "//7////+/////v////7////+/////v////7////+/////v////7////+/////v////7////+/////v////7////+//"
    "///v////7////+/////v////7////+/////v////7////+/////v////7////+/////v////7////+/////v////7/"
    "///+/////v////7////+////AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAABAAAAAAAAAAAAAAAA";

// Gives an empty vector when the text does not decode, so a broken record shows up as a wrong
// size. Tests that index the result check its size with ASSERT_EQ first, which ends the test
// before a read out of range.
std::vector<std::uint8_t> Decoded(const std::string& text) {
  auto bytes = Base64::Decode(text);
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

class RecordsTest : public RecordsFixture {
 protected:
  void SetUp() override {
    RecordsFixture::SetUp();
    UseBoard(8, 9);
  }
  // The size is written after Start(), so it replaces whatever Start() leaves in these fields.
  // Tests call this again after Restart() and before the first use of RecordManager, unless they
  // want the record loaded with no board.
  void UseBoard(int columns, int rows) {
    engine_.Start();
    engine_.colum = columns;
    engine_.row = rows;
  }
  GameEngine engine_;
};

// Builds a grid indexed as [row][column], while UseBoard() takes columns first: UseBoard(8, 10)
// goes with Grid(10, 8, ...). Swapping the two gives a grid whose shape no longer matches the
// board. Zero rows give an empty grid, which the "no board yet" case relies on.
std::vector<std::vector<int>> Grid(int rows, int columns, std::function<int(int, int)> value) {
  std::vector<std::vector<int>> grid(rows, std::vector<int>(columns));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) grid[r][c] = value(r, c);
  }
  return grid;
}

// With an empty store the first GetInstance() fails to parse, falls back to defaults and writes
// them at once, so the stored text can be checked without any save call.
TEST_F(RecordsTest, DefaultCubeRecordHasEmptyCellsOverTheBoard) {
  auto* record = RecordManager::GetInstance();
  EXPECT_FALSE(record->HasRecord());
  EXPECT_EQ(record->ScoreFactor(), 1);
  EXPECT_TRUE(Logged("RecordManager  _scoreFactor=1"));
  EXPECT_TRUE(Logged("Record cube data parse failed."));
  auto bytes = Decoded(Store().GetString("CubeDataRecord"));
  ASSERT_EQ(bytes.size(), 654u);
  // Cell i fills bytes 4 * i to 4 * i + 3, and -2 as a little-endian two's complement int is FE FF
  // FF FF. The 8 x 9 board covers cells 0 to 71, so its last byte is 287 and the zero cells run
  // from 288 up to 639.
  for (int i = 0; i < 72; ++i) {
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 4 * i, bytes.begin() + 4 * i + 4),
              (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}))
        << "cell " << i;
  }
  for (int i = 288; i < 640; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
  // In memory all 160 cells are -2, although just the first 72 were stored that way. Code that
  // compares Cube() with the stored bytes has to allow for this difference past the board.
  for (int i = 0; i < 160; ++i) EXPECT_EQ(record->Cube(i), -2);
}

TEST_F(RecordsTest, SavedGameHasGoldenBytesAndReadsBackAfterRestart) {
  UseBoard(8, 10);
  // Every cell gets a value that tells its row and column. Row 9 is lowered by 500, so its last
  // cell holds 900 + 7 - 500 = 407; that cell has index 9 * 8 + 7 = 79, which is the pair the log
  // line at the end of the test names.
  auto grid = Grid(10, 8, [](int r, int c) { return r * 100 + c - (r == 9 ? 500 : 0); });
  // The arguments are the score factor, the total jewels, the score, the cells and the all-new
  // flag, as the getters below confirm after the restart. The first three are all ints, so swapped
  // values would still compile; different numbers make a swap visible.
  RecordManager::GetInstance()->SaveGame(3, 300, 4567, grid, false);
  const std::string golden =
      "AAAAAAEAAAACAAAAAwAAAAQAAAAFAAAABgAAAAcAAABkAAAAZQAAAGYAAABnAAAAaAAAAGkAAABqAAAAawAAAMgAAA"
      "DJAAAAygAAAMsAAADMAAAAzQAAAM4AAADPAAAALAEAAC0BAAAuAQAALwEAADABAAAxAQAAMgEAADMBAACQAQAAkQEA"
      "AJIBAACTAQAAlAEAAJUBAACWAQAAlwEAAPQBAAD1AQAA9gEAAPcBAAD4AQAA+QEAAPoBAAD7AQAAWAIAAFkCAABaAg"
      "AAWwIAAFwCAABdAgAAXgIAAF8CAAC8AgAAvQIAAL4CAAC/AgAAwAIAAMECAADCAgAAwwIAACADAAAhAwAAIgMAACMD"
      "AAAkAwAAJQMAACYDAAAnAwAAkAEAAJEBAACSAQAAkwEAAJQBAACVAQAAlgEAAJcBAAAAAAAAAAAAAAAAAAAAAAAAAA"
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAEDAAAA1xEAAAAsAQAA";
  // Comparing the whole text pins the layout: a moved field, another byte order or another cell
  // order would make records that players already have unreadable, even if saving and loading
  // still agreed with each other.
  EXPECT_EQ(Store().GetString("CubeDataRecord"), golden);

  Restart();
  UseBoard(8, 10);
  auto* record = RecordManager::GetInstance();
  EXPECT_TRUE(record->HasRecord());
  EXPECT_EQ(record->ScoreFactor(), 3);
  EXPECT_EQ(record->Score(), 4567);
  EXPECT_FALSE(record->CubesAllNew());
  EXPECT_EQ(record->TotalJewels(), 300);
  // The grid holds 0 only at row 0, column 0, so any other cell that the read leaves alone shows
  // up as a difference.
  auto back = Grid(10, 8, [](int, int) { return 0; });
  record->ReadCubeDataFromRecord(back);
  EXPECT_EQ(back, grid);
  EXPECT_TRUE(Logged("RecordManager [79]=407"));
}

// Removing a saved game clears only what HasRecord() reports. The score is the 1200 from the later
// SaveScore(), not the 900 from SaveGame(), and the cells and the all-new flag can still be read
// after a restart.
TEST_F(RecordsTest, RemovingTheSavedGameKeepsCellsAndScore) {
  UseBoard(8, 10);
  auto grid = Grid(10, 8, [](int r, int c) { return r + c; });
  RecordManager::GetInstance()->SaveGame(2, 5, 900, grid, true);
  RecordManager::GetInstance()->SaveScore(1200);
  RecordManager::GetInstance()->RemoveSavedGame();
  EXPECT_TRUE(Logged("RecordManager RemoveSavedGame() enter"));
  Restart();
  UseBoard(8, 10);
  auto* record = RecordManager::GetInstance();
  EXPECT_FALSE(record->HasRecord());
  EXPECT_EQ(record->Score(), 1200);
  EXPECT_TRUE(record->CubesAllNew());
  // The cells hold r + c, from 0 to 16, so a leftover -9 can only be a cell that was never
  // written.
  auto back = Grid(10, 8, [](int, int) { return -9; });
  record->ReadCubeDataFromRecord(back);
  EXPECT_EQ(back, grid);
}

TEST_F(RecordsTest, RecordReadBeforeTheBoardKeepsItsCells) {
  UseBoard(8, 10);
  auto grid = Grid(10, 8, [](int r, int c) { return 3 + r * 8 + c; });
  RecordManager::GetInstance()->SaveGame(1, 2, 300, grid, false);
  Restart();
  RecordManager::GetInstance();  // no board engine yet
  UseBoard(8, 10);
  // Saving the score writes the whole record again, cells included. The cells were loaded while no
  // board size was known, so they must have been kept in full to survive this write. They run from
  // 3 to 82, which keeps them apart from the 0 that fills the grid below.
  RecordManager::GetInstance()->SaveScore(400);
  auto back = Grid(10, 8, [](int, int) { return 0; });
  RecordManager::GetInstance()->ReadCubeDataFromRecord(back);
  EXPECT_EQ(back, grid);
  EXPECT_EQ(RecordManager::GetInstance()->Score(), 400);
}

// Saves boards that fill, exceed or lack the 160-cell area. A 9 x 20 board has 180 cells: the
// first 160 in row order are stored and the last 20 are dropped.
TEST_F(RecordsTest, BoardsOfOtherSizesStayInsideTheCellArea) {
  struct Case {
    const char* what;
    int columns;
    int rows;
    int cellsStored;
  };
  const Case cases[] = {
      {"full 8 x 20 board", 8, 20, 160},
      {"board larger than the record", 9, 20, 160},
      {"no board yet", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing the store and dropping the manager make each case start without a record; otherwise
    // the cells of the board before would still be there in the "no board yet" case, which expects
    // zeros.
    Store().DeleteAll();
    RecordManager::ResetInstance();
    UseBoard(c.columns, c.rows);
    auto grid = Grid(c.rows, c.columns, [](int r, int col) { return 1000 + r * 10 + col; });
    RecordManager::GetInstance()->SaveGame(1, 0, 10, grid, false);
    auto bytes = Decoded(Store().GetString("CubeDataRecord"));
    ASSERT_EQ(bytes.size(), 654u);
    // Byte 640 is 160 * 4, the first one past the cells. If the 9 x 20 board ran over, cell 160
    // (row 17, column 7) would put 1177 there, whose low byte is 153 and not 1.
    EXPECT_EQ(bytes[640], 1);  // the counters sit after the cells, untouched by them
    for (int i = 0; i < 160; ++i) {
      // Two bytes are enough to rebuild the number, since the largest value in these grids is 1000
      // + 19 * 10 + 8 = 1198.
      const int stored = bytes[4 * i] | (bytes[4 * i + 1] << 8);
      // The index turns into row and column by the board's own width: cell 159 of the 9-column
      // board is row 17, column 6, so 1176. With no board cellsStored is 0, so the condition is
      // false for each i and the division by zero columns is never evaluated.
      const int expected = i < c.cellsStored ? 1000 + (i / c.columns) * 10 + i % c.columns : 0;
      ASSERT_EQ(stored, expected) << "cell " << i;
    }
    auto back = Grid(c.rows, c.columns, [](int, int) { return -1; });
    RecordManager::GetInstance()->ReadCubeDataFromRecord(back);
    for (int i = 0; i < c.rows * c.columns; ++i) {
      const int r = i / c.columns, col = i % c.columns;
      // Cells from index 160 on were not stored, so the read has to leave the -1 there instead of
      // filling in something else.
      EXPECT_EQ(back[r][col], i < 160 ? grid[r][col] : -1);
    }
  }
}

// A record written from a full board, then flushed again while the board is
// smaller or not built: the cells past that board are the stored ones, not
// zeros, and a full board reads them all back.
TEST_F(RecordsTest, FlushFromASmallerOrMissingBoardKeepsTheStoredCells) {
  struct Case {
    const char* what;
    int columns;
    int rows;
    // Run right after a restart, so its GetInstance() loads the record while the case's board is
    // in place and then writes it back.
    std::function<void()> flush;
  };
  const Case cases[] = {
      {"smaller board, score saved", 8, 10, [] { RecordManager::GetInstance()->SaveScore(77); }},
      {"no board, saved game removed", 0, 0,
       [] { RecordManager::GetInstance()->RemoveSavedGame(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    Restart();
    UseBoard(8, 20);
    // The cells hold 500 to 659, never 0. On the 8 x 10 board the flush sees just cells 0 to 79,
    // so a flush that wrote zeros for the rest would lose rows 10 to 19, and the final comparison
    // would show it.
    auto grid = Grid(20, 8, [](int r, int col) { return 500 + r * 8 + col; });
    RecordManager::GetInstance()->SaveGame(1, 0, 10, grid, false);

    Restart();
    UseBoard(c.columns, c.rows);
    c.flush();

    Restart();
    UseBoard(8, 20);
    auto back = Grid(20, 8, [](int, int) { return 0; });
    RecordManager::GetInstance()->ReadCubeDataFromRecord(back);
    EXPECT_EQ(back, grid);
  }
}

// The grid is 3 x 4 while the board is 8 x 9. Cells are numbered by the board's width, so index 5
// is still row 0, where the grid has no column 5, and the cell keeps its default. Reading back has
// to stop at the grid's edges in the same way.
TEST_F(RecordsTest, SmallerGridThanTheBoardIsNotOverrun) {
  auto small = Grid(3, 4, [](int, int) { return 7; });
  RecordManager::GetInstance()->SaveGame(1, 0, 0, small, false);
  EXPECT_EQ(RecordManager::GetInstance()->Cube(0), 7);
  EXPECT_EQ(RecordManager::GetInstance()->Cube(5), -2);  // row 0, column 5 is not in the grid
  RecordManager::GetInstance()->ReadCubeDataFromRecord(small);
  EXPECT_EQ(small[0][0], 7);
}

TEST_F(RecordsTest, SettingsDefaultAndMusicOffSurviveRestart) {
  auto* settings = SettingManager::GetInstance();
  EXPECT_TRUE(settings->IsMagicEffectEnable());
  EXPECT_TRUE(settings->IsBGMEnable());
  EXPECT_TRUE(settings->IsSEEnable());
  EXPECT_EQ(Store().GetString("SettingRecord"), "AQEB");
  EXPECT_TRUE(Logged("Setting data parse record failed."));

  // Emptying the log makes the next lines prove that SetBGMEnable() itself wrote one. The
  // emptiness check has to be an ASSERT, because back() on an empty container is undefined.
  log_.clear();
  settings->SetBGMEnable(false);
  EXPECT_EQ(Store().GetString("SettingRecord"), "AQAB");
  ASSERT_FALSE(log_.empty());
  EXPECT_EQ(log_.back(), "Setting data Flush:True,False,True");

  Restart();
  settings = SettingManager::GetInstance();
  EXPECT_TRUE(Logged("Setting data parse record succeed."));
  EXPECT_TRUE(Logged("Setting data ParseRecord:True,False,True"));
  EXPECT_FALSE(settings->IsBGMEnable());
  settings->SetSEEnable(false);
  settings->SetMagicEffectEnable(false);
  // Music was already off in the record read after the restart, so switching off the other two
  // leaves all three bytes at 0.
  EXPECT_EQ(Decoded(Store().GetString("SettingRecord")), (std::vector<std::uint8_t>{0, 0, 0}));
}

TEST_F(RecordsTest, WithoutAStoreEverythingRunsOnDefaults) {
  platform::SettingsStore::SetCurrent(nullptr);
  auto* user = UserManager::GetInstance();
  user->AddCorns(10);
  user->SetAdDisabled(true);
  // Values kept in the manager still change in memory: 2000 + 10 = 2010. The ad flag is read from
  // the store each time, so without one SetAdDisabled(true) has no effect and the getter stays
  // false.
  EXPECT_EQ(user->Corns(), 2010);
  EXPECT_FALSE(user->AdDisabled());
  SettingManager::GetInstance()->SetBGMEnable(false);
  EXPECT_FALSE(SettingManager::GetInstance()->IsBGMEnable());
  RecordManager::GetInstance()->SaveScore(5);
  EXPECT_EQ(RecordManager::GetInstance()->Score(), 5);
}

// Every byte record: damage of any kind gives the defaults, writes them back,
// and leaves every other key as it was.
TEST_F(RecordsTest, DamagedRecordsGiveDefaultsAndTouchNothingElse) {
  struct Record {
    const char* key;
    std::size_t length;
    // Calling GetInstance() is what parses the record, so load() has to run after the damage is in
    // the store. holdsDefaults() then asks the same instance for values that show the fallback.
    std::function<void()> load;
    std::string defaultText;
    std::function<bool()> holdsDefaults;
  };
  const Record records[] = {
      {"UserRecord", 25, [] { UserManager::GetInstance(); }, kDefaultUser,
       [] {
         auto* u = UserManager::GetInstance();
         return u->Corns() == 2000 && u->Stage() == 1 && u->GetUserName() == "HIGH SCORE";
       }},
      {"CubeDataRecord", 654, [] { RecordManager::GetInstance(); }, kDefaultCubes,
       [] {
         auto* r = RecordManager::GetInstance();
         return !r->HasRecord() && r->Cube(0) == -2 && r->Score() == 0;
       }},
      {"SettingRecord", 3, [] { SettingManager::GetInstance(); }, "AQEB",
       [] {
         auto* s = SettingManager::GetInstance();
         return s->IsBGMEnable() && s->IsSEEnable() && s->IsMagicEffectEnable();
       }},
  };
  for (const auto& rec : records) {
    // A text of the right length, from which most damages are made. The ones a byte short or long
    // are valid Base64, so only the length check can refuse them; the others fail in the decoder.
    // Cutting two characters leaves 34, 870 or 2 of them, none a multiple of four.
    const std::string full = Base64::Encode(std::vector<std::uint8_t>(rec.length, 0));
    struct Damage {
      const char* what;
      bool present;
      std::string text;
    };
    const Damage damages[] = {
        {"missing", false, ""},
        {"empty", true, ""},
        {"one byte short", true, Base64::Encode(std::vector<std::uint8_t>(rec.length - 1, 0))},
        {"one byte long", true, Base64::Encode(std::vector<std::uint8_t>(rec.length + 1, 0))},
        {"not Base64", true, "this is not base64!"},
        {"bad character", true, std::string(full).replace(1, 1, "*")},
        {"truncated text", true, full.substr(0, full.size() - 2)},
        {"padding inside", true, "QQ==" + full},
    };
    for (const auto& d : damages) {
      SCOPED_TRACE(std::string(rec.key) + ": " + d.what);
      // The managers are dropped before the store is filled, so load() below builds a new one from
      // this round's text. The board stays 8 x 9, since kDefaultCubes is right for that size
      // alone.
      ResetSingletons();
      UseBoard(8, 9);
      Store().DeleteAll();
      // The other records and flags, each holding a value of its own.
      Store().SetString("UserRecord", "QWwAAAAAAAAAADkwAAAHAAAAP0IPAAEAAQ==");
      Store().SetString("CubeDataRecord", kDefaultCubes);
      Store().SetString("SettingRecord", "AAAA");
      Store().SetInt("LifeCountRecord", 3);
      Store().SetString("LastLifeTimeRecord", "2026-01-01 00:00:00Z");
      Store().SetString("OtherKey", "keep me");
      Store().DeleteKey(rec.key);
      if (d.present) Store().SetString(rec.key, d.text);
      auto before = Snapshot();

      rec.load();
      EXPECT_TRUE(rec.holdsDefaults());
      EXPECT_EQ(Store().GetString(rec.key), rec.defaultText);
      auto after = Snapshot();
      // The key under test is taken out of both snapshots, because its text is meant to change to
      // the defaults.
      before.erase(rec.key);
      after.erase(rec.key);
      EXPECT_EQ(before, after);
      // What was there is kept, once; a missing or empty record held nothing.
      const std::string backup = std::string(rec.key) + ".bad";
      if (d.present && !d.text.empty()) {
        EXPECT_EQ(Store().GetString(backup, "<none>"), d.text);
      } else {
        EXPECT_FALSE(Store().HasKey(backup));
      }
      // A second backup would mean that the same damage was handled twice, for example by the
      // later GetInstance() calls in holdsDefaults().
      EXPECT_FALSE(Store().HasKey(backup + "-2"));
    }
  }
}

// The player's coins must not vanish without a trace: a damaged record is
// kept under a backup key, durably, before the defaults are written, and the
// terminal is told once.
TEST_F(RecordsTest, DamagedUserRecordIsKeptBeforeTheDefaults) {
  // 54,321 coins at stage 12, one byte short.
  std::vector<std::uint8_t> bytes = Decoded("SElHSCBTQ09SRQAAAAAMAAAAMdQAAAAAAA==");
  ASSERT_EQ(bytes.size(), 25u);
  bytes.pop_back();
  const std::string damaged = Base64::Encode(bytes);
  Store().SetString("UserRecord", damaged);
  // Saved before the first load, so the damaged text is already in place as an earlier run would
  // have left it.
  ASSERT_TRUE(Store().Save());

  EXPECT_EQ(UserManager::GetInstance()->Corns(), 2000);
  std::size_t lines = 0;
  // Counts lines that begin with this text, since a plain search would not tell one warning from
  // two.
  for (const auto& line : log_)
    if (line.find("DataManager UserRecord could not be read: its text is kept as UserRecord.bad") ==
        0)
      ++lines;
  EXPECT_EQ(lines, 1u);

  Restart();
  log_.clear();
  EXPECT_EQ(Store().GetString("UserRecord.bad"), damaged);
  EXPECT_EQ(UserManager::GetInstance()->Corns(), 2000);
  // The first load replaced the damaged record with valid defaults, so the second one parses
  // without a failure. The log was emptied after the restart to keep the earlier failure line out
  // of this check.
  EXPECT_FALSE(Logged("User data parse record failed."));

  // Damaged again later: the first backup stays, the new one goes beside it.
  Store().SetString("UserRecord", "garbage");
  ASSERT_TRUE(Store().Save());
  Restart();
  UserManager::GetInstance();
  EXPECT_EQ(Store().GetString("UserRecord.bad"), damaged);
  EXPECT_EQ(Store().GetString("UserRecord.bad-2"), "garbage");
}

// The key holds an integer where a string is expected. The number is kept in its decimal form, so
// a value of the wrong type is not lost when the defaults overwrite it.
TEST_F(RecordsTest, RecordOfAnotherKindIsKeptAsText) {
  Store().SetInt("SettingRecord", 5);
  EXPECT_TRUE(SettingManager::GetInstance()->IsBGMEnable());
  EXPECT_EQ(Store().GetString("SettingRecord.bad"), "5");
  EXPECT_EQ(Store().GetString("SettingRecord"), "AQEB");
}

}  // namespace

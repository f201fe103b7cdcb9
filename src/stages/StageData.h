#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The 300 built-in stage definitions and the queries on the current one.
// The table is a text file (assets/stages.txt) read whole on first use.
class StageData {
 public:
  static constexpr int STAGE_COUNT = 300;
  static constexpr int COLUMNS = 8;

  // The stage manager's working grid: rows by columns of cell codes.
  static constexpr int GRID_ROWS = 80;
  static constexpr int GRID_COLUMS = 10;
  using Grid = std::array<std::array<int, GRID_COLUMS>, GRID_ROWS>;

  static constexpr int BACKGROUND_BLANK = 0;
  static constexpr int BACKGROUND_WALL = 1;
  static constexpr int BACKGROUND_GOLD = 2;
  static constexpr int BACKGROUND_CHAIN = 3;
  static constexpr int BACKGROUND_DCHAIN = 4;
  static constexpr int BACKGROUND_TCHAIN = 5;
  static constexpr int BACKGROUND_W_BLANK = 6;
  static constexpr int BACKGROUND_GOLD_H = 7;
  static constexpr int BACKGROUND_MUSHROOM = 8;
  static constexpr int BACKGROUND_WALL_TYPE2 = 9;
  static constexpr int BACKGROUND_MUD = 10;
  static constexpr int BACKGROUND_BLANK_NO_FRUIT = 11;
  static constexpr int BACKGROUND_BLANK_TRAPPED_FRUIT = 12;
  static constexpr int BACKGROUND_FRUIT_ENEMY_3 = 13;
  static constexpr int BACKGROUND_FRUIT_ENEMY_2 = 14;
  static constexpr int BACKGROUND_FRUIT_ENEMY_1 = 15;
  static constexpr int BACKGROUND_MUD_1 = 16;
  static constexpr int BACKGROUND_MUD_2 = 17;
  static constexpr int BACKGROUND_MUD_3 = 18;
  static constexpr int BACKGROUND_MUSHROOM_1 = 19;
  static constexpr int BACKGROUND_MUSHROOM_2 = 20;
  static constexpr int BACKGROUND_BLANK_TRAPPED_INMUD_FRUIT = 21;
  static constexpr int BACKGROUND_BLANK_NO_FRUIT_MUD = 22;
  static constexpr int BACKGROUND_BLANK_NO_FRUIT_MUD_1 = 23;
  static constexpr int BACKGROUND_BLANK_NO_FRUIT_MUD_2 = 24;
  static constexpr int BACKGROUND_BLANK_NO_FRUIT_MUD_3 = 25;
  static constexpr int BACKGROUND_BUG = 26;
  static constexpr int BACKGROUND_BUG_MUD = 27;
  static constexpr int BACKGROUND_BUG_MUD_1 = 28;
  static constexpr int BACKGROUND_BUG_MUD_2 = 29;
  static constexpr int BACKGROUND_BUG_MUD_3 = 30;
  static constexpr int BACKGROUND_EGG_1 = 31;
  static constexpr int BACKGROUND_EGG_2 = 32;
  static constexpr int BACKGROUND_EGG_3 = 33;
  static constexpr int BACKGROUND_MUSHROOM_MUD = 34;
  static constexpr int BACKGROUND_MUSHROOM_MUD_1 = 35;
  static constexpr int BACKGROUND_MUSHROOM_MUD_2 = 36;
  static constexpr int BACKGROUND_MUSHROOM_MUD_3 = 37;
  static constexpr int BACKGROUND_MUSHROOM_1_MUD = 38;
  static constexpr int BACKGROUND_MUSHROOM_1_MUD_1 = 39;
  static constexpr int BACKGROUND_MUSHROOM_1_MUD_2 = 40;
  static constexpr int BACKGROUND_MUSHROOM_1_MUD_3 = 41;
  static constexpr int BACKGROUND_MUSHROOM_2_MUD = 42;
  static constexpr int BACKGROUND_MUSHROOM_2_MUD_1 = 43;
  static constexpr int BACKGROUND_MUSHROOM_2_MUD_2 = 44;
  static constexpr int BACKGROUND_MUSHROOM_2_MUD_3 = 45;
  static constexpr int BACKGROUND_FLOWER_1 = 46;
  static constexpr int BACKGROUND_FLOWER_2 = 47;
  static constexpr int BACKGROUND_FLOWER_3 = 48;
  static constexpr int BACKGROUND_ICE_FRUIT_1 = 49;
  static constexpr int BACKGROUND_ICE_FRUIT_2 = 50;
  static constexpr int BACKGROUND_ICE_FRUIT_3 = 51;
  static constexpr int BACKGROUND_PIG = 52;
  static constexpr int BACKGROUND_GOLDEN = 53;
  static constexpr int BACKGROUND_SPREAD_ICE = 54;
  static constexpr int BACKGROUND_CASE_RED = 55;
  static constexpr int BACKGROUND_CASE_BLUE = 56;
  static constexpr int BACKGROUND_CASE_WHITE = 57;
  static constexpr int BACKGROUND_CASE_GREEN = 58;
  static constexpr int BACKGROUND_CASE_PURPLE = 59;
  static constexpr int BACKGROUND_CASE_FULL = 60;
  static constexpr int BACKGROUND_CHAIN_LOCK = 61;
  static constexpr int BACKGROUND_CHAIN_KEY = 62;
  static constexpr int BACKGROUND_BLACK_HOLE = 63;
  static constexpr int BACKGROUND_BLACK_HOLE_CLOSE = 64;
  static constexpr int BACKGROUND_BLACK_HOLE_1 = 71;
  static constexpr int BACKGROUND_BLACK_HOLE_2 = 72;
  static constexpr int BACKGROUND_BLACK_HOLE_3 = 73;
  static constexpr int BACKGROUND_BLACK_HOLE_4 = 74;
  static constexpr int BACKGROUND_BLACK_HOLE_5 = 75;
  static constexpr int BACKGROUND_BLACK_HOLE_6 = 76;
  static constexpr int BACKGROUND_BLACK_HOLE_7 = 77;
  static constexpr int BACKGROUND_BLACK_HOLE_8 = 78;
  static constexpr int BACKGROUND_BLACK_HOLE_9 = 79;
  static constexpr int BACKGROUND_WHITE_MINE_1 = 80;
  static constexpr int BACKGROUND_WHITE_MINE_2 = 81;
  static constexpr int BACKGROUND_WHITE_MINE_3 = 82;

  // One stage: rows x 8 cells, row-major, row 0 the bottom row. The last two
  // rows are the info row and the extra row.
  struct Definition {
    int rows = 0;
    std::vector<int> cells;

    int At(int r, int c) const { return cells[static_cast<std::size_t>(r * COLUMNS + c)]; }
    int BoardRows() const { return rows - 2; }
    int Info(int c) const { return At(rows - 2, c); }
    int Extra(int c) const { return At(rows - 1, c); }
  };
  // Index 0 is unused; an empty definition (rows 0) means the stage is missing.
  using Table = std::vector<Definition>;

  static StageData* GetInstance();
  static void ResetInstance();
  // Where GetInstance reads the table; the asset folder's stages.txt unless set.
  static void SetTablePath(const std::filesystem::path& path);
  static std::filesystem::path TablePath();

  // Parses a whole table. Every problem found is appended to errors, one line
  // each, naming the line; stages that parse are kept even when others fail.
  static Table ParseTable(std::istream& in, std::vector<std::string>& errors);
  static Table LoadTable(const std::filesystem::path& path, std::vector<std::string>& errors);

  // True for codes the golden-cells target counts (all but walls, numbered
  // black holes and white mines).
  static bool IsPlayableCode(int code);
  static bool IsMudCode(int code);
  // A mushroom of any grade, also one standing on mud; those on the deepest
  // mud (37, 41, 45) take no hits and are not counted.
  static bool IsMushroomCode(int code);

  // Makes the stage current and copies its board into targetData. Returns the
  // count of cells coded 1, 8, 9, 19 or 20.
  int GetStageData(int stage, Grid& targetData, int& stageMode, int& moves);

  int GetStageRow() const;
  int GetStageColum() const;
  int GetStageTargetScore(int& targetScore, int& stageFullScore) const;
  int GetToppestRow() const;
  int GetCubeTypeCount() const;
  int GetDiamondTarget() const;
  int GetEggTarget() const;
  int GetFlowerTarget() const;
  int GetPigTarget() const;
  int GetRescueTarget(int& rescueCredit1, int& rescueCredit2) const;
  // Copies the seven colour-sequence entries into colorSeq; returns its length.
  int GetColorSeq(std::array<int, 7>& colorSeq) const;
  void GetStageGatherType(int& t1, int& t2, int& t3) const;
  int GetStageGatherTarget(int& t1, int& t2, int& t3) const;
  int GetStageCaseTarget() const;
  bool DiamondForbiddenBirthInColum(int c) const;

  int GetEnemyTarget() const;
  int GetMushroomTarget() const;
  int GetStageMineNum() const;
  int GetStageCaseNum() const;
  int GetStageJewelsNum() const;
  int GetStageTargetMud() const;

  // The whole table, for the checker and the tools.
  const Table& Stages() const { return stages_; }
  const Definition* Stage(int stage) const;
  const std::vector<std::string>& LoadErrors() const { return loadErrors_; }

 private:
  StageData() = default;
  // The counts of the current definition's cells: the definitions never
  // change, so each is kept until the stage or the board's size does.
  enum CountKind { COUNT_ENEMY, COUNT_MUSHROOM, COUNT_MINE, COUNT_CASE, COUNT_JEWELS, COUNT_MUD };
  struct CountMemo {
    const Definition* data = nullptr;
    int rows = -1;
    int cols = -1;
    int n = 0;
  };
  template <typename Pred>
  int CountBoard(CountKind kind, Pred pred, bool allRows) const;

  static std::unique_ptr<StageData> instance_;
  static std::filesystem::path tablePath_;

  Table stages_;
  std::vector<std::string> loadErrors_;
  const Definition* _data = nullptr;
  mutable std::array<CountMemo, 6> countMemos_{};
};

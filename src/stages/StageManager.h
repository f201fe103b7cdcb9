/*
 * Keeps one shared stage in play, which the board and banner code reach through GetInstance. The
 * first call builds it with stage 1; GotoStage and ReInitStageData then load another stage into
 * the same object, so pointers to it stay valid across stages. Cell tests go through Is and cell
 * changes through Set, which both check the board's edges. Set also raises _gridVersion, which
 * makes the counts kept in _gridCounts out of date. The record functions are static and need no
 * instance.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "stages/StageData.h"

// The stage being played: its working grid of cell codes, mode, moves,
// scores and targets, the victory test, and the player's per-stage records.
class StageManager {
 public:
  // The mode number that GetStageData hands over is compared with these directly, so renumbering
  // them would make existing stages load and win by another mode's rules.
  static constexpr int STAGE_MODE_SCORE = 1;
  static constexpr int STAGE_MODE_MUD_CLEAR = 2;
  static constexpr int STAGE_MODE_GATHER = 3;
  static constexpr int STAGE_MODE_DIAMOND = 4;
  static constexpr int STAGE_MODE_MUSHROOM = 5;
  static constexpr int STAGE_MODE_RESCUE = 6;
  static constexpr int STAGE_MODE_ENEMY = 7;
  static constexpr int STAGE_MODE_RESCUE_FROM_MUD = 8;
  static constexpr int STAGE_MODE_COLOR_SQE = 9;
  static constexpr int STAGE_MODE_EGG = 10;
  static constexpr int STAGE_MODE_FLOWER = 11;
  static constexpr int STAGE_MODE_PIG = 12;

  // Must stay 7: StageData::GetColorSeq takes an array of exactly seven by reference, and
  // _colorSeq is sized by this.
  static constexpr int MAX_COLOR_SEQ_COUNT = 7;
  static constexpr int STAGE_NUM = StageData::STAGE_COUNT;

  static constexpr const char* LOCK_RECORD_PREFIX = "StageLockRecord";
  static constexpr const char* STAR_RECORD_PREFIX = "StarLockRecord";
  static constexpr const char* SCORE_RECORD_PREFIX = "StarScoreRecord";
  static constexpr const char* HIGHEST_STAGE_RECORD_PREFIX = "HighestStageRecord";
  static constexpr const char* FIRST_60_STAGES_COMPLETE = "First80StagesComplete";
  // Progress restored from Facebook or the data server gives passed stages
  // this score unless a better one is stored.
  static constexpr int SYNCED_STAGE_SCORE = 150;

  // Made on first use; the board engine's instance should exist by then, as
  // every load writes the board size into it.
  static StageManager* GetInstance();
  // Destroys the manager, so pointers from earlier GetInstance calls dangle. The next GetInstance
  // builds a new one, back at stage 1.
  static void ResetInstance();

  // Loading.
  void GotoStage(int stage);
  // Loads like GotoStage but does not pass the stage number on to UserManager.
  void ReInitStageData(int s);
  void GotoNextStage();

  // Stage values.
  int StageMode() const { return _stageMode; }
  int CurrentStage() const { return _currentStage; }
  int StageMoves() const { return _stageMoves; }
  // Changes the moves left but not TargetMoves, which keeps the number loaded with the stage.
  void SetStageMoves(int moves) { _stageMoves = moves; }
  int TargetMoves() const { return _stageOrigMoves; }
  int TargetScore() const { return _targetScore; }
  int FullScore() const { return _fullScore; }
  // This and the next three are not kept here but asked of StageData's current definition. A
  // GetStageData call for another stage made elsewhere would change their answers without any load
  // in this class.
  int CubeTypeCount() const;
  int GetToppestRow() const;
  int GetCaseTarget() const;
  bool IsDiamondForbiddenBirthInColum(int c) const;
  int WallBlockNum() const { return 0; }

  // Targets and counters.
  // The banner reads the three slots at every step of the score.
  int GetGatherType(int k) const {
    // Slots are numbered from 1. Any other k gives -1, which matches no cell code.
    return k == 1 ? _gatherType1 : k == 2 ? _gatherType2 : k == 3 ? _gatherType3 : -1;
  }
  // True when the slot's loaded target was above 0; false for a k outside 1 to 3.
  bool GetGatherEnabled(int k) const {
    return k == 1 ? _gather1Enabel : k == 2 ? _gather2Enabel : k == 3 && _gather3Enabel;
  }
  int GetGatherTarget(int k) const;
  int GetGatherNum(int k) const;
  bool IsGatherPig() const;
  bool IsGatherEgg() const;
  // Takes a cell code, or 100 for a diamond. It can report a win to the engine before it returns,
  // so finish the related grid changes first.
  void AddGatherType(int type);
  // Raised only by AddGatherType(100), and set back to 0 only when a diamond stage loads.
  int DiamondNum() const { return _diamondNum; }
  int TargetDiamondNum() const { return _targetDiamondNum; }
  // Mushrooms still standing, those on mud included.
  int MushroomNum() const;
  // Fixed when a mushroom stage loads. The victory test does not use it; it asks for MushroomNum
  // to reach 0.
  int TargetMushroomNum() const { return _targetMushroomNum; }
  // Asked of the board engine at each call, not counted on the grid; 0 without an engine.
  int EnemyNum() const;
  int TargetEnemyNum() const { return _targetEnemyNum; }
  // AddGatherType(33) raises this in every mode, but only loading an egg stage sets it back to 0.
  int EggNum() const { return _eggNum; }
  int EggTarget() const { return _targetEggNum; }
  int FlowerNum() const { return _flowerNum; }
  int FlowerTarget() const { return _targetFlowerNum; }
  int PigNum() const { return _pigNum; }
  int PigTarget() const { return _targetPigNum; }
  int RescueNum() const { return _rescueNum; }
  // Neither refreshes the banner nor tests for victory, unlike AddGatherType, and sets no upper
  // limit.
  void SetRescueNum(int value) { _rescueNum = value; }
  int TargetRescueNum() const { return _targetRescueNum; }
  // 1 gives the first credit; any other value gives the second.
  int GetRescueCredit(int ind) const { return ind == 1 ? _rescueCredit1 : _rescueCredit2; }
  // Taken from the stage definition, so play does not change it, while GetMudNum counts the
  // working grid as it is now.
  int GetTargetMud() const;
  int GetMudNum() const;
  int ColorSeqCount() const { return _colorSeqCount; }
  void SetColorSeqCount(int v);
  int TargetColorSeqCount() const { return _targetColorSeqCount; }
  // Positions run from 0 to 6. Any other index gives 0 instead of reading outside the array, and
  // so does GetColorSeqCubeType.
  int GetColorSeq(int i) const;
  int GetColorSeqCubeType(int i) const;

  // Changes no game state, so it can be asked at any time. Reporting the win to the engine is left
  // to TestVictory and AddGatherType.
  bool CheckVictory() const;
  bool CheckLose() const;

  // Records: class-level, no loaded stage needed.
  static bool StageLocked(int stage);
  static void SetStageLocked(int stage, bool locked);
  static int StageStars(int stage);
  static void SetStageStars(int stage, int star);
  static int StageScore(int stage);
  static void SetStageScore(int stage, int score);
  static int HighestStage();
  static void SetHighestStage(int v);
  static bool IsFirst60StagesComplete();
  static void First60StagesComplete();
  // Raises the records to show stages 1 .. t passed; never lowers a record.
  static void SyncToStageByFacebook(int t);
  static void SetStageRecordsTo(int targetStage);
  static void ResetStageRecords();
  // A won stage: keeps its best stars and best score.
  static void RecordStageWon(int stage, int stars, int score);

  // Cell codes that stand as a wall to pieces: walls and the mushrooms.
  static bool IsBlockWallCode(int code);
  // Cell codes that never get a fruit: blank without fruit, also under mud.
  static bool IsNoFruitCode(int code) { return code == 11 || (code >= 22 && code <= 25); }

  // Cell queries and setters of the working grid; (x, y) is (row, column).
  int GetBackgroundBlockType(int x, int y) const;
  bool BackgroundWallSingle(int x, int y) const;
  bool BackgroundBlockWall(int x, int y) const;
  bool BackgroundBlockMushroomAll(int x, int y) const;
  bool BackgroundBlockBlank(int x, int y) const;
  bool BackgroundBlackHoleAll(int x, int y) const;
  // The one-line tests match a single code and are false off the board, so a false answer does not
  // prove that the cell exists.
  bool BackgroundBlockGold(int x, int y) const { return Is(x, y, 2); }
  bool BackgroundBlockBLANK_W(int x, int y) const { return Is(x, y, 6); }
  bool BackgroundBlockGold_H(int x, int y) const { return Is(x, y, 7); }
  bool BackgroundBlockChain(int x, int y) const { return Is(x, y, 3); }
  bool BackgroundBlockDChain(int x, int y) const { return Is(x, y, 4); }
  bool BackgroundBlockTChain(int x, int y) const { return Is(x, y, 5); }
  bool BackgroundBlockMushroom(int x, int y) const { return Is(x, y, 8); }
  bool BackgroundBlockMushroom1(int x, int y) const { return Is(x, y, 19); }
  bool BackgroundBlockMushroom2(int x, int y) const { return Is(x, y, 20); }
  bool BackgroundBlockWall2(int x, int y) const { return Is(x, y, 9); }
  // Matches code 10 alone. The graded codes 16 to 18 have their own tests below, so asking for
  // bare mud of any grade means combining all four.
  bool BackgroundMud(int x, int y) const { return Is(x, y, 10); }
  bool BackgroundMud1(int x, int y) const { return Is(x, y, 16); }
  bool BackgroundMud2(int x, int y) const { return Is(x, y, 17); }
  bool BackgroundMud3(int x, int y) const { return Is(x, y, 18); }
  bool BackgroundBlockBlankNoFruit(int x, int y) const { return Is(x, y, 11); }
  bool BackgroundBlockBlankTrappedFruit(int x, int y) const { return Is(x, y, 12); }
  bool BackgroundBlockEnemy3(int x, int y) const { return Is(x, y, 13); }
  bool BackgroundBlockEnemy2(int x, int y) const { return Is(x, y, 14); }
  bool BackgroundBlockEnemy1(int x, int y) const { return Is(x, y, 15); }
  bool BackgroundBlockTrappedInMudFruit(int x, int y) const { return Is(x, y, 21); }
  bool BackgroundBlankNoFruitMud(int x, int y) const { return Is(x, y, 22); }
  bool BackgroundBlankNoFruitMud1(int x, int y) const { return Is(x, y, 23); }
  bool BackgroundBlankNoFruitMud2(int x, int y) const { return Is(x, y, 24); }
  bool BackgroundBlankNoFruitMud3(int x, int y) const { return Is(x, y, 25); }
  bool BackgroundBlankFruitBug(int x, int y) const { return Is(x, y, 26); }
  bool BackgroundBlankFruitBugMud(int x, int y) const { return Is(x, y, 27); }
  bool BackgroundBlankFruitBugMud1(int x, int y) const { return Is(x, y, 28); }
  bool BackgroundBlankFruitBugMud2(int x, int y) const { return Is(x, y, 29); }
  bool BackgroundBlankFruitBugMud3(int x, int y) const { return Is(x, y, 30); }
  bool BackgroundBlockEgg1(int x, int y) const { return Is(x, y, 31); }
  // Codes 34 to 45 are three runs of four, one run for each mushroom grade and one step for each
  // mud grade: 34 + 4 * mushroom + mud. Mushroom 1 on mud 2 is 34 + 4 + 2 = 40.
  bool BackgroundBlankMushroomMud(int x, int y) const { return Is(x, y, 34); }
  bool BackgroundBlankMushroomMud1(int x, int y) const { return Is(x, y, 35); }
  bool BackgroundBlankMushroomMud2(int x, int y) const { return Is(x, y, 36); }
  bool BackgroundBlankMushroomMud3(int x, int y) const { return Is(x, y, 37); }
  bool BackgroundBlankMushroom1Mud(int x, int y) const { return Is(x, y, 38); }
  bool BackgroundBlankMushroom1Mud1(int x, int y) const { return Is(x, y, 39); }
  bool BackgroundBlankMushroom1Mud2(int x, int y) const { return Is(x, y, 40); }
  bool BackgroundBlankMushroom1Mud3(int x, int y) const { return Is(x, y, 41); }
  bool BackgroundBlankMushroom2Mud(int x, int y) const { return Is(x, y, 42); }
  bool BackgroundBlankMushroom2Mud1(int x, int y) const { return Is(x, y, 43); }
  bool BackgroundBlankMushroom2Mud2(int x, int y) const { return Is(x, y, 44); }
  bool BackgroundBlankMushroom2Mud3(int x, int y) const { return Is(x, y, 45); }
  bool BackgroundFlower1(int x, int y) const { return Is(x, y, 46); }
  bool BackgroundFlower2(int x, int y) const { return Is(x, y, 47); }
  bool BackgroundFlower3(int x, int y) const { return Is(x, y, 48); }
  bool BackgroundSpreadIce(int x, int y) const { return Is(x, y, 54); }
  bool BackgroundCaseJewelRed(int x, int y) const { return Is(x, y, 55); }
  bool BackgroundCaseJewelBlue(int x, int y) const { return Is(x, y, 56); }
  bool BackgroundCaseJewelWhite(int x, int y) const { return Is(x, y, 57); }
  bool BackgroundCaseJewelGreen(int x, int y) const { return Is(x, y, 58); }
  bool BackgroundCaseJewelPurple(int x, int y) const { return Is(x, y, 59); }
  bool BackgroundChainLock(int x, int y) const { return Is(x, y, 61); }
  bool BackgroundChainKey(int x, int y) const { return Is(x, y, 62); }
  bool BackgroundBlackHole(int x, int y) const { return Is(x, y, 63); }
  // The numbered holes are 70 plus their number, so hole 9 is 79, and the white mines follow on
  // from 80.
  bool BackgroundBlackHole1(int x, int y) const { return Is(x, y, 71); }
  bool BackgroundBlackHole2(int x, int y) const { return Is(x, y, 72); }
  bool BackgroundBlackHole3(int x, int y) const { return Is(x, y, 73); }
  bool BackgroundBlackHole4(int x, int y) const { return Is(x, y, 74); }
  bool BackgroundBlackHole5(int x, int y) const { return Is(x, y, 75); }
  bool BackgroundBlackHole6(int x, int y) const { return Is(x, y, 76); }
  bool BackgroundBlackHole7(int x, int y) const { return Is(x, y, 77); }
  bool BackgroundBlackHole8(int x, int y) const { return Is(x, y, 78); }
  bool BackgroundBlackHole9(int x, int y) const { return Is(x, y, 79); }
  bool BackgroundWhiteMine1(int x, int y) const { return Is(x, y, 80); }
  bool BackgroundWhiteMine2(int x, int y) const { return Is(x, y, 81); }
  bool BackgroundWhiteMine3(int x, int y) const { return Is(x, y, 82); }

  // A setter replaces the whole code, and nothing remembers what the cell held. To take a mushroom
  // off mud 1 (code 35) and keep the mud, write 16 with SetBackgroundMud1; blank would remove
  // both.
  void SetBackgroundBlank(int x, int y) { Set(x, y, 0); }
  void SetBackgroundGold(int x, int y);
  // Pairs with BackgroundBlockChain (3); SetBackgroundChain2 pairs with BackgroundBlockDChain (4).
  void SetBackgroundChain1(int x, int y) { Set(x, y, 3); }
  void SetBackgroundChain2(int x, int y) { Set(x, y, 4); }
  void SetBackgroundGoldH(int x, int y) { Set(x, y, 7); }
  // Writes code 8, the one BackgroundBlockMushroom tests for, not the wall codes 1 or 9.
  void SetBackgroundWall1(int x, int y) { Set(x, y, 8); }
  void SetBackgroundBlockMushroom1(int x, int y) { Set(x, y, 19); }
  void SetBackgroundBlockMushroom2(int x, int y) { Set(x, y, 20); }
  void SetBackgroundMud(int x, int y) { Set(x, y, 10); }
  void SetBackgroundMud1(int x, int y) { Set(x, y, 16); }
  void SetBackgroundMud2(int x, int y) { Set(x, y, 17); }
  void SetBackgroundMud3(int x, int y) { Set(x, y, 18); }
  void SetBackgroundBlankFruitBug(int x, int y) { Set(x, y, 26); }
  void SetBackgroundBlankMushroomMud(int x, int y) { Set(x, y, 34); }
  void SetBackgroundBlankMushroomMud1(int x, int y) { Set(x, y, 35); }
  void SetBackgroundBlankMushroomMud2(int x, int y) { Set(x, y, 36); }
  void SetBackgroundBlankMushroomMud3(int x, int y) { Set(x, y, 37); }
  void SetBackgroundBlankMushroom1Mud(int x, int y) { Set(x, y, 38); }
  void SetBackgroundBlankMushroom1Mud1(int x, int y) { Set(x, y, 39); }
  void SetBackgroundBlankMushroom1Mud2(int x, int y) { Set(x, y, 40); }
  void SetBackgroundBlankMushroom1Mud3(int x, int y) { Set(x, y, 41); }
  void SetBackgroundBlankMushroom2Mud(int x, int y) { Set(x, y, 42); }
  void SetBackgroundBlankMushroom2Mud1(int x, int y) { Set(x, y, 43); }
  void SetBackgroundBlankMushroom2Mud2(int x, int y) { Set(x, y, 44); }
  void SetBackgroundBlankMushroom2Mud3(int x, int y) { Set(x, y, 45); }
  void SetBackgroundFlower1(int x, int y) { Set(x, y, 46); }
  void SetBackgroundFlower2(int x, int y) { Set(x, y, 47); }
  void SetBackgroundFlower3(int x, int y) { Set(x, y, 48); }
  void SetBackgroundWhiteMine1(int x, int y) { Set(x, y, 80); }
  void SetBackgroundWhiteMine2(int x, int y) { Set(x, y, 81); }
  void SetBackgroundWhiteMine3(int x, int y) { Set(x, y, 82); }

  // The whole working grid, rows beyond the current board included.
  const StageData::Grid& WorkingGrid() const { return _stageData; }

  // Size of the current board, both 0 at most until a load fills them. They may not exceed the
  // grid's 80 rows and 10 columns, because CountGrid relies on them as its only limits. LoadStage
  // also copies them to the engine; a direct change here does not.
  int row = 0;
  int colum = 0;
  // Counted by GetStageData at load from the codes 1, 8, 9, 19 and 20. Set does not update it when
  // such a cell changes.
  int wallNum = 0;

 private:
  StageManager();
  void LoadStage(int stage);
  void GetStageParams();
  // Tests against the board in play, not the array: with 9 rows, (9, 0) is off the board although
  // the grid has room for it.
  bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < row && y < colum; }
  // Unchecked: callers test OnBoard first or loop within row and colum. A negative index would
  // turn into a huge one in the cast.
  int Cell(int x, int y) const {
    return _stageData[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
  }
  bool Is(int x, int y, int code) const { return OnBoard(x, y) && Cell(x, y) == code; }
  // Writes off the board are dropped silently. Any other code that writes _stageData must raise
  // _gridVersion itself, as LoadStage does, or the kept counts go wrong.
  void Set(int x, int y, int code) {
    if (!OnBoard(x, y)) return;
    _stageData[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = code;
    ++_gridVersion;
  }
  // Counts of the grid's cells, each kept until the grid or its size changes:
  // the banner and the victory check ask for them every frame.
  enum GridCount { GRID_GOLD, GRID_MUSHROOM, GRID_MUD };
  // The defaults can never match a real state, as _gridVersion starts at 1 and a board has no -1
  // rows, so the first request always counts.
  struct GridCountMemo {
    std::uint64_t version = 0;
    int row = -1;
    int colum = -1;
    int n = 0;
  };
  // Defined in the .cpp, so only code there can use it with a new predicate.
  template <typename Pred>
  int CountGrid(GridCount kind, Pred pred) const;
  void TestVictory();
  void UpdateBanner();

  static StageManager* MakeInstance();
  static std::unique_ptr<StageManager> instance_;

  int _currentStage = 1;
  StageData::Grid _stageData{};
  std::uint64_t _gridVersion = 1;  // counts every change of _stageData
  // Indexed by GridCount without a check, so a new kind needs a larger array. Mutable because the
  // const queries fill it in.
  mutable std::array<GridCountMemo, 3> _gridCounts{};
  int _stageMode = STAGE_MODE_SCORE;
  int _stageMoves = 0;
  // Copy of the loaded move count, kept because SetStageMoves overwrites _stageMoves.
  int _stageOrigMoves = 0;
  int _targetScore = 0;
  int _fullScore = 0;

  std::array<int, MAX_COLOR_SEQ_COUNT> _colorSeq{};
  // Random cube types, one for each position of _colorSeq, drawn when a colour sequence stage
  // loads.
  std::array<int, MAX_COLOR_SEQ_COUNT> _colorSeqCubeType{};
  int _colorSeqCount = 0;
  int _targetColorSeqCount = 0;

  // Three parallel slots: type, target, progress and an on flag, all filled when a gather stage
  // loads. A slot is on when its target is above 0.
  int _gatherType1 = 0, _gatherType2 = 0, _gatherType3 = 0;
  int _gatherTarget1 = 0, _gatherTarget2 = 0, _gatherTarget3 = 0;
  int _gatherNum1 = 0, _gatherNum2 = 0, _gatherNum3 = 0;
  bool _gather1Enabel = false, _gather2Enabel = false, _gather3Enabel = false;

  int _diamondNum = 0, _targetDiamondNum = 0;
  int _mushroomNum = 0, _targetMushroomNum = 0;
  int _targetEnemyNum = 0;
  int _eggNum = 0, _targetEggNum = 0;
  int _flowerNum = 0, _targetFlowerNum = 0;
  // Shared by pig stages and gather stages that ask for pigs; loading either kind starts the count
  // at 0.
  int _pigNum = 0, _targetPigNum = 0;
  int _rescueNum = 0, _targetRescueNum = 0;
  int _rescueCredit1 = 0, _rescueCredit2 = 0;
};

// Asked many times a frame, so kept inline.
inline StageManager* StageManager::GetInstance() {
  // Building is left to MakeInstance so that the inlined part is just a null test. There is no
  // lock, so the first call must not race with one on another thread.
  if (!instance_) [[unlikely]]
    return MakeInstance();
  return instance_.get();
}

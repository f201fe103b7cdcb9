/*
 * Loads a stage into the working grid, tracks progress towards its goal and tells the board engine
 * when the goal is met. LoadStage takes the board and limits from StageData, then GetStageParams
 * fills the targets of the stage's mode. During play AddGatherType raises counters and runs the
 * victory test, while mushroom, mud and gold counts are read off the grid through CountGrid. Some
 * answers come from StageData's current definition, so it must stay on the stage loaded here.
 */
#include "stages/StageManager.h"

#include <algorithm>

#include "board/GameEngine.h"
#include "platform/services/Random.h"
#include "player/UserManager.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"

std::unique_ptr<StageManager> StageManager::instance_;

StageManager* StageManager::MakeInstance() {
  // The constructor finishes before instance_ is set, so nothing LoadStage calls may reach
  // StageManager::GetInstance: it would start building a second manager.
  instance_.reset(new StageManager());
  return instance_.get();
}

void StageManager::ResetInstance() { instance_.reset(); }

StageManager::StageManager() { LoadStage(_currentStage); }

void StageManager::GotoStage(int stage) {
  _currentStage = stage;
  UserManager::GetInstance()->SetStage(stage);
  LoadStage(stage);
}

void StageManager::ReInitStageData(int s) {
  _currentStage = s;
  LoadStage(s);
}

void StageManager::GotoNextStage() { GotoStage(_currentStage + 1); }

// GetStageData comes first because it makes the stage current, and the size and target queries
// answer for the current one. row must be set before GetStageParams, which stops early when it is
// 0.
void StageManager::LoadStage(int stage) {
  StageData* data = StageData::GetInstance();
  wallNum = data->GetStageData(stage, _stageData, _stageMode, _stageMoves);
  // GetStageData fills the grid through a reference, bypassing Set, so the version is raised by
  // hand. Without this, CountGrid could return the old stage's counts when both boards have the
  // same size.
  ++_gridVersion;
  _stageOrigMoves = _stageMoves;
  row = data->GetStageRow();
  colum = data->GetStageColum();
  if (GameEngine* engine = GameEngine::GetInstance()) {
    engine->row = row;
    engine->colum = colum;
  }
  GetStageParams();
}

// Apart from the two scores, only the fields of the loaded mode are reset. The others keep what an
// earlier stage left, so read them only in their own mode.
void StageManager::GetStageParams() {
  StageData* data = StageData::GetInstance();
  data->GetStageTargetScore(_targetScore, _fullScore);
  if (row == 0) return;  // no definition: nothing more to read
  switch (_stageMode) {
    case STAGE_MODE_GATHER:
      _gatherNum1 = _gatherNum2 = _gatherNum3 = 0;
      data->GetStageGatherTarget(_gatherTarget1, _gatherTarget2, _gatherTarget3);
      data->GetStageGatherType(_gatherType1, _gatherType2, _gatherType3);
      _gather1Enabel = _gatherTarget1 > 0;
      _gather2Enabel = _gatherTarget2 > 0;
      _gather3Enabel = _gatherTarget3 > 0;
      if (IsGatherPig()) {
        _pigNum = 0;
        _targetPigNum = _gatherTarget2;
      }
      break;
    case STAGE_MODE_DIAMOND:
      _diamondNum = 0;
      _targetDiamondNum = data->GetDiamondTarget();
      break;
    case STAGE_MODE_MUSHROOM:
      _targetMushroomNum = data->GetMushroomTarget();
      break;
    case STAGE_MODE_RESCUE:
    case STAGE_MODE_RESCUE_FROM_MUD:
      _rescueNum = 0;
      _targetRescueNum = data->GetRescueTarget(_rescueCredit1, _rescueCredit2);
      break;
    case STAGE_MODE_ENEMY:
      _targetEnemyNum = data->GetEnemyTarget();
      break;
    case STAGE_MODE_COLOR_SQE: {
      _colorSeqCount = 0;
      _colorSeq = {};
      _colorSeqCubeType = {};
      _targetColorSeqCount = data->GetColorSeq(_colorSeq);
      GameEngine* engine = GameEngine::GetInstance();
      int kinds = engine ? engine->cubeTypeCount : 0;
      // Drawn afresh at each load, from 1 up to the engine's kind count at that moment, so
      // replaying a stage can give other types.
      for (int& t : _colorSeqCubeType) t = platform::Random::Current().RangeInclusive(1, kinds);
      break;
    }
    case STAGE_MODE_EGG:
      _eggNum = 0;
      _targetEggNum = data->GetEggTarget();
      break;
    case STAGE_MODE_FLOWER:
      _flowerNum = 0;
      _targetFlowerNum = data->GetFlowerTarget();
      break;
    case STAGE_MODE_PIG:
      _pigNum = 0;
      _targetPigNum = data->GetPigTarget();
      break;
    default:
      break;
  }
}

int StageManager::CubeTypeCount() const { return StageData::GetInstance()->GetCubeTypeCount(); }
int StageManager::GetToppestRow() const { return StageData::GetInstance()->GetToppestRow(); }
int StageManager::GetCaseTarget() const { return StageData::GetInstance()->GetStageCaseTarget(); }
bool StageManager::IsDiamondForbiddenBirthInColum(int c) const {
  return StageData::GetInstance()->DiamondForbiddenBirthInColum(c);
}

// For types 53 and 60 the stored target only switches the slot on; the amount comes from
// StageData's count. With type 53, a stored target of 1 and a count of 12, the slot asks for 12.
int StageManager::GetGatherTarget(int k) const {
  if (k < 1 || k > 3) return 0;
  int kind = GetGatherType(k);
  if (kind == StageData::BACKGROUND_GOLDEN) return StageData::GetInstance()->GetStageJewelsNum();
  if (kind == StageData::BACKGROUND_CASE_FULL) return StageData::GetInstance()->GetStageCaseNum();
  return k == 1 ? _gatherTarget1 : k == 2 ? _gatherTarget2 : _gatherTarget3;
}

// Type 53 has no counter: its progress is the number of gold cells (code 2) on the grid now, so it
// can also fall.
int StageManager::GetGatherNum(int k) const {
  if (k < 1 || k > 3) return 0;
  if (GetGatherType(k) == StageData::BACKGROUND_GOLDEN)
    return CountGrid(GRID_GOLD, [](int v) { return v == StageData::BACKGROUND_GOLD; });
  return k == 1 ? _gatherNum1 : k == 2 ? _gatherNum2 : _gatherNum3;
}

bool StageManager::IsGatherPig() const {
  return (_gatherType1 == 52 && _gatherTarget1 > 0) || (_gatherType2 == 52 && _gatherTarget2 > 0) ||
         (_gatherType3 == 52 && _gatherTarget3 > 0);
}

bool StageManager::IsGatherEgg() const {
  return (_gatherType1 == 33 && _gatherTarget1 > 0) || (_gatherType2 == 33 && _gatherTarget2 > 0) ||
         (_gatherType3 == 33 && _gatherTarget3 > 0);
}

void StageManager::UpdateBanner() {
  if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->UpdateTargetObj();
}

void StageManager::TestVictory() {
  if (CheckVictory()) {
    if (GameEngine* engine = GameEngine::GetInstance()) engine->GameVictoryPending();
  } else {
    CheckLose();
  }
}

void StageManager::AddGatherType(int type) {
  switch (type) {
    case 33:
      if (_gatherType1 == 33) ++_gatherNum1;
      if (_gatherType2 == 33) ++_gatherNum2;
      // The egg mode's own count, which nothing else raises.
      ++_eggNum;
      UpdateBanner();
      TestVictory();
      break;
    case 48:
      ++_flowerNum;
      UpdateBanner();
      TestVictory();
      break;
    case 52:
      if (_gatherType1 == 52) ++_gatherNum1;
      if (_gatherType2 == 52) ++_gatherNum2;
      // Counted before the test, so that the pig that meets the target wins.
      ++_pigNum;
      UpdateBanner();
      TestVictory();
      break;
    // Nothing to raise here, as GetGatherNum counts the gold cells itself. The grid must already
    // hold the new gold cell when this is called, or the test misses it.
    case 53:
      UpdateBanner();
      if (CheckVictory()) {
        if (GameEngine* engine = GameEngine::GetInstance()) engine->GameVictoryPending();
      }
      break;
    case 100:
      ++_diamondNum;
      UpdateBanner();
      TestVictory();
      break;
    default:
      // Separate tests, not else-ifs: a type held by slots 1 and 3 raises both.
      if (_gatherType1 == type) ++_gatherNum1;
      if (_gatherType2 == type) ++_gatherNum2;
      if (_gatherType3 == type) ++_gatherNum3;
      TestVictory();
      UpdateBanner();
      break;
  }
}

// The memo is found by kind alone, so a kind must always come with the same predicate, or one
// would get the other's count. Size is compared too, since row and colum are public and can change
// without a grid write. Only the board is scanned: 9 by 8 reads 72 of the grid's 800 cells.
template <typename Pred>
int StageManager::CountGrid(GridCount kind, Pred pred) const {
  GridCountMemo& memo = _gridCounts[static_cast<std::size_t>(kind)];
  if (memo.version == _gridVersion && memo.row == row && memo.colum == colum) return memo.n;
  int n = 0;
  for (int x = 0; x < row; ++x)
    for (int y = 0; y < colum; ++y)
      if (pred(Cell(x, y))) ++n;
  memo = {_gridVersion, row, colum, n};
  return n;
}

namespace {
// Mushrooms on mud (34 to 45) count as mud, so in mud mode such a cell still holds back the win.
bool IsMudOnGrid(int v) { return v == 10 || v == 16 || v == 17 || v == 18 || (v >= 34 && v <= 45); }
bool IsMushroom(int v) { return StageData::IsMushroomCode(v); }
}  // namespace

int StageManager::MushroomNum() const { return CountGrid(GRID_MUSHROOM, IsMushroom); }

int StageManager::EnemyNum() const {
  GameEngine* engine = GameEngine::GetInstance();
  return engine ? engine->CubeEnemyNum() : 0;
}

int StageManager::GetTargetMud() const { return StageData::GetInstance()->GetStageTargetMud(); }
int StageManager::GetMudNum() const { return CountGrid(GRID_MUD, IsMudOnGrid); }

// Caps at the target only: with a target of 5, a 7 is stored as 5, while a negative value passes
// unchanged.
void StageManager::SetColorSeqCount(int v) { _colorSeqCount = std::min(v, _targetColorSeqCount); }

int StageManager::GetColorSeq(int i) const {
  return i >= 0 && i < MAX_COLOR_SEQ_COUNT ? _colorSeq[static_cast<std::size_t>(i)] : 0;
}

int StageManager::GetColorSeqCubeType(int i) const {
  return i >= 0 && i < MAX_COLOR_SEQ_COUNT ? _colorSeqCubeType[static_cast<std::size_t>(i)] : 0;
}

bool StageManager::CheckVictory() const {
  GameEngine* engine = GameEngine::GetInstance();
  // A goal met while splashTime is set is not reported then; the check has to run again
  // afterwards.
  if (engine && engine->splashTime) return false;
  switch (_stageMode) {
    case STAGE_MODE_SCORE: {
      GameView* view = GameView::GetInstance();
      return (view ? view->Score() : 0) >= _targetScore;
    }
    case STAGE_MODE_MUD_CLEAR:
      return GetMudNum() == 0;
    case STAGE_MODE_GATHER:
      // Slots that are off are skipped, so a gather stage with no slot on counts as won.
      for (int k = 1; k <= 3; ++k) {
        if (GetGatherEnabled(k) && GetGatherNum(k) < GetGatherTarget(k)) return false;
      }
      return true;
    case STAGE_MODE_DIAMOND:
      return _diamondNum >= _targetDiamondNum;
    case STAGE_MODE_MUSHROOM:
      return MushroomNum() == 0;
    case STAGE_MODE_RESCUE:
    case STAGE_MODE_RESCUE_FROM_MUD:
      return _rescueNum >= _targetRescueNum;
    case STAGE_MODE_ENEMY:
      if (row == 0 || colum == 0) return true;
      // Without an engine there are no enemies to find, and the stage counts as won.
      return !(engine && engine->HasCubeEnemy());
    case STAGE_MODE_COLOR_SQE:
      return _colorSeqCount >= _targetColorSeqCount;
    case STAGE_MODE_EGG:
      return _eggNum >= _targetEggNum;
    case STAGE_MODE_FLOWER:
      return _flowerNum >= _targetFlowerNum;
    case STAGE_MODE_PIG:
      return _pigNum >= _targetPigNum;
    default:
      return false;
  }
}

bool StageManager::CheckLose() const {
  // Losing is the board engine's call (moves or time run out).
  return false;
}

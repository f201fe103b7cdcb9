/*
 * Takes a stage from its start through pause and resume to victory or loss and its teardown.
 * GameStart and GameDestroy share ResetStageState, which puts the per-stage flags and frame
 * counters back to rest. Several of the other methods only raise a flag and restart a counter on
 * the engine, leaving the work itself for later frames. The clock is stored as a start time, so a
 * pause or extra time is applied by moving _gameStartTime and not by counting seconds.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/GameEngine.h"
#include "pieces/EggBulletScript.h"
#include "pieces/FruitTrappedBulletScript.h"
#include "pieces/GameCube.h"
#include "pieces/GatherBullet.h"
#include "pieces/WhiteJewelsFlyingScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/SkillManager.h"
#include "player/UserManager.h"
#include "services/AppsFlyerManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"
#include "ui/windows/MessageWindow.h"

namespace {

void HideHint() {
  if (GameHint* hint = GameHint::GetInstance()) hint->Hide();
}

}  // namespace

// A new per-stage flag or counter belongs here as well, or the next stage would inherit its last
// value. _gamePlaying is left out on purpose of its callers: GameStart uses it to decide about the
// clock, and GameDestroy clears it itself.
void GameEngine::ResetStageState() {
  _gamePause = false;
  gameInitFinished = false;
  _gamePendingV = false;
  _pendingGameVictory = false;
  _pendingGameLose = false;
  _pendingFrameCount = 0;
  _splashTime = false;
  _splashTimeIndex = 0;
  _splashMaxStep = 0;
  _gameClear = false;
  _gameClearIndex = 0;
  _timeBonus = false;
  _timeFrameIndex = 0;
  _timeBonusValue = 0;
  _shaking = false;
  shakeFrameIndex = 0;
  _gameReinitFlaging = false;
  _gameReinitFrameIndex = 0;
  _pendingCheckIfCanSwitch = false;
  _pendingCheckFrameIndex = 0;
  _pendingCheckFruitsMoveFlag = false;
  _pendingCheckFruitsFrameIndex = 0;
  _checkTraningPending = false;
  _checkTraningPendingFrameIndex = 0;
  _superPowerFlag = false;
  _superPowerFrameIndex = 0;
  ResetSuperBombTarget();
  _splashTimeDone = false;
  _viewWindowSlipping = false;
  destroyCubeCurrentFrameFlag = false;
  destroyingCubesFlag = false;
  _flyEggNumber = 0;
  _whiteJewelsFlying = 0;
  _pendingDisplayInterstitial = false;
  _pendingDisplayInterstitialIndex = 0;
  // A reference kept from the last stage would be refilled by the next line, since
  // NotifyDragStopped calls TrappedRefill on both.
  _trappedFruit1.reset();
  _trappedFruit2.reset();
  _trappedFruit1Type = 0;
  _trappedFruit2Type = 0;
  // -1 lies off the board; 0 would be a real row and column.
  _pressedX = -1;
  _pressedY = -1;
  scoreFactor = 1;
}

// Sets up the player's current stage, from flags to pieces. gameInitFinished goes to false here,
// and until it is true again NotifyDragStarted refuses a press and CheckIfCanSwitch does not
// search.
void GameEngine::GameStart() {
  MessageWindow* window = MessageWindow::GetInstance();
  if (window != nullptr && window->IsPauseWindowShow()) window->ClosePauseWindow();

  // A stage still marked playing keeps its clock; everything else of the
  // last stage stops here.
  const bool wasPlaying = _gamePlaying;
  ResetStageState();

  _userPlayedThisRound = false;
  _videoAdsBonusFlag = false;
  gameInitFinished = false;
  _openingSettle = true;
  pigTrainied = false;
  starNum = 0;
  timeMode = true;

  UserManager* user = UserManager::GetInstance();
  const int n = user->Stage();
  // The limit is in seconds: stage 99 gets 300, stage 100 gets 360, stage 250 gets 480. The two
  // bonuses add up, so stage 120 with both has 360 + 120 + 300 = 780.
  if (n <= 99)
    timeLimit = 300;
  else if (n <= 199)
    timeLimit = 360;
  else if (n <= 249)
    timeLimit = 420;
  else
    timeLimit = 480;
  if (user->Plus2Min()) timeLimit += 120;
  if (user->Plus5Min()) timeLimit += 300;

  const TimePoint now = Now();
  lastMatchTime = now;

  GameView* view = GameView::GetInstance();
  if (view != nullptr) {
    view->SetScore(0);
    view->stage = n;
  }
  stage3PowerFlag = true;
  stage2PowerFlag = true;
  totalJewels = 0;
  _currentDiamondNum = 0;

  _gameState = GAME_STATE_INIT;
  if (!wasPlaying) _gameStartTime = now;
  _gamePause = false;
  _pendingGameLose = false;
  _gamePendingV = false;
  _gamePlaying = true;

  StageManager* stages = StageManager::GetInstance();
  stages->ReInitStageData(view != nullptr ? view->stage : n);
  // A negative size becomes 0, which makes loops over rows or columns run zero times.
  row = std::max(row, 0);
  colum = std::max(colum, 0);
  // ReinitCubesTypes draws from 1 to this count, so 0 would leave it no range. A stage that asks
  // for 9 types gets 7.
  _cubeTypeCount = std::clamp(stages->CubeTypeCount(), 1, 7);

  // The mode's own picks come after the stage data and the type count are in place, and before
  // InitCubeData is called at the end.
  if (stages->StageMode() == StageManager::STAGE_MODE_GATHER) GenerateGatherType();
  if (stages->StageMode() == StageManager::STAGE_MODE_DIAMOND) GenerateDiamondPos();

  if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->UpdateMoves();
  InitViewWindow();
  GenerateGameBackground();
  if (SkillManager* skills = SkillManager::GetInstance()) skills->InitSkill();
  InitCubeData();
}

void GameEngine::GamePause() {
  // A second pause must not move the pause start: that time would be lost.
  if (_gamePause) return;
  _gamePause = true;
  const TimePoint now = Now();
  if (timeMode) backupPauseTime = now;
  lastMatchTime = now;
  HideHint();
}

// Moving the start forward by the length of the pause hides the pause from the clock. Started at
// 100 s, paused at 130 and resumed at 150, the start becomes 120 and 30 s have elapsed, as at the
// pause. Without the check on _gamePause a stray resume would apply an old backupPauseTime.
void GameEngine::GameResume() {
  if (!_gamePause) return;
  if (timeMode) _gameStartTime += Now() - backupPauseTime;
  _gamePause = false;
}

// Gives time back by moving the start forward, by no more than the whole seconds already elapsed,
// so the time left cannot grow beyond timeLimit. 20 s into a stage, AddTime(60) gives back 20; at
// 90 s it gives back the full 60.
void GameEngine::AddTime(float seconds) {
  const std::int64_t elapsed = ElapsedMillis() / 1000;
  const double back = std::min(static_cast<double>(elapsed), static_cast<double>(seconds));
  _gameStartTime +=
      std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(back));
}

void GameEngine::Shake(int amount) {
  _shaking = true;
  shakeFrameIndex = 0;
  shakeAmt = amount;
  if (_gamePanel) _shakeOrigPosition = _gamePanel->localPosition();
}

// A win that comes while a loss is pending takes its place, and _pendingFrameCount runs on from
// where the loss had brought it. A repeated call during a pending win returns early, so the event
// is not sent twice.
void GameEngine::GameVictoryPending() {
  if (_pendingGameLose) {
    _pendingGameLose = false;
    _pendingGameVictory = true;
    return;
  }
  if (_pendingGameVictory) return;
  _pendingGameVictory = true;
  _pendingFrameCount = 1;
  _gamePendingV = true;
  // Whole seconds left: with a limit of 300 and 75.9 s elapsed, 300 - 75 = 225.
  _timeBonusValue = timeLimit - static_cast<int>(ElapsedMillis() / 1000);
  AppsFlyerManager::GetInstance()->TrackEvent("af_level_achieved",
                                              {{"af_level", std::to_string(CurrentStageNumber())},
                                               {"af_score", std::to_string(_timeBonusValue)}});
}

// Gather bullets in flight or moving pieces can still change the outcome, so the loss is turned
// down until they are done. Nothing remembers the refused call; the caller has to ask again.
void GameEngine::GameLosePending() {
  if (_pendingGameLose || _pendingGameVictory) return;
  if (HaveGatherBulletFlying() || HaveMovingCubes()) return;
  _pendingGameLose = true;
  _pendingFrameCount = 1;
}

// The search goes by object name under the panel's parent, so renaming the bullet object would
// make this answer false. TrapBulletFlying looks under the panel itself.
bool GameEngine::HaveGatherBulletFlying() const {
  platform::GameObject* panel = _gamePanel.get();
  platform::GameObject* parent = panel != nullptr ? panel->parent() : nullptr;
  return parent != nullptr && parent->FindChild("GatherBulet(Clone)") != nullptr;
}

bool GameEngine::TrapBulletFlying() const {
  platform::GameObject* panel = _gamePanel.get();
  return panel != nullptr && panel->FindChild("cubeTrappedBullet(Clone)") != nullptr;
}

void GameEngine::GameClear() {
  _gameClear = true;
  _gameClearIndex = 0;
}

// The moves left at this moment become _splashMaxStep; a later change of the move count does not
// alter it.
void GameEngine::NotifySplashTimeStart() {
  _splashTimeIndex = 0;
  _splashTime = true;
  _splashMaxStep = StageManager::GetInstance()->StageMoves();
}

// On a still board the training goes on at once. Otherwise the request is kept as a flag, with its
// frame count started from 0.
void GameEngine::CheckTrainingPending() {
  if (!HaveMovingCubes()) {
    if (MessageWindow* window = MessageWindow::GetInstance()) window->CheckNextTrainingStep();
    return;
  }
  _checkTraningPendingFrameIndex = 0;
  _checkTraningPending = true;
}

void GameEngine::NotifyGamePlayOn() {
  _pendingCheckFrameIndex = 0;
  _pendingCheckIfCanSwitch = true;
}

// Clears _gamePlaying as well, so the next GameStart takes a new start time for the clock.
void GameEngine::GameDestroy() {
  ResetStageState();
  _gamePause = false;
  _gamePlaying = false;
  if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->HideWindowIM();
  HideHint();
  if (MessageWindow* window = MessageWindow::GetInstance()) window->CloseTrainingBannerIM();
  if (MusicManager* music = MusicManager::GetInstance())
    music->PlayBGM(MusicManager::BGM_CLIP_MAINMENU, 100);

  if (platform::GameObject* panel = _gamePanel.get()) {
    // Collected first and destroyed afterwards, because removing a child during the walk would
    // shift the indexes and skip its neighbour. Each reference is read again before use, as one
    // removal may take another piece with it.
    std::vector<platform::Ref<GameCube>> cubes;
    for (int i = 0; i < panel->childCount(); ++i)
      if (GameCube* cube = panel->GetChild(i)->GetComponent<GameCube>()) cubes.emplace_back(cube);
    for (auto& ref : cubes)
      if (GameCube* cube = ref.get()) cube->DestroyMeIm();
  }
  // Bullets still in the air go with their stage: a gather landing later
  // would count into the next one.
  for (platform::GameObject* holder :
       {_gamePanel.get(), _gamePanel ? _gamePanel->parent() : nullptr}) {
    // Both holders are searched, since gather bullets fly under the panel's parent and trap
    // bullets under the panel. Without a panel both entries are null.
    if (holder == nullptr) continue;
    std::vector<platform::Ref<platform::GameObject>> bullets;
    for (int i = 0; i < holder->childCount(); ++i) {
      platform::GameObject* child = holder->GetChild(i);
      if (child->GetComponent<EggBulletScript>() || child->GetComponent<GatherBullet>() ||
          child->GetComponent<FruitTrappedBulletScript>() ||
          child->GetComponent<WhiteJewelsFlyingScript>())
        bullets.emplace_back(child);
    }
    for (auto& ref : bullets)
      if (platform::GameObject* bullet = ref.get()) platform::DestroyImmediate(bullet);
  }
  if (platform::GameObject* background = _cubeBackground.get())
    platform::DestroyImmediate(background);
  DestroyGameBackground();
  lastMatchTime = Now();
  HideHint();
}

// Acts on leaving the application, not on coming back. A stage that is ending, or a game already
// paused, gets no window.
void GameEngine::OnApplicationPause(bool paused) {
  if (!paused) return;
  if (!_gamePlaying || _gameClear || _pendingGameLose || _pendingGameVictory || _gamePendingV ||
      _gamePause)
    return;
  if (MessageWindow* window = MessageWindow::GetInstance()) window->ShowPauseWindow();
}

/*
 * Advances the board by one frame, counting frames behind flags to turn them into delayed steps.
 * The early sections can run together in one frame, while from splash time on an active phase
 * returns early and so holds back the clock, the hint and row building. A pending win may pass to
 * splash time first, and game clear hands over to the time bonus. NextUpdateIn reads the same
 * flags to tell how soon the next frame is wanted, so the two must be kept in step.
 */
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameClock.h"
#include "pieces/GameCube.h"
#include "pieces/PowerTemplates.h"
#include "pieces/SplashTimeBulletScript.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/GameView.h"
#include "ui/windows/MessageWindow.h"

void GameEngine::Update() {
  OnGUI();
  if (_openingSettle) EndOpeningWhenSettled();

  // 1. Board shake.
  if (_shaking) {
    ++shakeFrameIndex;
    if (shakeFrameIndex <= SHAKE_MAX_FRAME) {
      platform::Random& rng = platform::Random::Current();
      const int dx = rng.RangeInclusive(-shakeAmt, shakeAmt - 1);
      const int dy = rng.RangeInclusive(-shakeAmt, shakeAmt - 1);
      // The offset is added to the saved origin, not to the current place, so the panel cannot
      // drift away during the shake.
      if (_gamePanel)
        _gamePanel->SetLocalPosition(
            _shakeOrigPosition + platform::Vec3(static_cast<float>(dx), static_cast<float>(dy)));
    } else {
      if (_gamePanel) _gamePanel->SetLocalPosition(_shakeOrigPosition);
      _shaking = false;
    }
  }

  // 2. Frame flag.
  destroyCubeCurrentFrameFlag = false;

  // 3. Delayed no-move check.
  if (_pendingCheckIfCanSwitch) {
    ++_pendingCheckFrameIndex;
    // Counted from 0, this passes on frame PENDING_CHECK_FRAME_GAP + 1. Zeroing the index during
    // the wait starts the wait over.
    if (_pendingCheckFrameIndex > PENDING_CHECK_FRAME_GAP) {
      _pendingCheckIfCanSwitch = false;
      if (!CheckIfCanSwitch()) {
        _gameReinitFrameIndex = 0;
        _gameReinitFlaging = true;
      }
    }
  }

  // 4. Delayed tutorial step.
  if (_checkTraningPending && !HaveMovingCubes()) {
    ++_checkTraningPendingFrameIndex;
    if (_checkTraningPendingFrameIndex > 6) {
      _checkTraningPending = false;
      if (MessageWindow* window = MessageWindow::GetInstance()) window->CheckNextTrainingStep();
    }
  }

  // 5. Reshuffle animation.
  if (_gameReinitFlaging) {
    // Frames 1 to 14 shrink the pieces, 15 changes their types, 16 to 29 grow them, 30 to 44 hold
    // and 45 finishes. HaveMovingCubes answers true throughout, because it tests this flag.
    const int f = ++_gameReinitFrameIndex;
    const float count = static_cast<float>(GAME_REINIT_FRAME_COUNT);
    if (f <= 14) {
      SetAllCubesScale(1.0f - static_cast<float>(f) / count);
    } else if (f == 15) {
      ReinitCubesTypes();
    } else if (f <= 29) {
      SetAllCubesScale(static_cast<float>(f - 15) / count);
    } else if (f >= 45) {
      SetAllCubesScale(1.0f);
      _gameReinitFlaging = false;
      if (!CheckDisappearAll() && !CheckIfCanSwitch()) {
        Trace("There is no swich you can do. Should restart this game!!! again");
        // No match and no possible swap: the whole animation runs again, and repeats until one of
        // the two turns up.
        _gameReinitFrameIndex = 0;
        _gameReinitFlaging = true;
      }
      lastMatchTime = Now();
    }
  }

  // 6. Super power strike.
  SuperPowerStep();

  // 7. View-window slide.
  if (_viewWindowSlipping) ViewWindowStep();

  // 8. Delayed obstacle check.
  if (_pendingCheckFruitsMoveFlag) {
    ++_pendingCheckFruitsFrameIndex;
    const int phase = _pendingCheckFruitsFrameIndex % PENDING_CHECK_FRUITS_MOVE_FRAME_GAP;
    if (phase == 15 && HavePigs()) DestoryAllPigs();
    if (phase == 0) {
      if (destroyingCubesFlag || _superPowerFlag || HaveMovingCubes()) {
        // Still busy, so the count goes back to 1 and phase 15 is passed again before the next
        // try. With a gap of 30 that try comes 29 frames later.
        _pendingCheckFruitsFrameIndex = 1;
      } else {
        CheckFruitsMoving();
        _pendingCheckFruitsMoveFlag = false;
      }
    }
  }

  // 9. Splash time.
  if (_splashTime) {
    // A volley is tried only on multiples of SPLASH_TIME_GAP. If pieces move on such a frame the
    // index still advances, so the next chance is a full gap away.
    if (_splashTimeIndex % SPLASH_TIME_GAP == 0 && !HaveMovingCubes() && !HavePowerSplashing())
      SplashTimeVolley();
    ++_splashTimeIndex;
    return;
  }

  // 10. Time bonus.
  if (_timeBonus) {
    ++_timeFrameIndex;
    if (_timeFrameIndex % _timeBonusFrameGap != 0) return;
    if (_timeBonusValue < 1) {
      _timeBonus = false;
      if (GameView* view = GameView::GetInstance()) view->NotifyGameClearFinish();
      return;
    }
    // With timeLimit 60 and a value of 20 this passes 40000, then 41000 on the next tick, so the
    // clock runs on towards the limit.
    if (GameClock* clock = GameClock::GetInstance())
      clock->UpdateTimeEx((timeLimit - _timeBonusValue) * 1000.0, timeLimit);
    if (_timeBonusValue % _timeBonusStep == 0) {
      UserManager::GetInstance()->AddCorns(1);
      // The sound needs a paying tick that is also a multiple of 20 frames: with a frame gap of 3
      // and a step of 1, every 60 frames.
      if (_timeFrameIndex % 20 == 0) {
        if (MusicManager* music = MusicManager::GetInstance())
          music->PlaySE(MusicManager::SE_CLIP_CORNS, 100, 2);
      }
    }
    --_timeBonusValue;
    return;
  }

  // 11. Game clear.
  if (_gameClear) {
    if (_gameClearIndex % 2 == 0) {
      const auto index = static_cast<std::size_t>(_gameClearIndex / 2);
      if (index < allCubes.size()) {
        if (GameCube* cube = allCubes[index].get()) cube->FallClear();
      }
    }
    ++_gameClearIndex;
    if (_gameClearIndex > GAME_CLEAR_FRAME_COUNTS) {
      _gameClear = false;
      _timeBonus = true;
      _timeFrameIndex = 0;
    }
    return;
  }

  // 12. Pending loss.
  if (_pendingGameLose) {
    ++_pendingFrameCount;
    if (_pendingFrameCount >= 13) {
      _pendingGameLose = false;
      if (GameView* view = GameView::GetInstance()) view->StageLose();
    }
    return;
  }

  // 13. Pending win.
  if (_pendingGameVictory) {
    if (!HaveMovingCubes()) ++_pendingFrameCount;
    if (_pendingFrameCount % GAME_OVER_PENDING_FRAMES == 0) {
      _pendingGameVictory = false;
      // On true, splash time takes over and SplashTimeVolley reports the victory once the moves
      // are used up.
      if (!StartSplashTimeInsteadOfWin())
        if (GameView* view = GameView::GetInstance()) view->StageVictory();
    }
    return;
  }

  // 14. Pause.
  if (_gamePause) return;

  // 15. Clock, time-out and hint.
  if (_gamePlaying && !_gamePendingV) {
    const TimePoint now = Now();
    const std::int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - _gameStartTime).count();
    if (GameClock* clock = GameClock::GetInstance())
      clock->UpdateTime(static_cast<double>(ms), timeLimit);
    if (ms > static_cast<std::int64_t>(timeLimit) * 1000) {
      Trace("GameEngine ||||| time out");
      GamePause();
      if (MessageWindow* window = MessageWindow::GetInstance()) window->StageFailed();
    }
    const std::int64_t sinceMatch =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - lastMatchTime).count();
    if (sinceMatch > HINT_GAP_SEC * 1000 && gameInitFinished) {
      // A reshuffle starts only if no hint can be shown and no swap exists. The time is reset
      // either way, so the next try is more than HINT_GAP_SEC away.
      if (!ShowHintEx() && !CheckIfCanSwitch()) {
        _gameReinitFrameIndex = 0;
        _gameReinitFlaging = true;
      }
      lastMatchTime = now;
    }
  }

  // 16. Row building.
  if (_gameState == GAME_STATE_INIT) BuildRowStep();
}

// Answers 0.0 while something is counting. Those flags are tested before the pause because Update
// runs their sections ahead of its own pause check, so they go on counting during a pause.
double GameEngine::NextUpdateIn() const {
  const bool counting = _shaking || _pendingCheckIfCanSwitch || _checkTraningPending ||
                        _gameReinitFlaging || _superPowerFlag || _viewWindowSlipping ||
                        _pendingCheckFruitsMoveFlag || _splashTime || _timeBonus || _gameClear ||
                        _pendingGameLose || _pendingGameVictory;
  if (counting) return 0.0;
  if (_gamePause) return kAtRest;
  return (_gamePlaying && !_gamePendingV) || _gameState == GAME_STATE_INIT ? 0.0 : kAtRest;
}

void GameEngine::BuildRowStep() {
  for (int i = 0; i < colum && _gameState == GAME_STATE_INIT; ++i) {
    if (_gameInitIndexX < row) GenerateCube(_gameInitIndexX, _gameInitIndexY);
    ++_gameInitIndexY;
    if (_gameInitIndexY >= colum) {
      _gameInitIndexY = 0;
      ++_gameInitIndexX;
    }
    if (_gameInitIndexX >= row) {
      // Leaving INIT ends the loop and keeps section 16 from building again, so it is set before
      // GamePostInit runs.
      _gameState = GAME_STATE_READY;
      if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->ShowWindow();
      GamePostInit();
    }
  }
  // An empty definition has nothing to build.
  if (_gameState == GAME_STATE_INIT && (row <= 0 || colum <= 0)) {
    _gameState = GAME_STATE_READY;
    if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->ShowWindow();
    GamePostInit();
  }
  ++_gameInitFrameIndex;
}

// One call does one thing, in this order: set off the power pieces, else turn leftover moves into
// bullets, else report the victory. Update repeats it until the last step clears _splashTime.
void GameEngine::SplashTimeVolley() {
  scoreFactor = 1;
  if (InvokeAllPowerFruits()) return;
  StageManager* stages = StageManager::GetInstance();
  const int moves = stages->StageMoves();
  if (moves > 0) {
    ResetBackgroundBlockFlags();
    int bullets = 0;
    // With 11 moves a volley takes 2 to 4 of them, say 3, and leaves 8. The last 4 or fewer go
    // together.
    if (moves <= 4) {
      bullets = moves;
      stages->SetStageMoves(0);
    } else {
      bullets = platform::Random::Current().RangeInclusive(2, 4);
      stages->SetStageMoves(moves - bullets);
    }
    if (GameTopBannerView* banner = GameTopBannerView::GetInstance()) banner->UpdateMoves();
    for (int i = 0; i < bullets; ++i) {
      int x = 0, y = 0;
      // Without a target no bullet is made, but its move is spent and the sound and score still
      // follow.
      GameCube* target = GetARandomFruit(x, y);
      if (_powerPanel && target != nullptr) {
        platform::GameObject* tmpl = splashTimeBulletTemplate
                                         ? splashTimeBulletTemplate.get()
                                         : PowerTemplates::SplashTimeBullet(_powerPanel->scene());
        platform::GameObject* bullet = platform::Instantiate(tmpl, _powerPanel.get());
        bullet->SetActive(true);
        bullet->SetName("powerTag");
        bullet->SetLocalScale({1, 1, 1});
        GameTopBannerView* banner = GameTopBannerView::GetInstance();
        platform::GameObject* from = banner != nullptr ? banner->bannerObj.get() : nullptr;
        if (from != nullptr) {
          platform::Vec3 p = from->WorldPosition();
          p.z -= 0.1f;
          bullet->SetWorldPosition(p);
        } else {
          // No banner: the bullets come down from above the window.
          bullet->SetLocalPosition({tileWidth * colum * 0.5f, tileHeight * CurrentTopRow(), -0.1f});
        }
        if (auto* script = bullet->GetComponent<SplashTimeBulletScript>()) script->SetTarget(x, y);
      }
      if (MusicManager* music = MusicManager::GetInstance())
        music->PlaySE(MusicManager::SE_CLIP_COMBO_2, 100, 3);
      if (GameView* view = GameView::GetInstance()) view->AddScore(2000);
    }
    return;
  }
  // Asked anew, because InvokeAllPowerFruits has run since Update tested it.
  if (!HaveMovingCubes()) {
    _splashTime = false;
    if (GameView* view = GameView::GetInstance()) view->StageVictory();
  }
}

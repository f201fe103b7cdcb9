/*
 * Drives a stage from its opening panel to its ending by chaining tweens and routines, telling the
 * board engine to start, clear or go away as each animation ends. A start sets up the score label
 * and scales the next-stage panel in; NextStage then shrinks it away and starts the engine. A win
 * is recorded at once, the victory routine plays and asks the engine to clear, and
 * NotifyGameClearFinish records again, destroys the board and moves the user on. Code that runs
 * after a delay looks the view and the engine up again through GetInstance, since either may have
 * gone meanwhile.
 */
#include "ui/game/GameView.h"

#include <string>

#include "board/GameEngine.h"
#include "pieces/FloatingTextManager.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/widgets/Label.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/effects/SpriteUpInDownOut1.h"
#include "ui/game/GameScreenBuilder.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/game/NextStageClick.h"
#include "ui/game/NextStagePanelClickScript.h"
#include "ui/game/NumberLabel.h"
#include "ui/map/MapPanel.h"
#include "ui/views/AdDisplay.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

using platform::GameObject;
using platform::Tween;
using platform::Vec3;

GameView* GameView::instance_ = nullptr;

namespace {

void Trace(const std::string& line) { platform::Log::Write("", line); }

void PlaySE(int id, int source) {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlaySE(id, 100, source);
}

void ShowView(int view) {
  if (UIManager* ui = UIManager::GetInstance()) ui->ShowView(view);
}

// The limits are strict and tested from the highest down: 80 gets no praise, 81 to 120 "Good!",
// 121 to 200 "Great!". On nullptr AddScoreByCombo shows the number alone.
const char* PraiseFor(int v) {
  if (v > 300) return "Wowooooo!";
  if (v > 200) return "Excelent!";
  if (v > 120) return "Great!";
  if (v > 80) return "Good!";
  return nullptr;
}

}  // namespace

GameView::~GameView() {
  // Another view may have registered itself since, so the pointer is cleared only while it still
  // names this one.
  if (instance_ == this) instance_ = nullptr;
}

void GameView::Start() {
  instance_ = this;
  _pause = false;
  if (_timeupPanel) _timeupPanelOrigPosition = _timeupPanel->localPosition();
  if (_nextStagePanel) _nextStagePanel->SetLocalScale(scaleToAmt);
  if (_completeLevelPanel) _completeLevelPanel->SetLocalScale(scaleToAmt);
}

// ---- score ----

void GameView::AddScore(int v) {
  _score += v;
  if (_scoreScript) _scoreScript->SetNumber(_score);
}

void GameView::AddScoreByCombo(int v) {
  if (v <= 0) return;
  if (viewObj) {
    FloatingTextManager::DisplayTextAt(viewObj.get(), 280, 280, "+" + std::to_string(v));
    if (const char* praise = PraiseFor(v))
      FloatingTextManager::DisplayTextAt(viewObj.get(), 220, 200, praise, 1.5f, 0.2f);
  }
  // Outside the viewObj check, so the points count even when there is no view to float the text
  // in. A combo of 150 shows "+150" and "Great!", then adds 150 here.
  AddScore(v);
}

void GameView::SetScoreLabelNow(int value) {
  // The NumberLabel wins when both are set; the plain label is only a fallback.
  if (_scoreScript)
    _scoreScript->SetNumberIm(value);
  else if (_scoreLabel)
    _scoreLabel->text = std::to_string(value);
}

// ---- starting a stage ----

void GameView::GameStartFromStage(int s) {
  _losing = false;
  _score = 0;
  stage = s;
  SetScoreLabelNow(0);
  StageManager::GetInstance()->GotoStage(s);
  // The panel's chapter and place are those of this stage, not of the last
  // one the panel was set for.
  if (NextStageClick* click = NextStageClick::GetInstance()) click->SetStage(s);
  // Without a panel this starts the engine before it returns, so the score reset and GotoStage
  // must already be done.
  ShowNextStagePanel({0, 0, -5}, {1.2f, 1.2f, 1.2f});
  UpdateNextStageNumSprites();
}

void GameView::GameStart() {
  Trace("GameStart   enter");
  _losing = false;
  _score = 0;
  // One below the first stage: the click gets 0 + 1 = 1, by the same stage + 1 rule as in
  // NotifyGameClearFinishExt.
  stage = 0;
  SetScoreLabelNow(0);
  if (NextStageClick* click = NextStageClick::GetInstance()) click->SetStage(stage + 1);
  ShowNextStagePanel({0, 0, -2}, {1, 1, 1});
  UpdateNextStageNumSprites();
}

// The panel scales in, then the stage starts; without a panel at once.
void GameView::ShowNextStagePanel(const Vec3& at, const Vec3& scale) {
  // Both click scripts are armed before the panel check, because NextStage disarms them. Arming
  // them later would leave them armed after the path without a panel.
  if (NextStageClick* click = NextStageClick::GetInstance()) click->SetReady(true);
  if (auto* click = NextStagePanelClickScript::GetInstance()) click->SetReady(true);
  if (!_nextStagePanel) {
    NextStage();
    return;
  }
  // The last NextStage left the panel at the stage label, shrunk to 0.14 and faded to alpha 0, so
  // position, scale and alpha are all put back before it grows again.
  _nextStagePanel->SetLocalPosition(at);
  _nextStagePanel->SetLocalScale(scaleToAmt);
  _nextStagePanel->SetAlpha(1.0f);
  Tween::ScaleTo(_nextStagePanel.get(), scale, tweenInTime)
      .OnComplete(
          [] {
            if (GameView* view = GameView::GetInstance()) view->NextStage();
          },
          _nextStagePanel.get());
}

void GameView::NextStage() {
  // The panel is spent: it starts one stage, by its click or its timer.
  if (NextStageClick* click = NextStageClick::GetInstance()) click->SetReady(false);
  if (auto* click = NextStagePanelClickScript::GetInstance()) click->SetReady(false);
  PlaySE(15, 2);
  if (!_nextStagePanel) {
    if (GameEngine* engine = GameEngine::GetInstance()) engine->GameStart();
    return;
  }
  // The shrink, the move and the fade share tweenOutTime and so end together, and only then does
  // the engine start.
  Tween::ScaleTo(_nextStagePanel.get(), {0.14f, 0.14f, 0.14f}, tweenOutTime)
      .OnComplete(
          [] {
            if (GameEngine* engine = GameEngine::GetInstance()) engine->GameStart();
          },
          _nextStagePanel.get());
  // The panel flies into the stage's name over the board and fades there: a
  // badge too small to read would hang over the banner for the whole stage.
  Tween::MoveTo(_nextStagePanel.get(), {0, GameScreenBuilder::kStageLabelY, 0}, tweenOutTime);
  Tween::AlphaTo(_nextStagePanel.get(), 0.0f, tweenOutTime);
}

void GameView::UpdateNextStageNumSprites() {
  // The number shown is the user's current stage, not this view's own field, which GameStart
  // leaves at 0. UserManager must exist by now, as its pointer is not tested.
  const int current = UserManager::GetInstance()->Stage();
  Trace("UpdateNextStageNumSprites  stage=" + std::to_string(current));
  if (_nextStageLabel) _nextStageLabel->text = std::to_string(current);
}

// Keeps _score and redraws it, unlike the other starts, so a restored score has to be set before
// the call. It opens no panel and does not start the engine.
void GameView::GameStartFromRecord() {
  stage = 1;
  SetScoreLabelNow(_score);
  StageManager::GetInstance()->GotoStage(1);
}

// ---- victory ----

void GameView::RecordStageWon() {
  // The record goes to the user's current stage, so this must run before NotifyGameClearFinish
  // moves that stage on.
  const int s = UserManager::GetInstance()->Stage();
  StageManager::RecordStageWon(s, GameTopBannerView::StarsForScore(_score), _score);
  // The map's button shows the stars just earned.
  if (MapPanel* map = MapPanel::GetInstance()) map->UpdateStageStatus(s);
}

void GameView::StageVictory() {
  if (GameObject* owner = RoutineOwner()) owner->scene().StartRoutine(owner, ShowVictoryCo());
  PlaySE(12, 2);
  const int s = UserManager::GetInstance()->Stage();
  StageManager::SetStageLocked(s + 1, false);
  // The highest stage only rises: winning stage 5 unlocks 6 and lifts a highest stage of 4 to 5,
  // while winning stage 2 again leaves it alone.
  if (StageManager::HighestStage() < s) StageManager::SetHighestStage(s);
  RecordStageWon();
  // RecordStageWon has refreshed the button of stage s; this refreshes the one just unlocked.
  if (MapPanel* map = MapPanel::GetInstance()) map->UpdateStageStatus(s + 1);
}

GameObject* GameView::RoutineOwner() {
  GameView* view = GetInstance();
  if (view == nullptr) return nullptr;
  // Preferred because SpriteText hangs its texts under this panel; on viewObj a routine still runs
  // its waits and engine calls, but shows no text. Mind the spelling: _gameOverPanel is a separate
  // field, used by the time-up endings.
  if (view->_gameoverPanel) return view->_gameoverPanel.get();
  return view->viewObj.get();
}

void GameView::SpriteText(const char* sprite, Vec3 at, float lastTime) {
  if (!spriteTextTemplate || !_gameoverPanel) return;
  GameObject* text =
      _gameoverPanel->scene().Instantiate(spriteTextTemplate.get(), _gameoverPanel.get());
  text->SetActive(true);
  text->SetLocalScale({0, 0, 0});
  text->SetLocalPosition(at);
  if (auto* effect = text->GetComponent<SpriteUpInDownOut1>()) {
    effect->spriteName = sprite;
    effect->inYOffsetStarPos = 200;
    effect->depth = 100;
    effect->lastTime = lastTime;
  }
}

// Static, and it fetches the view anew after each wait instead of holding a pointer across it. The
// texts come at 0 and 0.3 seconds and GameClear at 2.3; that call does not depend on the view, so
// the clear goes on without one.
platform::Routine GameView::ShowVictoryCo() {
  if (GameView* view = GetInstance()) {
    PlaySE(4, 3);
    view->_showAnimFlag = true;
    view->SpriteText("Text-You", {-70, 90, -10}, 1.5f);
  }
  co_await platform::WaitSeconds(0.3f);
  if (GameView* view = GetInstance()) view->SpriteText("Text-Win", {60, -40, -10}, 1.2f);
  co_await platform::WaitSeconds(2.0f);
  if (GameView* view = GetInstance()) view->_showAnimFlag = true;
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameClear();
}

void GameView::NotifyGameClearFinish() {
  // Read before SetStage changes it. RecordStageWon must also come before ReInitStageData, since
  // StarsForScore measures the score against the loaded stage.
  const int s = UserManager::GetInstance()->Stage();
  Trace("NotifyGameClearFinish   stage=" + std::to_string(s));
  // The clearing run may have added to the score since the win.
  RecordStageWon();
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  if (AdBannerManager* ads = AdBannerManager::GetInstance()) ads->ShowInterstitialAD();
  // STAGE_NUM is the last stage: clearing the one before it still leads on to it, while clearing
  // STAGE_NUM itself leaves the user's stage unchanged and goes to the main view.
  if (s < MapPanel::STAGE_NUM) {
    UserManager::GetInstance()->SetStage(s + 1);
    StageManager::GetInstance()->ReInitStageData(s + 1);
    ShowView(UIManager::VIEW_GAME);
  } else {
    ShowView(UIManager::VIEW_MAIN);
    if (MessageWindow* windows = MessageWindow::GetInstance()) {
      windows->CloseStageDescWindow();
      windows->ShowWarning("Congratulations! You finished all levels! New levels is coming soon!");
    }
  }
}

void GameView::NotifyGameClearFinishExt() {
  ShowView(UIManager::VIEW_GAME);
  if (NextStageClick* click = NextStageClick::GetInstance()) click->SetStage(stage + 1);
  ShowNextStagePanel({0, 0, -2}, {1, 1, 1});
  UpdateNextStageNumSprites();
}

// ---- loss ----

void GameView::StageLose() {
  // Only opens the fail window; the board is kept until that window's close leads to StageFailed.
  Trace("StageLose   enter");
  if (MessageWindow* windows = MessageWindow::GetInstance()) windows->StageFailed();
}

void GameView::StageFailed() {
  // The pause window's exit must not resume the board under the sequence.
  _losing = true;
  if (MessageWindow* windows = MessageWindow::GetInstance()) {
    windows->ClosePauseWindow();
    windows->StageFailedClose();
  }
  if (GameObject* owner = RoutineOwner()) {
    owner->scene().StartRoutine(owner, ShowLoseCo());
  } else {
    // Nothing to show the sequence on: end the stage at once.
    if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
    ShowView(UIManager::VIEW_SPLASH);
  }
}

// Timed like ShowVictoryCo, with the end at 2.3 seconds. _losing stays true through both waits and
// drops just before the board is destroyed.
platform::Routine GameView::ShowLoseCo() {
  if (GameView* view = GetInstance()) {
    PlaySE(5, 3);
    view->_showAnimFlag = true;
    view->SpriteText("Text-Game", {-70, 90, -10}, 1.5f);
  }
  co_await platform::WaitSeconds(0.3f);
  if (GameView* view = GetInstance()) view->SpriteText("Text-Over", {60, -40, -10}, 1.2f);
  co_await platform::WaitSeconds(2.0f);
  if (GameView* view = GetInstance()) {
    view->_showAnimFlag = true;
    view->_losing = false;
  }
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  ShowView(UIManager::VIEW_SPLASH);
  if (AdBannerManager* ads = AdBannerManager::GetInstance()) ads->ShowInterstitialAD();
}

// ---- the view's own pause panel and older endings ----

void GameView::MovePanel(const platform::Ref<GameObject>& panel, Vec3 to, float seconds) {
  // Callers go on without waiting for the slide. Where a step must follow it, as in GameResume,
  // the tween is made directly with OnComplete.
  if (panel) Tween::MoveTo(panel.get(), to, seconds);
}

void GameView::GamePause() {
  GameEngine* engine = GameEngine::GetInstance();
  // Refuses when the engine is already paused, so _pause means that this view made the pause.
  // GameResume, RestartLevel and NewGame test it and thus leave a pause made elsewhere alone.
  if (engine == nullptr || !engine->GameTimePlaying() || _pause || engine->IsGamePause()) return;
  engine->GamePause();
  _pause = true;
  MovePanel(_pausePanel, {0, 0, -2}, 1.0f);
}

void GameView::GameResume() {
  if (!_pause) return;
  // _pause is cleared only here, after the slide, so a GamePause during the slide is refused.
  auto resume = [] {
    if (GameEngine* engine = GameEngine::GetInstance()) engine->GameResume();
    if (GameView* view = GameView::GetInstance()) view->_pause = false;
  };
  // The board stays paused until the panel has slid away.
  if (!_pausePanel) {
    resume();
    return;
  }
  Tween::MoveTo(_pausePanel.get(), {-768, 0, 0}, 1.0f).OnComplete(resume, _pausePanel.get());
}

void GameView::RestartLevel() {
  if (!_pause) return;
  // Cleared directly and not through GameResume: the board is about to be destroyed, so nothing
  // needs resuming.
  _pause = false;
  MovePanel(_pausePanel, {-768, 0, 0}, 1.0f);
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  ShowView(UIManager::VIEW_GAME);
}

void GameView::NewGame() {
  if (!_pause) return;
  _pause = false;
  MovePanel(_pausePanel, {-768, 0, 0}, 1.0f);
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  // RestartLevel only shows the game view again; this zeroes the score and opens the next-stage
  // panel.
  GameStart();
}

void GameView::BackMainMenuEx() {
  MovePanel(_pausePanel, {-768, 0, 0}, 2.0f);
  _pause = false;
  ShowView(UIManager::VIEW_MAIN);
}

void GameView::BackMainMenu() {
  MovePanel(_gameOverPanel, {768, 0, 0}, 2.0f);
  ShowView(UIManager::VIEW_MAIN);
}

void GameView::TimeUp() {
  Trace("TimeUp   enter");
  auto out = [] {
    if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
    ShowView(UIManager::VIEW_MAIN);
  };
  if (!_gameOverPanel) {
    out();
    return;
  }
  GameObject* panel = _gameOverPanel.get();
  // Copied to locals so that the nested callbacks hold values and not this view.
  const Vec3 collapsed = scaleToAmt;
  const float outTime = tweenOutTime;
  // The panel grows, collapses, and only then does out run: with the default times, 2 + 1 = 3
  // seconds after the call.
  Tween::ScaleTo(panel, {1, 1, 1}, tweenInTime)
      .OnComplete([panel, collapsed, outTime,
                   out] { Tween::ScaleTo(panel, collapsed, outTime).OnComplete(out, panel); },
                  panel);
}

void GameView::OnTimeupFadeInCompleteEx() {
  timeupFrameCount = 0;
  timeupStart = true;
}

void GameView::Update() {
  if (!timeupStart) return;
  ++timeupFrameCount;
  // The test is strict, so with a limit of 60 the panel goes on the 61st update after the count
  // starts.
  if (timeupFrameCount > TIME_UP_LAST_FRAMES) OnTimeupFadeInComplete();
}

void GameView::OnTimeupFadeInComplete() {
  // Cleared first so that Update stops counting and this runs once for each time-up.
  timeupStart = false;
  if (GameEngine* engine = GameEngine::GetInstance()) engine->GameDestroy();
  MovePanel(_timeupPanel, {-768, 0, 0}, 2.0f);
  if (_score >= _target) return;
  UserManager* user = UserManager::GetInstance();
  // A score equal to the high score counts as new: against 500, a 499 brings the game-over panel,
  // while 500 is stored and brings the new-score panel.
  if (_score < user->GetHighScore()) {
    MovePanel(_gameOverPanel, {0, 0, -2}, 2.0f);
  } else {
    user->SetNewHighScore(_score);
    MovePanel(_newScorePanel, {0, 0, -2}, 2.0f);
  }
}

void GameView::NewScoreInputComplete(const std::string& name) {
  // Only the name is saved here; OnTimeupFadeInComplete stored the score before it showed the
  // panel.
  UserManager::GetInstance()->SetUserName(name);
  MovePanel(_newScorePanel, {-768, 0, 0}, 2.0f);
  MovePanel(_gameOverPanel, {0, 0, -2}, 2.0f);
}

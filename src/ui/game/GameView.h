#pragma once

#include <string>

#include "platform/draw/Math.h"
#include "platform/motion/Routine.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Label;
}  // namespace platform

class NumberLabel;

// The in-game screen: the running score of the stage, the next-stage panel
// that opens every stage, the short victory and lose sequences, and the
// move to the next stage or back to the map once a stage is cleared. Its
// scene objects are set by the screen that builds it; without them (a bare
// stage) the sequences are skipped and only the score and records are kept.
class GameView {
 public:
  static constexpr int TIME_UP_LAST_FRAMES = 60;

  virtual ~GameView();

  static GameView* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  // Registers the instance and collapses its panels (first enable).
  void Start();

  int Score() const { return _score; }
  void SetScore(int score) { _score = score; }
  int Stage() const { return stage; }
  void SetStage(int s) { stage = s; }
  int Target() const { return _target; }
  void SetTarget(int t) { _target = t; }
  bool Paused() const { return _pause; }
  // The lose sequence runs: the board is being given up.
  bool Losing() const { return _losing; }

  // Starting a stage.
  virtual void GameStartFromStage(int stage);
  void GameStart();
  void NextStage();
  void UpdateNextStageNumSprites();
  void GameStartFromRecord();
  void Replay() { GameStart(); }
  void FirstStage() {}

  // The fail window's close: the lose sequence.
  virtual void StageFailed();
  // Opens the game view with the next-stage panel for the following stage.
  virtual void NotifyGameClearFinishExt();

  // What the board tells the screen.
  virtual void AddScore(int v);
  void AddScoreByCombo(int v);
  virtual void StageVictory();
  virtual void StageLose();
  virtual void NotifyGameClearFinish();

  // The view's own pause panel and the older score-target endings.
  void GamePause();
  void GameResume();
  void RestartLevel();
  void NewGame();
  void BackMainMenuEx();
  void BackMainMenu();
  void TimeUp();
  void OnTimeupFadeInCompleteEx();
  void OnTimeupFadeInComplete();
  void NewScoreInputComplete(const std::string& name);
  // One frame of the view (the time-up count).
  void Update();

  // The stage shown; the board loads this stage's definition.
  int stage = 1;

  // Scene objects; set by the screen that builds the view.
  platform::Ref<platform::GameObject> viewObj;  // the view itself; floating texts rise in it
  platform::Ref<platform::GameObject> _gameoverPanel;
  platform::Ref<platform::GameObject> _nextStagePanel;
  platform::Ref<platform::Label> _nextStageLabel;
  platform::Ref<platform::GameObject> _completeLevelPanel;
  platform::Ref<platform::GameObject> spriteTextTemplate;
  platform::Ref<platform::GameObject> _timeupPanel;
  platform::Ref<platform::GameObject> _gameOverPanel;
  platform::Ref<platform::GameObject> _newScorePanel;
  platform::Ref<platform::GameObject> _pausePanel;
  platform::Ref<platform::Label> _scoreLabel;
  platform::Ref<NumberLabel> _scoreScript;

  float tweenInTime = 2.0f;
  float tweenOutTime = 1.0f;
  platform::Vec3 _stagePanelPos{-55, 426, -1};
  platform::Vec3 _timeupPanelOrigPosition;
  platform::Vec3 scaleToAmt{0.001f, 0.001f, 0.001f};
  bool timeupStart = false;
  int timeupFrameCount = 0;
  bool _showAnimFlag = false;

 private:
  void ShowNextStagePanel(const platform::Vec3& at, const platform::Vec3& scale);
  void SetScoreLabelNow(int value);
  void RecordStageWon();
  void SpriteText(const char* sprite, platform::Vec3 at, float lastTime);
  void MovePanel(const platform::Ref<platform::GameObject>& panel, platform::Vec3 to, float s);
  static platform::GameObject* RoutineOwner();
  static platform::Routine ShowVictoryCo();
  static platform::Routine ShowLoseCo();

  static GameView* instance_;
  int _target = 0;
  int _score = 0;
  bool _pause = false;
  bool _losing = false;
};

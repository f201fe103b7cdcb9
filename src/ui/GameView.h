#pragma once

// The in-game screen. For now only the running score that the score-mode
// victory test reads; the screen comes with the in-game view.
class GameView {
 public:
  virtual ~GameView();

  static GameView* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() { instance_ = this; }

  int Score() const { return _score; }
  void SetScore(int score) { _score = score; }

  // Starts the given stage on the game screen (entering the game view).
  virtual void GameStartFromStage(int /*stage*/) {}
  // The fail window's close: the lose sequence.
  virtual void StageFailed() {}
  // Opens the game view with the next-stage panel for the following stage.
  virtual void NotifyGameClearFinishExt() {}

  // What the board tells the screen; the screen's own texts and windows
  // come with the in-game view.
  virtual void AddScore(int v) { _score += v; }
  virtual void StageVictory() {}
  virtual void StageLose() {}
  virtual void NotifyGameClearFinish() {}

  // The stage shown; the board loads this stage's definition.
  int stage = 1;

 private:
  static GameView* instance_;
  int _score = 0;
};

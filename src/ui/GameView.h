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

 private:
  static GameView* instance_;
  int _score = 0;
};

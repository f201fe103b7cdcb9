#pragma once

// The board engine of a stage. For now it holds only what the stage manager
// and the stage table ask of it; the board itself comes with the engine.
class GameEngine {
 public:
  virtual ~GameEngine();

  // The scene object registers itself when it starts; nothing before that.
  static GameEngine* GetInstance() { return instance; }
  static void ClearInstance() { instance = nullptr; }
  void Start() { instance = this; }

  // A pending loss becomes a pending victory; a pending victory stays.
  virtual void GameVictoryPending();
  bool GamePendingEnd() const { return pendingVictory_ || pendingLose_; }
  bool VictoryPending() const { return pendingVictory_; }

  // Enemy pieces (codes 13 to 15) on the board; none without a board.
  virtual bool HasCubeEnemy() const { return false; }
  virtual int CubeEnemyNum() const { return 0; }
  virtual bool TrapBulletFlying() const { return false; }

  // Size of the current board, written by the stage manager at every load.
  int row = 0;
  int colum = 0;
  int cubeTypeCount = 0;
  bool splashTime = false;

  static GameEngine* instance;

 protected:
  bool pendingVictory_ = false;
  bool pendingLose_ = false;
};

#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "board/CellGrid.h"
#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Sprite;
}  // namespace platform

class GameCube;

// The board engine of the game scene: one instance on the object "GameEngine"
// serves every stage in turn. It holds the board of the stage being played,
// the stage's phase flags and clock, and runs the per-frame step. Cells are
// (row, column), row 0 at the bottom. The implementation is split by concern
// over GameEngine_*.cpp.
class GameEngine : public platform::Behaviour {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Layout = std::array<std::array<int, 8>, 9>;

  // Stage states.
  static constexpr int GAME_STATE_NONE = 0;
  static constexpr int GAME_STATE_INIT = 1;
  static constexpr int GAME_STATE_READY = 2;
  static constexpr int GAME_STATE_DISTROYING = 3;
  static constexpr int GAME_STATE_OVER = 4;

  // Piece type codes.
  static constexpr int GAME_CUBE_SWITCHING = -2;
  static constexpr int GAME_CUBE_DESTROYING = -1;
  static constexpr int GAME_CUBE_NONE = 0;
  static constexpr int GAME_CUBE_TYPE1 = 1;
  static constexpr int GAME_CUBE_TYPE2 = 2;
  static constexpr int GAME_CUBE_TYPE3 = 3;
  static constexpr int GAME_CUBE_TYPE4 = 4;
  static constexpr int GAME_CUBE_TYPE5 = 5;
  static constexpr int GAME_CUBE_TYPE6 = 6;
  static constexpr int GAME_CUBE_TYPE7 = 7;
  static constexpr int GAME_CUBE_FIRE = 1;
  static constexpr int GAME_CUBE_WATER = 2;
  static constexpr int GAME_CUBE_METAL = 3;
  static constexpr int GAME_CUBE_WOOD = 4;
  static constexpr int GAME_CUBE_STONE = 5;
  static constexpr int GAME_CUBE_BLACK = 6;
  static constexpr int GAME_CUBE_LIGHT = 7;

  // Frame counts, times, sizes and speeds.
  static constexpr int MAX_STAR_NUMBERS = 5;
  static constexpr int GAME_INIT_FRMAE_GAP = 1;
  static constexpr int GAME_CLEAR_GAP = 2;
  static constexpr int GAME_CLEAR_FRAME_COUNTS = 200;
  static constexpr int GAME_OVER_PENDING_FRAMES = 12;
  static constexpr int HINT_GAP_SEC = 4;
  static constexpr int SPLASH_TIME_GAP = 100;
  static constexpr int GAME_REINIT_FRAME_COUNT = 15;
  static constexpr int INTERSTITIAL_GAP_FRAMES = 20;
  static constexpr int DESTROYING_CUBES_FRAME_GAP = 2;
  static constexpr int DESTORYING_CUBES_TIME_MS = 400;
  static constexpr int CUBE_DAMAGE = 15;
  static constexpr float SPEED_FACTOR_ACC = 0.1f;
  static constexpr int SHAKE_MAX_FRAME = 12;
  static constexpr int SHAKE_FRAME = 6;
  static constexpr float SHAKE_Y_OFFSET = 1.0f;
  static constexpr float SHAKE_BACK_FACTOR = 0.3f;
  static constexpr int SUPER_POWER_FRAME_MAX = 5;
  static constexpr int PENDING_CHECK_FRAME_GAP = 30;
  static constexpr int PENDING_CHECK_FRUITS_MOVE_FRAME_GAP = 30;
  static constexpr int CHECK_ICE_SPREAD_GAP = 2;
  static constexpr int GAME_BACKGROUND_SPLASH_GAP = 10;
  static constexpr int DESTROYING_CUBES_AFTER_LAST_FRAME = 2;
  static constexpr int BIRTH_PLACE_OFFSET = 1200;
  static constexpr float SPEED_FACTOR_INIT = 2.0f;
  static constexpr float SPEED_MAX = 2.4f;

  // View window.
  static constexpr int CURRENT_WINDOW_HEIGHT = 9;
  static constexpr float VIEW_WINDOW_MOVE_INIT_SPEED = 100.0f;
  static constexpr float VIEW_WINDOW_MOVE_SPEED_STEP = 2.0f;
  static constexpr float VIEW_WINDOW_MOVE_SPEED_MAX = 240.0f;
  static constexpr float SPEED_DE_Y_POS_LEVEL_MAGIC = 150.0f;
  static constexpr int MUSHROOM_VIEW_WINDOW_OFFSET_GAP = 2;
  static constexpr int ENEMY_VIEW_WINDOW_OFFSET_GAP = 6;
  static constexpr int GLASSES_VIEW_WINDOW_OFFSET_GAP = 6;
  static constexpr int MUD_VIEW_WINDOW_OFFSET_GAP = 3;

  static constexpr int CUBE_POWER_0 = 0;
  static constexpr int CUBE_POWER_1 = 1;
  static constexpr int CUBE_POWER_2 = 2;
  static constexpr int CUBE_POWER_3 = 3;
  static constexpr int CUBE_POWER_4 = 4;

  // Direction families; each has its own order.
  static constexpr int HINT_DRECTION_LEFT = 1;
  static constexpr int HINT_DRECTION_RIGHT = 2;
  static constexpr int HINT_DRECTION_UP = 3;
  static constexpr int HINT_DRECTION_DOWN = 4;
  static constexpr int SWIPE_DIRECTION_LEFT = 1;
  static constexpr int SWIPE_DIRECTION_RIGHT = 2;
  static constexpr int SWIPE_DIRECTION_UP = 3;
  static constexpr int SWIPE_DIRECTION_DOWN = 4;
  static constexpr int SWIPE_DIRECTION_LEFTUP = 5;
  static constexpr int SWIPE_DIRECTION_LEFTDOWN = 6;
  static constexpr int SWIPE_DIRECTION_RIGHTUP = 7;
  static constexpr int SWIPE_DIRECTION_RIGHTDOWN = 8;
  static constexpr int CONNECT_LEFT = 1;
  static constexpr int CONNECT_RIGHT = 2;
  static constexpr int CONNECT_UP = 3;
  static constexpr int CONNECT_DOWN = 4;
  static constexpr int CONNECT_LEFTUP = 5;
  static constexpr int CONNECT_LEFTDOWN = 6;
  static constexpr int CONNECT_RIGHTUP = 7;
  static constexpr int CONNECT_RIGHTDOWN = 8;
  static constexpr int CUBE_LINE_UP = 1;
  static constexpr int CUBE_LINE_DOWN = 2;
  static constexpr int CUBE_LINE_LEFT = 3;
  static constexpr int CUBE_LINE_RIGHT = 4;
  static constexpr int CUBE_LINE_LEFTUP = 5;
  static constexpr int CUBE_LINE_LEFTDOWN = 6;
  static constexpr int CUBE_LINE_RIGHTUP = 7;
  static constexpr int CUBE_LINE_RIGHTDOWN = 8;
  static constexpr int CHECK_DIRECTION_LEFT = 1;
  static constexpr int CHECK_DIRECTION_RIGHT = 2;
  static constexpr int CHECK_DIRECTION_UP = 3;
  static constexpr int CHECK_DIRECTION_LEFTUP = 4;
  static constexpr int CHECK_DIRECTION_RIGHTUP = 5;
  static constexpr int CHECK_DIRECTION_DOWN = 6;
  static constexpr int CHECK_DIRECTION_LEFTDOWN = 7;
  static constexpr int CHECK_DIRECTION_RIGHTDOWN = 8;

  static constexpr const char* LOG_PREFIX = "GameEngine";

  GameEngine();
  // The engine is one per scene; no copies (Instantiate leaves it behind).
  GameEngine(const GameEngine&) = delete;
  ~GameEngine() override;

  // The scene object registers itself when it starts; nothing before that.
  static GameEngine* GetInstance() { return instance; }
  static void ClearInstance() { instance = nullptr; }
  static GameEngine* instance;

  // ---- platform events ----
  void Start() override;
  void Update() override;  // the per-frame step
  // The GUI step: the back key on every view. It runs at the head of each
  // frame's step, ahead of anything that could end the step early.
  void OnGUI();
  void OnApplicationPause(bool paused) override;

  // ---- frames a window may leave out ----
  // Every frame while the board plays, shakes, reshuffles or runs any of
  // its counted steps; none with no stage under way or the stage paused.
  double NextUpdateIn() const override;

  void OnDestroy() override;

  // ---- lifecycle ----
  void GameStart();
  void GamePause();
  void GameResume();
  bool IsGamePause() const { return _gamePause; }
  bool GameTimePlaying() const { return _gamePlaying; }
  void GameDestroy();
  void GameDestroyDelay(int /*frames*/) {}
  // A pending loss becomes a pending victory; a pending victory stays.
  virtual void GameVictoryPending();
  void GameLosePending();
  bool GamePendingEnd() const { return _pendingGameVictory || _pendingGameLose; }
  bool VictoryPending() const { return _pendingGameVictory; }
  bool HaveGatherBulletFlying() const;
  void GameClear();
  void NotifySplashTimeStart();
  void CheckTrainingPending();
  void NotifyGamePlayOn();
  void AddTime(float seconds);
  void Shake(int amount);
  int ToState(int state);
  bool InState(int state) const { return _gameState == state; }
  void CheckInterstitial();
  int StarNum() const { return starNum; }
  void SetStarNum(int v) { starNum = v; }
  platform::GameObject* GamePanel() const { return _gamePanel.get(); }
  bool BombPressed() const { return bombPressed; }
  void SetBombPressed(bool v) { bombPressed = v; }
  bool TimeMode() const { return timeMode; }
  bool UserPlayedThisRound() const { return _userPlayedThisRound; }
  bool VideoAdsBonusFlag() const { return _videoAdsBonusFlag; }
  void SetVideoAdsBonusFlag(bool v) { _videoAdsBonusFlag = v; }
  int CurrentDiamondNum() const { return _currentDiamondNum; }
  void SetCurrentDiamondNum(int v) { _currentDiamondNum = v; }
  bool DestoryCubeCurrentFrameFlag() const { return destroyCubeCurrentFrameFlag; }
  void SetDestoryCubeCurrentFrameFlag(bool v) { destroyCubeCurrentFrameFlag = v; }
  bool PausedByInterstitial() const { return _pausedByInterstitial; }
  // Whole milliseconds on the stage clock now.
  std::int64_t ElapsedMillis() const;

  // ---- building (Part of the stage start and the row builder) ----
  void GenerateGameBackground();
  void GenerateGameTileBackground();
  void DestroyGameBackground();
  void DestroyGameTileBackground();
  bool IsWallOnBorder(int x, int y) const;
  bool NotValidCube(int x, int y) const;
  void InitCubeData();
  int GenerateRandomType(int xCo, int yCo);
  int GetCubeTypeEx(int xCo, int yCo) const;
  int GetCubeTypeEx1(int xCo, int yCo) const;
  void GenerateDiamondPos();
  void GenerateGatherType();
  int GetGatherType(int index) const;
  void GenerateCube(int xCo, int yCo);
  void GamePostInit();
  static const Layout* TrainingLayout(int stage);

  // ---- view window ----
  void InitViewWindow();
  void SetViewWindowByY(float y);
  void StartupViewWindowMove();
  void MoveViewWindowTo(int startRow);
  void CheckViewWindowMoving();
  void ViewWindowStep();
  void DestoryCubesAboveRow();
  void CheckEmptyCubeAll();
  void CheckPowerFruitFlyAgain(int r);
  int CurrentWindowStartRow() const { return _currentWindowStartRow; }
  int CurrentTopRow() const { return _currentWindowStartRow + CURRENT_WINDOW_HEIGHT; }
  bool IsViewWindowMoving() const { return _viewWindowSlipping; }

  // ---- pieces report here ----
  bool NotifyClickCube(int xCo, int yCo, GameCube* cube);
  void NotifyCubeDragged(int xCo, int yCo, int direction, GameCube* cube);
  void NotifyCubeDragSwipeFinished(int xCo, int yCo, GameCube* cube);
  void CubeAtPosition(int xCo, int yCo, int type, GameCube* cube);
  bool HaveMovingCubes() const;
  bool HaveDestroyingCubes() const;
  bool DestroyingCubes() const { return destroyingCubesFlag || _superPowerFlag; }
  void NotifyCubeDestroyed(int xCo, int yCo, GameCube* cube, int lastX, int lastY, bool checkWall);
  void NotifyCubeBirth(platform::GameObject* object, int cubeType, int xCo, int yCo);
  void NotifyMoveCubes(int lastX, int lastY, GameCube* cube, int cubeType, int xCo, int yCo);
  void NotifyDestroyCubes(int xCo, int yCo, GameCube* cube);
  void NotifyFalling(int xCo, int yCo, GameCube* cube);
  void NotifyDestroying(int xCo, int yCo, GameCube* cube);
  void RemoveFalling(GameCube* cube);
  void AddFalling(GameCube* cube);
  float GetCubeMoveSpeed() const;
  float GetCubeFallSpeed() const { return _cubeMoveSpeed; }
  bool HavePowerSplashing() const;
  bool SplashingCubes() const { return _splashTime && HavePowerSplashing(); }
  bool HavePowerFlying() const { return false; }
  bool HaveEggFlying() const { return _flyEggNumber > 0; }
  bool WhiteJewelsFlying() const { return _whiteJewelsFlying > 0; }
  void SetAllCubesScale(float scale);

  // ---- grid bookkeeping and queries ----
  // Every travelling piece asks it in every step.
  platform::Vec3 GetCubePosition(int x, int y) const {
    return {tileWidth * (static_cast<float>(y) + 0.5f), tileHeight * (static_cast<float>(x) + 0.5f),
            -0.5f};
  }
  platform::Vec3 GetCubeWorldPosition(int x, int y) const;
  void NotifyCubeTypeChanged(int xCo, int yCo, int t, GameCube* cube);
  void NotifyCubeTypeChangeReflection(int xCo, int yCo, int tType, GameCube* cube);
  void UpdateCubeObject() {}
  void SyncCubeDatas() {}
  bool HaveCubeWithTarget(int x, int y) const;
  bool HaveCubeWithTargetExChained(int x, int y) const;
  bool HaveCubeWithTargetExDestroying(int x, int y) const;
  GameCube* GetCubeWithTarget(int x, int y) const;
  float GetCubePosYWithTarget(int x, int y) const;
  float GetCubePosYWithTargetEx(int x, int y) const;
  GameCube* GetCubeScriptWithTarget(int /*x*/, int /*y*/) const { return nullptr; }
  bool IsValidXY(int x, int y) const;
  bool CubeValid(int x, int y) const;
  bool IsCubeBug(int x, int y) const;
  bool IsFixedTrappedFruit(int x, int y) const;
  bool CubeChain(int x, int y) const;
  bool CubeDChain(int x, int y) const;
  int GetToppestRow() const;
  bool CanTouchToppestRow(int y) const;
  std::string GetCubeTypeStringEx(int x, int y) const;
  std::string GetCubeType(int x, int y) const;
  bool HasCubeObject(int x, int y) const;
  void DebugColum(int c) const;
  bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < row && y < colum; }
  GameCube* CubeAt(int x, int y) const;  // the piece standing in the cell

  // ---- walls, mud, mushrooms and golden cells ----
  void DestroyCubeByPower(int xCo, int yCo);
  void CheckDestroyTypeWall(int xCo, int yCo);
  void NotifyWallDestroyed(int xCo, int yCo, int lastX, int lastY);
  void NotifyMushroomDestroyed(int xCo, int yCo, int lastX, int lastY);
  void PlayMushroomDowngradeEffect(platform::Vec3 world);
  void NotifyBackgroundGolden(int xCo, int yCo, GameCube* cube);
  void SetBackgroundGolden(int xCo, int yCo);
  int GetCubeDamage();

  // ---- neighbour hits, the slide queries, trapped-fruit marks ----
  // What a destroyed neighbour does to the obstacle pieces of a cell.
  void DestroyEnemyWithTarget(int xCo, int yCo);
  void DestroyBugWithTarget(int xCo, int yCo);
  void DestroyIceWithTarget(int xCo, int yCo);
  void GrowFlowerWithTarget(int xCo, int yCo);
  void GrowMineWithTarget(int xCo, int yCo);
  // Could (x + 1, y - 1), resp. (x + 1, y + 1), feed the cell (x, y)?
  bool CanSlideFromLeft(int x, int y) const;
  bool CanSlideFromRight(int x, int y) const;
  bool DoNotHaveCubesAbove(int x, int y) const;
  bool IsTrappedCube(int xCo, int yCo) const;
  void StoreTrappedTargetsEx(int xCo, int yCo);
  void StoreTrappedTargets();
  void ResetStoreTrappedTargetsEx();
  bool IsTrappedFruitsMoving() const;
  // The engine's own test of a piece that never leaves its cell: bugs,
  // flowers (with mines and cases), pigs, chains, ice and black holes.
  static bool IsImmovableCube(const GameCube& c);
  // Effects of a broken mushroom grade and of a cracked wall; made in code
  // when the scene gives no template.
  platform::Ref<platform::GameObject> mushroomDowngradeEffectTemplate;
  platform::Ref<platform::GameObject> wallDestroyEffectTemplate;

  // ---- death reports of the living obstacles ----
  void NotifyEnemyDestroyed(int xCo, int yCo, GameCube* cube, int lastX, int lastY);
  void NotifyBugDestroyed(int xCo, int yCo, GameCube* cube, int lastX, int lastY);
  void NotifyTrappedCubeDestroyed(int xCo, int yCo, GameCube* cube, int lastX, int lastY);
  // The trapped fruit that a destroyed piece of this kind frees, or none.
  GameCube* GetRandomTrappedTarget(int type);
  void NotifyWhiteJewelsAt(int xCo, int yCo);

  // ---- living obstacles: cell queries, spreading, pigs, wandering fruits ----
  // The type grid holds an enemy of grade 1 (15), 2 (14) or 3 (13) there.
  bool CubeEnemy1(int xCo, int yCo) const;
  bool CubeEnemy2(int xCo, int yCo) const;
  bool CubeEnemy3(int xCo, int yCo) const;
  bool IsCubeKey(int xCo, int yCo) const;
  bool IsCubeFlower(int xCo, int yCo) const;
  // A diamond standing still on that very cell of the view window.
  bool IsDiamondCube(int xCo, int yCo) const;
  bool ISStatic(int xCo, int yCo) const;
  void CheckBugDuplicate();
  bool BugDuplicateToCube(int xCo, int yCo, int tX, int tY);
  void CheckIceSpread();
  bool IceSPreadToCube(int xCo, int yCo, int tX, int tY);
  GameCube* GetARandomFruitForPig(int& xCo, int& yCo);
  // Pig stages: the pig mode, or a gather stage with a pig slot.
  bool IsPigStage() const;
  bool CheckFruitCanMoveTo(int xCo, int yCo) const;
  void MoveFruitsTo(GameCube* fruit, int xCo, int yCo);
  bool BugDestroyed() const { return _bugDestroyed; }
  void BugDestroyed(bool v) { _bugDestroyed = v; }
  bool IceDestroyed() const { return _iceDestroyed; }
  void IceDestroyed(bool v) { _iceDestroyed = v; }
  // A new piece under the game panel, as the board building makes them.
  GameCube* MakeBoardPiece();
  // Checks since ice last spread; kept for the engine's whole life.
  int _checkIceSpreadCounter = 0;

  // ---- white jewels, covering the board and the prop buttons ----
  GameCube* GetARandomJewelForWhite(int& xCo, int& yCo, GameCube*& targetCube);
  void WhiteJewelsFlyFinish();
  void HideAllJewels(bool hide);
  void CoverCubesExceptType(int t);
  void CoverAllCubes();
  // As the tutorial has them: CoverCube uncovers the cell's pieces and
  // UnCoverCube covers them.
  void CoverCube(int xCo, int yCo);
  void UnCoverCube(int xCo, int yCo);
  // bomb 1 names the bomb button, anything else the brush button.
  void EnableButton(int bomb, bool enable);
  // The cell is a side neighbour of the last pressed piece.
  bool CheckCanMove(int xCo, int yCo) const;
  // The white-jewel flight copied by a mine; the pieces' own when unset.
  platform::Ref<platform::GameObject> whiteJewelsFlyingTemplate;
  // The prop buttons; each has the children "Background" and "Foreground".
  platform::Ref<platform::GameObject> bombButton;
  platform::Ref<platform::GameObject> brushButton;

  // ---- hammer prop: hammer mode and the background cells ----
  // While on, presses on the cells of the live window aim and strike the
  // hammer there; switching it off parks the hammer cursor out of sight.
  bool ChuiMode() const { return chuiMode; }
  void SetChuiMode(bool on);
  int ChuiX() const { return chuiX; }
  int ChuiY() const { return chuiY; }
  void SetChuiX(int v) { chuiX = v; }
  void SetChuiY(int v) { chuiY = v; }
  void DestroyBackgroundChui(int /*xCo*/, int /*yCo*/) {}
  void DestroyWallByChui(int xCo, int yCo);
  // A press of hammer mode on the cell (row, column); presses outside the
  // live window or on walls are ignored.
  void NotifyBackgroundPressed(int xCo, int yCo);
  // The hammer's strike on a cell: the piece there, or the empty cell.
  void StrikeCellByChui(int xCo, int yCo);
  // The bomb prop's 3 x 3 square: an ordinary destruction of each cell.
  void PropBombSquare(int xCo, int yCo);
  bool chuiMode = false;

  // ---- checks of later concerns (moves, lines, obstacles, powers) ----
  bool CheckIfCanSwitch();
  bool CheckDisappearAll();
  bool ShowHintEx();
  void ReinitCubesTypes();
  bool HavePigs() const;
  void DestoryAllPigs();
  void CheckFruitsMoving();
  void CheckPigDuplicate();
  bool InvokeAllPowerFruits();
  // One power of a piece fires at (x, y), the cell it last stood on.
  virtual void InvokePowerGemEx(int x, int y, int type, GameCube* cube, int pieceType);
  void ResetBackgroundBlockFlags();
  void UnCoverAllCubes();
  void CoverCubesExceptPos(const std::vector<int>& cells);

  // ---- special powers: strikes, beams, splash hits, props, flight targets ----
  void InvokeRowPowerAt(int xCo, int yCo);
  void InvokeColumPowerAt(int xCo, int yCo);
  void SuperPowerPieceFlyFromTo(int x1, int y1, int x2, int y2);
  void NotifySplashAt(int xCo, int yCo);
  bool HavePowerFruits() const;
  bool Splashing() const { return _splashTime; }
  bool IsSuperPowerSplashing() const { return _superPowerFlag; }
  void InvokeBombSquare(int xCo, int yCo);
  void DestroyByBomb(int targetT);
  void ChangeToPowerCubeAndInvoke(int xCo, int yCo);
  void MoveCubePowerTo(int xCo, int yCo, int power);
  void NotifyCubePowerInvoked();
  void SetSuperBombTargetCube(GameCube* c);
  int GetMagicFactor() const { return magicFactor; }
  int TotalJewels() const { return totalJewels; }
  int ScoreFactor() const { return scoreFactor; }
  int ScoreFactorMagic() const { return scoreFactorMagic; }
  void InvokeSkillMagic(int /*xCo*/, int /*yCo*/, int /*type*/) {}
  // The super power's partner, its type and its power kind are forgotten.
  void ResetSuperBombTarget();
  // The sweep of a super power once its beams are gone.
  void SuperPowerStep();
  GameCube* GetARandomFruit(int& xCo, int& yCo);
  // Bounded: none after as many draws as there are pieces, then a full pass.
  GameCube* GetARandomFruitR();
  GameCube* GetAdjcentFruitsR(int xCo, int yCo, int d);
  void NotifyCubePowerFlyStarted() { ++flyingCubePowerCount; }
  void NotifyCubePowerFlyStopped();
  int FlyEggNumber() const { return _flyEggNumber; }
  void FlyEggNumber(int v) { _flyEggNumber = v; }
  // A met target with moves left turns them into splash time first; false
  // when the win may come at once.
  bool StartSplashTimeInsteadOfWin();
  int flyingCubePowerCount = 0;
  bool _splashTimeDone = false;
  platform::Ref<platform::GameObject> cubePowerObj;
  int _cubePower = CUBE_POWER_0;
  int _cubePowerX = 0;
  int _cubePowerY = 0;
  // Templates of the power effects; made in code when the scene gives none.
  platform::Ref<platform::GameObject> powerPieceTemplate;
  platform::Ref<platform::GameObject> superPowerTemplate;
  platform::Ref<platform::GameObject> bombSquareTemplate;
  platform::Ref<platform::GameObject> cubePowerTemplate;

  // ---- moves: swap resolution, lines, falls, hint and reshuffle ----
  void Switch(int xCo, int yCo);
  void ReSwitch();
  void NotifyCubeSelected(int /*xCo*/, int /*yCo*/) {}
  void NotifyCubeDeselected(int /*xCo*/, int /*yCo*/) {}
  bool HaveDestroyingCube() const;
  bool IsCubeOfType(int xCo, int yCo, int type) const;
  // Whether the kinds alone leave room for a run of three of type through
  // the cell inside the window; false means no run, whatever the pieces do.
  // The cell (overX, overY), if given, reads as overKind: a swap tried.
  bool KindsMayLine(int xCo, int yCo, int type, int overX = -1, int overY = -1,
                    int overKind = 0) const;
  bool CheckDisappear(int xCo, int yCo);
  void DestroyCube(int xCo, int yCo, int delayFrames);
  bool ISDestroying(int xCo, int yCo) const;
  void FallOneLevel(int xCo, int yCo);
  void FallNLevel(int xCo, int yCo, int n);
  void NotifyCubeDestroyedEx1(int xCo, int yCo, GameCube* cube, int lastX, int lastY,
                              bool checkWall);
  void NotifyCubeIceNChained(int xCo, int yCo, int type, GameCube* cube);
  void NotifyCubeNChained(int xCo, int yCo, int type, GameCube* cube);
  bool CheckEmptyCubeSlide() const { return false; }
  void birthOneCube() {}
  void birthOneCubeDo() {}
  bool CheckIfCanWitchSingle(int xCo, int yCo, int type) const;
  bool CheckIfCanWitchSingleEx(int xCo, int yCo, int type, GameCube* cube) const;
  bool CanMovingCube(int xCo, int yCo) const;
  void StoreHint(int x, int y, int direction);
  void ShowHint();
  void GameReinit();
  void GameReinitEx() { GameReinit(); }
  bool IsGameReiniting() const { return _gameReinitFlaging; }
  // Counts a piece's death once: adds its score to the game screen.
  void AddDestroyedScore(GameCube* cube);
  // Every move flag back to idle; the stage's pieces are being built.
  void ResetMoveState();

  int& _pressedCubeX = _pressedX;
  int& _pressedCubeY = _pressedY;
  int _draggedCubeX = -1;
  int _draggedCubeY = -1;
  bool _switching = false;
  int _switchingCube1X = 0;
  int _switchingCube1Y = 0;
  int _switchingCube2X = 0;
  int _switchingCube2Y = 0;
  int _switchingCount = 0;
  bool _switchingPass = false;
  bool _userDragFlag = false;
  // A swapped piece fell on through empty cells: there is nothing to swap back.
  bool _switchingFellOn = false;
  int moveBlankCubeX = 0;
  int moveBlankCubeY = 0;
  bool _powerCubesCombine = false;
  int _powerCubeType1 = 0;
  int _powerCubeType2 = 0;
  platform::Ref<GameCube> _superBombTargetCube;
  bool _trapped1FruitSelected = false;
  bool _trapped2FruitSelected = false;
  bool _checkFruitsMovingFlag = false;
  bool _bugDestroyed = false;
  bool _iceDestroyed = false;
  platform::Ref<GameCube> _lastEggScript;
  int hintX = -1;
  int hintY = -1;
  int hintDirection = 0;
  // Jewels selected so far by the line-connect drag; a selection at some
  // counts grants a power marker.
  int SelectedJewels() const { return selectedJewels; }
  int selectedJewels = 0;
  // Accepted swaps of the player and the moves they spent, for checks.
  int acceptedSwaps = 0;
  int movesSpent = 0;

  // ---- line-connect drag: a line drawn through neighbouring pieces of one
  // type (diagonals too) is the move ----
  // A press on a piece starts a line instead of a swap.
  bool lineConnectMode = false;
  void NotifyDragStarted(int xCo, int yCo, GameCube* cube);
  void NotifyDragStopped();
  // The drag under way follows the touch; the GUI step calls it.
  void LineConnectStep();
  bool CheckLineReverse(int xCo, int yCo);
  // The connection code from the last cell to (xCo, yCo), or -1.
  int IsValidConnect(int xCo, int yCo, int lastX, int lastY) const;
  // The touch, in the game panel's units, lies on the neighbour's tile.
  bool IsHitCube(int xCo, int yCo, platform::Vec3 local) const;
  bool IsInterect(int xCo, int yCo) const;
  void ShowShadowAt();
  // What the line being drawn would give each trapped fruit, on its label.
  void ShowRescueCredits();
  void SetCubePowerShadowByRow(int xCo);
  void SetCubePowerShadowByColum(int yCo);
  void PlayLineSelectSound() const;
  bool IsRowPower(int xCo) const;
  bool IsColumPower(int yCo) const;
  bool HaveFruitInRow(int xCo) const { return xCo >= 0 && xCo < row; }
  bool HaveFruitInColum(int yCo) const { return yCo >= 0 && yCo < colum; }
  bool IsSelectedCube(int xCo, int yCo) const;
  bool IsPowerCube(int xCo, int yCo) const;
  bool IsBackgroundShadow(int xCo, int yCo) const;
  bool Stage2PowerFlag() const { return stage2PowerFlag; }
  bool Stage3PowerFlag() const { return stage3PowerFlag; }
  int GetSelectedCredits(const GameCube* cube) const;
  void HideFruitNumDragged();
  void ShowFruitNumDragged();
  int GetFruitNumDraggedSelected() const { return 0; }
  void SetAllCubePowerUnShadow() {}
  void ShowActiveDragLine() {}
  void ReinitPowerAmtType();
  int GetPowerAmtType(int kind) const;
  bool _dragging = false;
  int _lastDragX = -1;
  int _lastDragY = -1;
  // Row, then column, per cell of the line.
  std::vector<int> lineStack;
  int _selectedJewelType = 0;
  int shadowPowerSelectedNum = 0;
  int shadowDirect = 0;
  int lastShadowDirect = 0;
  CellGrid<platform::Ref<platform::Sprite>> _backgroundShadowBlock;
  // Distance and angle (degrees) of the touch from the last cell's centre.
  float cubeLineDis = 0.0f;
  float lastAngle = 0.0f;
  int powerAmtType1 = 0;
  int powerAmtType2 = 0;
  int powerAmtType3 = 0;
  int powerAmtType4 = 0;
  int powerAmtType5 = 0;
  platform::Ref<platform::GameObject> _fruitsNumDraggedLabel;
  platform::Ref<platform::Sprite> _fruitNumDraggedBgSprite;
  platform::Vec2 lastDragPointer;

  // Enemy pieces (codes 13 to 15) on the board; none without a board.
  virtual bool HasCubeEnemy() const;
  virtual int CubeEnemyNum() const;
  // A rescue credit is on its way to a trapped fruit.
  virtual bool TrapBulletFlying() const;

  // ---- store purchase grants ----
  // Only the store's verified purchase path can make the pass, so nothing
  // else can grant a purchase.
  class PurchasePass {
    friend class MyGoogleIABEventListener;
    friend struct PurchasePassForTests;
    PurchasePass() = default;
  };
  // Grants what a store result code stands for, tells the player and
  // reports the payment; unknown codes do nothing.
  void PurchaseCorns(const std::string& result, PurchasePass pass);
  // ---- end of store purchase grants ----

  // ---- board size, written by the stage manager at every load ----
  int row = 0;
  int colum = 0;

  // ---- set on the scene object ----
  float tileWidth = 80.0f;
  float tileHeight = 80.0f;
  float _cubeMoveSpeed = 1500.0f;
  int _cubeTypeCount = 7;
  bool testCube = false;
  platform::Ref<platform::GameObject> cubeTemplate;
  platform::Ref<platform::GameObject> backgroundBlockTemplate;
  platform::Ref<platform::GameObject> splashTimeBulletTemplate;
  platform::Ref<platform::GameObject> testLabelTemplate;
  platform::Ref<platform::GameObject> _powerPanel;
  platform::Ref<platform::GameObject> _tilePanel;
  platform::Ref<platform::GameObject> _backgroundPanel2;
  platform::Ref<platform::GameObject> _cubeBackground;
  platform::Ref<platform::GameObject> _gamePanel;
  platform::Ref<platform::GameObject> _backgroundPanel;

  // The stage manager's and the records' names for the same values.
  int& cubeTypeCount = _cubeTypeCount;
  bool& splashTime = _splashTime;

  // ---- grids of the stage ----
  CellGrid<int> _data;
  CellGrid<platform::Ref<platform::GameObject>> _cubeData;
  CellGrid<int> cubesTypeReflection;
  CellGrid<platform::Ref<GameCube>> cubesScriptReflection;
  CellGrid<platform::Ref<platform::GameObject>> _backgroundBlock;
  CellGrid<platform::Ref<platform::Sprite>> _backgroundTileBlockSprite;
  CellGrid<bool> backgroundBlockDestroyFlag;
  std::vector<bool> shadowRowFlag;
  std::vector<bool> shadowColumFlag;
  bool _userCubesReflection = true;
  std::vector<platform::Ref<GameCube>> allCubes;
  std::vector<platform::Ref<GameCube>> fallingCubes;
  std::vector<int> birthQueue;

  // ---- stage phase ----
  int _gameState = GAME_STATE_NONE;
  bool _gamePlaying = false;
  bool _gamePause = false;
  bool gameInitFinished = false;
  bool _gamePendingV = false;
  bool _pendingGameVictory = false;
  bool _pendingGameLose = false;
  int _pendingFrameCount = 0;
  bool _splashTime = false;
  int _splashTimeIndex = 0;
  int _splashMaxStep = 0;
  bool _gameClear = false;
  int _gameClearIndex = 0;
  bool _timeBonus = false;
  int _timeFrameIndex = 0;
  int _timeBonusValue = 0;
  int _timeBonusStep = 1;
  int _timeBonusFrameGap = 2;
  TimePoint _gameStartTime{};
  TimePoint backupPauseTime{};
  TimePoint lastMatchTime{};
  int timeLimit = 100;
  bool timeMode = false;
  bool _shaking = false;
  int shakeFrameIndex = 0;
  int shakeAmt = 3;
  platform::Vec3 _shakeOrigPosition;
  bool _gameReinitFlaging = false;
  int _gameReinitFrameIndex = 0;
  bool _pendingCheckIfCanSwitch = false;
  int _pendingCheckFrameIndex = 0;
  bool _pendingCheckFruitsMoveFlag = false;
  int _pendingCheckFruitsFrameIndex = 0;
  bool _checkTraningPending = false;
  int _checkTraningPendingFrameIndex = 0;
  bool _superPowerFlag = false;
  int _superPowerFrameIndex = 0;
  int _superBombTargetCubeType = 0;
  int _superBombTargetPowerType = 0;
  bool _viewWindowSlipping = false;
  float viewWindowSpeed = 0.0f;
  int _currentWindowStartRow = 0;
  platform::Vec3 _orignalPosition;
  bool destroyCubeCurrentFrameFlag = false;
  bool destroyingCubesFlag = false;
  bool _videoAdsBonusFlag = false;
  bool _userPlayedThisRound = false;
  int starNum = 0;
  int _currentDiamondNum = 0;
  int _nextDiamondPos = 0;
  int lastCubeType = -1;
  int lastCubeType1 = -1;
  bool stage2PowerFlag = false;
  bool stage3PowerFlag = false;
  bool pigTrainied = false;
  int totalJewels = 0;
  bool TarnMode = true;
  bool bombPressed = false;
  bool _pendingDisplayInterstitial = false;
  int _pendingDisplayInterstitialIndex = 0;
  bool _pausedByInterstitial = false;
  int _flyEggNumber = 0;
  int _whiteJewelsFlying = 0;
  int _cubePower1Direction = 0;
  // The back key went down and its release is not handled yet.
  bool escPressed = false;

  // Row builder.
  int _gameInitIndexX = 0;
  int _gameInitIndexY = 0;
  int _gameInitFrameIndex = 0;

  // Swap state (the pressed cell).
  int _pressedX = -1;
  int _pressedY = -1;

  // Trapped fruits and gather kinds.
  platform::Ref<GameCube> _trappedFruit1;
  platform::Ref<GameCube> _trappedFruit2;
  int _trappedFruit1Type = 0;
  int _trappedFruit2Type = 0;
  int gatherType1 = 0;
  int gatherType2 = 0;
  int gatherType3 = 0;

  // Scores and powers.
  int scoreFactorMagic = 40;
  int magicFactor = 1;
  int scoreFactor = 1;
  int JEWELS_NUM_POWER_1 = 6;
  int JEWELS_NUM_POWER_2 = 9;
  int JEWELS_NUM_POWER_3 = 12;
  int JEWELS_NUM_POWER_4 = 15;
  float speedFactor = 1.0f;
  int chuiX = -1;
  int chuiY = -1;

  // Fixed training layouts of 9 rows by 8 columns, indexed [row][column].
  Layout stage1{}, stage11{}, stage21{}, stage61{}, stage71{}, stage101{}, stage77{}, stage151{},
      stage201{}, stage251{}, stage204{};

  // ---- the opening board: nothing breaks before the player's first move ----
  // From the stage's start until the player first touches the board or a
  // prop, the pieces that settle into the first board (the cells without
  // fruit filling, the first births, a reshuffle of a board without a move)
  // make no line: a line found then is broken by giving one of its plain
  // pieces a kind that makes none, so the stage starts unscored.
  bool _openingSettle = false;
  bool OpeningSettle() const { return _openingSettle; }
  void EndOpeningSettle() { _openingSettle = false; }
  // While the opening settles, breaks a line through (xCo, yCo); true when
  // there was one to break.
  bool BreakOpeningLine(int xCo, int yCo);
  // Breaks every line of the window (after a reshuffle of the opening board).
  void BreakOpeningLines();
  // The opening is over once its first move is done and the board is still
  // with a move to make: nothing of the start is left to land.
  void EndOpeningWhenSettled();

 private:
  // Every per-stage flag, counter and flight count back to its start value;
  // used by both GameStart and GameDestroy so nothing runs on across stages.
  void ResetStageState();
  // Acts on a back-key release; false when the view has no use for it.
  bool HandleBackKey();
  void BuildRowStep();
  // A fruit kind for the cell; while building, none that completes a line.
  int DrawKind(int xCo, int yCo, bool notEggKind);
  struct DestroyingScan {
    bool valid = false;
    std::uint64_t flagChanges = 0;
    std::uint64_t scriptVersion = 0;
    std::uint64_t typeVersion = 0;
    int row = 0;
    int colum = 0;
    int startRow = 0;
    bool answer = false;
  };
  mutable DestroyingScan destroyingScan_;
  // The same for pieces in motion, kept apart: motion changes far more often.
  struct MovingScan {
    DestroyingScan scan;
    std::uint64_t motionChanges = 0;
    // The cell where the last scan found a piece in motion: that piece is
    // often still moving at the next scan, which then ends there.
    int foundX = -1;
    int foundY = -1;
  };
  mutable MovingScan movingScan_;
  void SplashTimeVolley();
  void PlaceViewWindow(float y);
  int CurrentStageNumber() const;
  TimePoint Now() const;
  void Trace(const std::string& text) const;
  void AllocateGrids();
  platform::GameObject* MakeTileChild(platform::GameObject* parent, const std::string& name,
                                      const std::string& sprite, platform::Vec3 pos, float w,
                                      float h, int depth);

  // ---- cell backgrounds: the mushroom grades and the cells they free ----
  // The first mushroom grade that the cell may still lose goes; true if one did.
  bool ApplyDowngrade(int xCo, int yCo);
  // The cell's block shows the picture, opaque (made when the cell has none).
  platform::Sprite* ShowCellBlock(int xCo, int yCo, const std::string& sprite);
  platform::Vec3 CellBlockWorldPosition(int xCo, int yCo) const;
  // A freed cell: the column above falls into it and the free run below it.
  void DropIntoFreedCell(int xCo, int yCo);
  // Wall, trapped fruit in mud, chain, double chain, (triple chain when
  // asked) or an immovable piece on its way to the cell.
  bool IsFallBlocker(int x, int y, bool tchain) const;
  // One layer of mud goes from the cell; false when the cell had none.
  bool PeelMud(int x, int y);
  // The piece's death empties its cell, leaves the list and lets the column fall.
  void RemoveDeadCube(int xCo, int yCo, GameCube* cube);
  bool DoNotHaveCubesAboveMemo(int x, int y, std::vector<signed char>& memo) const;
  bool CanSlideFrom(int x, int y, int side, std::vector<signed char>& memo) const;
  bool SlideBlocked(int x, int y) const;
};

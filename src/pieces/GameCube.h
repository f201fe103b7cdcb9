#pragma once

#include <string>
#include <vector>

#include "pieces/ChangeCountedFlag.h"
#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/scene/WakeOnChange.h"

namespace platform {
class GameObject;
class Label;
class Sprite;
}  // namespace platform

class CubeImageButton;
class GameEngine;

// One piece on the board. It shows its picture by type and state, takes its
// own touches, travels to the position of its cell and reports its arrival
// to the engine. `_xCo` is the row (from the bottom), `_yCo` the column.
class GameCube final : public platform::Behaviour {
 public:
  // Power kinds.
  static constexpr int POWER_BOMB = 1;
  static constexpr int POWER_DESTROY_ROW = 2;
  static constexpr int POWER_DESTROY_COLUM = 3;
  static constexpr int POWER_DESTROY_CROSS = 4;
  static constexpr int POWER_DESTROY_THIS_TYPE = 5;
  static constexpr int CUBE_POWER_DIRECTION_LR = 1;
  static constexpr int CUBE_POWER_DIRECTION_UD = 2;

  // Drag directions passed with a release.
  static constexpr int TOUCH_DIRECTION_NONE = 0;
  static constexpr int TOUCH_DIRECTION_UP = 1;
  static constexpr int TOUCH_DIRECTION_DOWN = 2;
  static constexpr int TOUCH_DIRECTION_LEFT = 3;
  static constexpr int TOUCH_DIRECTION_RIGHT = 4;
  static constexpr int PENDING_FALL_FRAME_COUNT = 6;
  static constexpr int DIAMOND_GATHER_PENDING_FRAMES = 36;

  // Obstacle states.
  static constexpr int CHAIN_NONE = 0;
  static constexpr int CHAIN_1 = 1;
  static constexpr int CHAIN_2 = 2;
  static constexpr int CHAIN_3 = 3;
  static constexpr int CHAIN_4 = 4;
  static constexpr int CHAIN_5 = 5;
  static constexpr int ICE_NONE = 0;
  static constexpr int ICE_1 = 1;
  static constexpr int TRAPPED_TYPE_1 = 1;
  static constexpr int TRAPPED_TYPE_IN_MUD = 2;

  static constexpr int kFruitDepth = 15;
  static constexpr int kPowerDepth = 63;
  static constexpr int kSelectedDepth = 66;

  GameCube() = default;
  GameCube(const GameCube&) = default;

  // ---- platform events ----
  void Start() override;
  void Update() override;
  // A paused board holds its pieces; only the spinning ones turn on.
  double NextUpdateIn() const override;
  void OnPress(bool press) override;
  void OnDestroy() override;

  // ---- record and types ----
  void SetCubeType(int type, bool selected);
  void ChangeCubeType(int t);
  void ChangeToPowerCube(int kind);
  void SetCubeTypeSelected(int type);
  void ChangeToWhiteJewel();
  void InvokePower();
  int GetPowerType() const;
  int GetPowerDirect() const { return _cubePowerDirection; }
  bool IsPowerSuperBomb() const { return _powerDestroyThisType; }
  bool IsPowerCube() const {
    return _powerBomb || _powerDestroyRow || _powerDestroyColum || _powerDestroyCross ||
           _powerDestroyThisType;
  }
  bool IsDiamondCube() const { return _type == 100; }
  bool IsBugCube() const { return _type == 26; }
  bool IsPigCube() const { return _type == 52; }
  bool IsEggCube() const { return _type >= 31 && _type <= 33; }
  bool IsEnemyCube() const { return _type >= 13 && _type <= 15; }
  bool IsWhiteMine1() const { return _type == 80; }
  bool IsWhiteMine2() const { return _type == 81; }
  bool IsWhiteMine3() const { return _type == 82; }
  bool IsFlowerCube() const {
    return (_type >= 46 && _type <= 48) || (_type >= 80 && _type <= 82) || _case;
  }
  bool IsBlackHole() const { return _blackHole; }
  int BlackHoleSize() const { return _blackHoleSize; }
  bool Trapped() const { return _trapped; }
  int TrappedType() const { return _trappedType; }
  void SetTrappedType(int v) { _trappedType = v; }
  int TargetTrappedCredit() const { return _targetTrappedCredit; }
  void SetTargetTrappedCredit(int v) { _targetTrappedCredit = v; }
  int FruitScore() const { return _fruitScore; }
  void SetFruitScore(int v) { _fruitScore = v; }
  bool PowerBomb() const { return _powerBomb; }
  void SetPowerBomb(bool v) { _powerBomb = v; }
  bool PowerDestroyRow() const { return _powerDestroyRow; }
  void SetPowerDestroyRow(bool v) { _powerDestroyRow = v; }
  bool PowerDestroyColum() const { return _powerDestroyColum; }
  void SetPowerDestroyColum(bool v) { _powerDestroyColum = v; }
  bool PowerDestroyCross() const { return _powerDestroyCross; }
  void SetPowerDestroyCross(bool v) { _powerDestroyCross = v; }
  bool PowerDestroyThisType() const { return _powerDestroyThisType; }
  void SetPowerDestroyThisType(bool v) { _powerDestroyThisType = v; }
  bool Covered() const { return _covered; }
  void SetCovered(bool covered);
  int GetCubeType() const { return _type; }
  int GetCOX() const { return _xCo; }
  int GetCOY() const { return _yCo; }
  int GetPrevX() const { return _lastCOX; }
  int GetPrevY() const { return _lastCOY; }
  void SetGameCoordinate(int x, int y);
  // The picture that SetCubeType chose; empty when the piece shows none.
  const std::string& PictureName() const { return _pictureName; }

  // ---- obstacles set while the board is built ----
  void SetTrapped(int trappedType, int targetCredit);
  void SetChained(int chain);
  void SetIce(int ice);
  void SetCase(int caseType, int targetCredit);
  void SetBlackHole(int size);
  void SetWhiteMine(int type);

  // ---- obstacles on the piece: chains, ice, cases, black holes, keys, eggs, mines ----
  void EnableChain1();
  void EnableChain2(bool magicFlag);
  void EnableChain3();
  void EnableChainLock();
  void DisableChain();
  bool IsChain1() const { return chainType == CHAIN_1; }
  bool IsChain2() const { return chainType == CHAIN_2; }
  void EnableSpreadIce(int magicIndex);
  void DisableSpreadIce();
  void EnableCase(int caseType, int cTarget);
  void CaseJewelMoveInStart(float xD, float yD);
  void CaseJewelsMoveComplete();
  void CaseAddJewel();
  bool CaseFull() const;
  bool IsCase() const { return _case; }
  void EnableBlackHole(int sSize);
  void BlackHoleJewelMoveInStart(float xD, float yD, int bulletType);
  void BlackHoleJewelsMoveComplete();
  void LockKeyMoveInStart(float xD, float yD);
  void LockKeyMoveComplete();
  void DestroyKey();
  void EnableWhiteMine1();
  void EnableWhiteMine2();
  void EnableWhiteMine3();
  void EggGrow();
  void TrappedRefill() { _trappedFill = false; }
  void FruitPowerFlyToRandomFruit();
  void InvokeDestroyMushroomEffect();
  // ---- powers: the landing of a power light, the light sent off ----
  void NotifyCubePowerGenEx(int kind) { ChangeToPowerCube(kind); }
  bool _trappedFill = false;
  // Rescue credit of a trapped fruit: a full credit frees and destroys it.
  void TrappedCredit(int credit);
  int TrappedCredit() const { return _trappedCredit; }
  void Trapped(bool trapped);
  void UpdateTrappedCredit();
  // ---- line-connect: what a line being drawn would add, shown on the
  // trapped fruit's label; the credit itself moves only when a line is taken.
  void ShowTrappedCreditPreview(int extra);
  // Room left once the drops still in flight have landed; the engine asks
  // these, so two drops within one flight never overfill the receiver.
  bool CaseHasRoom() const { return _case && _caseCredit + _dropsInFlight < _caseTargetCredit; }
  bool BlackHoleHasRoom() const { return _blackHole && _blackHoleSize - _dropsInFlight >= 1; }
  bool LockHasRoom() const { return IsChainLock() && _dropsInFlight == 0; }
  int DropsInFlight() const { return _dropsInFlight; }
  // The case kind a jewel fits, 0 when it fits none (kind 3 never fits).
  static int CaseTypeForKind(int kind);
  platform::Ref<platform::Sprite> chainSprite;
  platform::Vec3 origRotation;
  platform::Ref<platform::Label> _blackHoleNumLabel;
  platform::Ref<platform::Sprite> _caseNumSprite;
  // The picture of the last drop started; each flight keeps its own.
  platform::Ref<platform::Sprite> _caseBulletSprite;
  platform::Ref<platform::GameObject> _mineParticle;
  int _dropsInFlight = 0;
  // Drop pictures in the order their flights started (all take as long).
  std::vector<platform::Ref<platform::GameObject>> _dropPictures;
  // A dead diamond has been taken off the engine's count of diamonds.
  bool _diamondCounted = false;
  // A short effect picture at the piece, growing and fading away.
  platform::GameObject* MakeEffectAtPiece(const std::string& name, const std::string& picture,
                                          float size = 1.2f, float seconds = 0.35f);
  // A gathered piece flies to its banner counter and counts on arrival;
  // without a bullet or a counter to fly to it counts at once.
  void LaunchGatherBullet(const std::string& picture, platform::GameObject* target, int countType,
                          float dz);
  // The power marker moves to the power panel, keeping its place.
  void HandOverPowerMarker();

  // ---- input and movement ----
  static int CheckDirection(platform::Vec3 start, platform::Vec3 end);
  int GetDragDirection() const;
  void StartMove(float fast);
  void StartMoveSwitch();
  void StartMoveSlow();
  void PendingSlideTo(int x, int y);
  void StartFall();
  void FallOneLevel() { FallNLevel(1); }
  void FallNLevel(int n);
  void FallClear();
  void PendingDiamondGather();
  void DiamondGather();
  float MoveSpeed() const;
  bool IsMoving() const { return _moving; }
  bool IsFalling() const { return _falling || _pendingFall; }
  bool IsDestroying() const { return _pendingDestroy; }

  // ---- hooks of the animations and the destruction ----
  void StopSniff();
  void SniffFallJump();
  // Asks the piece to destroy itself after delayFrames + 14 steps.
  void DestroyMe(int delayFrames);
  // Ends a pending destruction; true when the piece accepted it.
  bool NotifyDestroyed(bool byPower);
  void DestroyMeIm();

  // ---- record ----
  int _xCo = 0;
  int _yCo = 0;
  int _lastCOX = -1;
  int _lastCOY = -1;
  int _lastXTemp = -1;
  int _lastYTemp = -1;
  int _type = 0;
  int _fruitScore = 200;
  bool _covered = false;
  bool _powerBomb = false;
  bool _powerDestroyRow = false;
  bool _powerDestroyColum = false;
  bool _powerDestroyCross = false;
  bool _powerDestroyThisType = false;
  bool powerFruitsLiveOneStepFlag = false;
  platform::Ref<platform::GameObject> _cubePowerObjEx;
  int _cubePowerDirection = CUBE_POWER_DIRECTION_LR;
  platform::Ref<platform::GameObject> _cubePowerObj;
  platform::Ref<platform::Sprite> _cubeBackgroundSprite;
  platform::Ref<CubeImageButton> _cubeImageButton;

  // Effect templates given by the scene.
  platform::Ref<platform::GameObject> bombCubeTemplate;
  platform::Ref<platform::GameObject> rowCubeTemplate;
  platform::Ref<platform::GameObject> columCubeTemplate;
  platform::Ref<platform::GameObject> bombSplashTemplate;
  platform::Ref<platform::GameObject> destroyingEffectTemplate;
  platform::Ref<platform::GameObject> gatherBulletTemplate;

  // Obstacles.
  int chainType = CHAIN_NONE;
  int iceType = ICE_NONE;
  bool _trapped = false;
  int _trappedType = TRAPPED_TYPE_1;
  int _trappedCredit = 0;
  int _targetTrappedCredit = 0;
  bool _blackHole = false;
  int _blackHoleSize = 1;
  bool _case = false;
  int _caseType = 1;
  int _caseCredit = 0;
  int _caseTargetCredit = 1;

  // Press and movement.
  bool _press = false;
  platform::Vec3 _touchStartPosition;
  platform::WakeOnChange<MotionCountedFlag> _moving{this, false};
  MotionCountedFlag _falling = false;
  bool _falled = false;
  bool _fruitsDragFlag = false;
  bool _fruitsMoveFlag = false;
  bool _fallingClear = false;
  platform::WakeOnChange<MotionCountedFlag> _pendingFall{this, false};
  int _pendingFallFrameCount = 0;
  platform::WakeOnChange<bool> _pendingSlide{this, false};
  int _pendingSlideFrameIndex = 0;
  int _pendingSlideX = 0;
  int _pendingSlideY = 0;
  // Counted, so the engine's scan for pending destructions can be kept.
  platform::WakeOnChange<ChangeCountedFlag> _pendingDestroy{this, false};
  int _pendingDestroyFrameCount = 0;
  int _delayFrames = 0;
  bool _destroying = false;
  platform::Vec3 lastPosition;
  float destroyingShakeFactor = 0.6f;
  platform::WakeOnChange<bool> _pendingDiamondGather{this, false};
  int _pendingDiamondFrameIndex = 0;

  // Animation state kept for the animations.
  platform::Vec3 _sniffOriPosition;
  bool _selected = false;
  int _selectedType = 0;

  // ---- destruction and animations ----
  bool DestoryMeNoDelay();
  bool InvokeDestroyEffect(bool destroying);
  void InvokeCubeAttack();
  void DestroyMeByPower();
  void DestoryPig();
  void DestroyByChui() {}
  bool HaveDestroyedByPower() const { return haveDestroyedByPower; }
  bool PowerFruitsLiveOneStepFlag() const { return powerFruitsLiveOneStepFlag; }
  void SetPowerFruitsLiveOneStepFlag(bool v) { powerFruitsLiveOneStepFlag = v; }
  bool IsChainLock() const { return chainType == CHAIN_4; }
  bool IsKey() const { return _type == 62; }
  // A black hole never moves, so it counts as chained.
  bool IsChained() const { return (chainType >= CHAIN_1 && chainType <= CHAIN_4) || _blackHole; }
  bool IsSpreadIce() const { return iceType == ICE_1; }
  bool IsChain3() const { return chainType == CHAIN_3; }
  void BackupSniffPos();
  void CheckSniff();
  void SniffSelectJump() {}
  void SniffStageJump() {}
  void SniffDestroyJump() {}
  void SniffDragSwipe(bool /*f*/) {}
  void CheckDestroySniff() {}
  bool Selected() const { return _selected; }
  void Selected(bool value);
  void SetSelectedType(int t);
  void CreateCubeLine();
  void DestroyCubeLine();
  platform::GameObject* HintWithDirection(int direction);
  void HintDotMoveComplete();
  // The hint dot now running on this piece, or none.
  platform::GameObject* HintDot() const { return hintDot.get(); }

  static constexpr int SNIFF_TYPE_NONE = 0;
  static constexpr int SNIFF_TYPE_FALL_JUMP = 1;
  static constexpr float sniffFallJumpScaleStep = 3.0f;

  bool haveDestroyedByPower = false;
  bool pigDestroyFlag = false;
  bool _eggGrowFlag = false;
  // The death has been reported to the engine (and scored).
  bool _deathReported = false;
  platform::WakeOnChange<int> _sniff{this, SNIFF_TYPE_NONE};
  bool _backupedPos = false;
  platform::Vec3 _sniffOriRotate;
  platform::Vec3 _sniffOriScale{1, 1, 1};
  bool sniffFallJumpDirection = true;
  float sniffFallJumpWScaleAmt = 1.0f;
  int sniffFallJumpScaleTimes = 1;
  int hintPos[8] = {};
  int hintIndex = 0;
  platform::Ref<platform::GameObject> hintDot;
  platform::Ref<platform::GameObject> hintDotTemplate;
  static constexpr int SELECTED_NONE = 0;
  static constexpr int SELECTED_LEFT = 1;
  static constexpr int SELECTED_RIGHT = 2;
  static constexpr int SELECTED_UP = 3;
  static constexpr int SELECTED_DOWN = 4;
  static constexpr int SELECTED_LEFTUP = 5;
  static constexpr int SELECTED_LEFTDOWN = 6;
  static constexpr int SELECTED_RIGHTUP = 7;
  static constexpr int SELECTED_RIGHTDOWN = 8;
  platform::Ref<platform::Sprite> _cubeLine;
  platform::Vec3 cubeLineOrigRotation;
  platform::Ref<platform::GameObject> cubeLineTemplate;
  platform::Ref<platform::GameObject> linePowerTemplate;
  platform::Ref<platform::GameObject> destroyEffectTemplate;

 private:
  // ---- obstacle pictures and drop flights ----
  platform::Sprite* ChainChild();
  void StartDrop(float xD, float yD, const std::string& picture, void (GameCube::*complete)());
  void FinishDrop();
  // The death shown and told: effects, gathers, the report by kind.
  void ShowDeath();
  void ReportDeath(int type, bool noDelay);
  void CountDiamondGone();
  void BecomeEggBullet(GameCube* target);
  void LaunchCoin();
  void RescueBullet(int type);

  GameEngine* Engine() const;
  platform::Sprite* BackgroundSprite() const;
  void ShowPicture(const std::string& name, int depth, bool nativeSize, bool setDepth);
  void RemovePicture();
  platform::GameObject* MakeMarker(const platform::Ref<platform::GameObject>& tmpl);
  void Trace(const std::string& text) const;
  // One movement step; true when the piece arrived.
  bool MoveStep();
  // A spinning obstacle (black hole, three links, a mine's sparkles) turns
  // every frame. What can start a spin wakes the piece.
  bool Spins() const;
  static platform::Vec3 TouchPosition();

  std::string _pictureName;

  // ---- a moving piece over a wall ----
  // A piece on its way through a cell that is no part of the board (a wall
  // at the board's edge, the corner of a cut board) is not drawn there.
  bool _hiddenOverWall = false;
  void ShowOnlyOverBoard(const GameEngine& engine, platform::GameObject& object,
                         const platform::Vec3& local);
};

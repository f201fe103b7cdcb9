/*
 * Puts obstacles on a piece, lets other pieces feed or open them, and takes them off again. The
 * enable methods set the state and build or reuse a child picture, which Update in turn spins for
 * some kinds. Cases, black holes and locks share one path: a start method calls StartDrop, the
 * picture flies in, and the matching complete method calls FinishDrop before it applies the
 * effect. State therefore changes on landing, not on launch. Goals are counted through
 * StageManager, directly or when a gather bullet lands.
 */
#include <algorithm>
#include <string>

#include "board/GameEngine.h"
#include "pieces/BoardArt.h"
#include "pieces/GameCube.h"
#include "pieces/GatherBullet.h"
#include "pieces/PieceTemplates.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameTopBannerView.h"
#include "ui/windows/MessageWindow.h"

// Obstacles a piece carries: chains, spreading ice, cases, black holes,
// keys and locks, eggs and white mines, with the short drop flights.

using platform::GameObject;
using platform::Vec3;

namespace {

// Overlays sit over the piece's picture and its lit and power states;
// counters and drop pictures over them.
constexpr int kChainDepth = 68;
constexpr int kCounterDepth = 72;
constexpr float kDropSeconds = 0.3f;
constexpr float kIceSlideSeconds = 0.5f;
// A fixed distance in local units; it does not follow the engine's tile size.
constexpr float kIceSlideFrom = 80.0f;
constexpr int kCaseTutorialStage = 61;
constexpr int kLockTutorialStage = 91;
constexpr int kBlackHoleTutorialStage = 101;

// The tile size falls back to 80 when there is no engine, so pictures can still be built.
float TileW() {
  const GameEngine* e = GameEngine::GetInstance();
  return e != nullptr ? e->tileWidth : 80.0f;
}
float TileH() {
  const GameEngine* e = GameEngine::GetInstance();
  return e != nullptr ? e->tileHeight : 80.0f;
}

int CurrentStage() {
  UserManager* user = UserManager::GetInstance();
  // Stage 0 matches none of the tutorial stages, so without a user the tutorial helpers do
  // nothing.
  return user != nullptr ? user->Stage() : 0;
}

void PlaySound(int id, int volume, int source) {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlaySE(id, volume, source);
}

// A child is taken out of name lookups at once, so a later call in the
// same frame makes a fresh one instead of reusing the dying one.
void Retire(GameObject* o) {
  // Null is accepted so that callers can pass the result of FindChild straight in.
  if (o == nullptr) return;
  o->SetName(o->name() + "(gone)");
  o->SetActive(false);
  platform::Destroy(o);
}

platform::Sprite* MakeSpriteChild(GameObject* parent, const std::string& name,
                                  const std::string& picture, Vec3 pos, Vec3 scale, int depth) {
  GameObject* o = parent->scene().CreateObject(name, parent);
  o->SetLocalPosition(pos);
  o->SetLocalScale(scale);
  auto* sprite = o->AddComponent<platform::Sprite>();
  sprite->spriteName = picture;
  sprite->SetDepth(depth);
  return sprite;
}

void TutorialOnDropStart(int tutorialStage, bool immediate) {
  if (CurrentStage() != tutorialStage) return;
  if (MessageWindow* window = MessageWindow::GetInstance()) {
    if (immediate)
      window->CloseTrainingBannerIM();
    else
      window->CloseTrainingBanner();
  }
  if (GameHint* hint = GameHint::GetInstance()) hint->Hide();
}

void NextTutorialStep(int tutorialStage) {
  if (CurrentStage() != tutorialStage) return;
  if (MessageWindow* window = MessageWindow::GetInstance()) window->CheckNextTrainingStep();
}

}  // namespace

// ---- effects shared by the obstacles and the destruction ----

GameObject* GameCube::MakeEffectAtPiece(const std::string& name, const std::string& picture,
                                        float size, float seconds) {
  GameObject* object = gameObject();
  if (object == nullptr) return nullptr;
  BoardArt::Register();
  platform::Sprite* sprite =
      MakeSpriteChild(object, name, picture, {0, 0, -100}, {1, 1, 1}, kSelectedDepth + 5);
  // The size is given in tiles: 1.5 on an 80 unit tile makes a picture 120 wide.
  sprite->width = TileW() * size;
  sprite->height = TileH() * size;
  GameObject* fx = sprite->gameObject();
  platform::Tween::ScaleTo(fx, {1.35f, 1.35f, 1}, seconds).SetEase(platform::Ease::EaseOutQuad);
  // The effect is a child of the piece and may go with it before the fade ends. The weak reference
  // then reads null and the callback does nothing.
  platform::Ref<GameObject> self(fx);
  platform::Tween::AlphaTo(fx, 0.0f, seconds).OnComplete([self] {
    if (GameObject* o = self.get()) platform::Destroy(o);
  });
  return fx;
}

void GameCube::InvokeDestroyMushroomEffect() { MakeEffectAtPiece("RockBreak", "RockBreak"); }

// Sends a picture to its counter and counts countType once, whichever way it goes. With a flight
// the bullet counts it on landing; without a template, board, target or GatherBullet component it
// is counted here at once.
void GameCube::LaunchGatherBullet(const std::string& picture, GameObject* target, int countType,
                                  float dz) {
  GameObject* object = gameObject();
  GameObject* board =
      object != nullptr && object->parent() != nullptr ? object->parent()->parent() : nullptr;
  GameObject* tmpl = object != nullptr ? PieceTemplates::GatherBulet(object->scene()) : nullptr;
  GameObject* bullet = nullptr;
  GatherBullet* flight = nullptr;
  if (tmpl != nullptr && board != nullptr && target != nullptr) {
    // The bullet is placed under the board, not the piece, because callers destroy the piece right
    // after launching.
    bullet = object->scene().Instantiate(tmpl, board);
    flight = bullet->GetComponent<GatherBullet>();
  }
  if (flight == nullptr) {
    // Nowhere to fly: the piece counts at once.
    if (bullet != nullptr) platform::Destroy(bullet);
    StageManager::GetInstance()->AddGatherType(countType);
    return;
  }
  Vec3 p = object->WorldPosition();
  p.z -= dz;
  bullet->SetWorldPosition(p);
  bullet->SetLocalScale({1, 1, 1});
  if (GameObject* s = bullet->FindChild("s")) {
    if (auto* sprite = s->GetComponent<platform::Sprite>()) sprite->spriteName = picture;
    s->SetDepth(50);
  }
  // If the target disappears during the flight, the bullet stops where it is but still counts at
  // the end.
  flight->targetTransform = target;
  flight->cubeType = countType;
}

// ---- chains ----

platform::Sprite* GameCube::ChainChild() {
  GameObject* object = gameObject();
  if (object == nullptr) return nullptr;
  BoardArt::Register();
  // Chains, the lock and spreading ice share this one child, so enabling one replaces the picture
  // of another. The name is the key for the lookup, which is why Retire renames a dying child.
  if (GameObject* child = object->FindChild("Chain")) {
    auto* sprite = child->GetComponent<platform::Sprite>();
    if (sprite == nullptr) sprite = child->AddComponent<platform::Sprite>();
    chainSprite = sprite;
    WakeUp();
    return sprite;
  }
  platform::Sprite* sprite =
      MakeSpriteChild(object, "Chain", "", {0, 0, 0}, {TileW(), TileH(), 1}, kChainDepth);
  chainSprite = sprite;
  WakeUp();
  return sprite;
}

void GameCube::EnableChain1() {
  if (platform::Sprite* s = ChainChild()) s->spriteName = "Chain1";
  // The type is set even when no picture could be made, so the rules hold without it.
  chainType = CHAIN_1;
}

// Pass magicFlag when three links drop to two. The spin has left the child at some odd angle, and
// origRotation, stored by EnableChain3, puts it straight again.
void GameCube::EnableChain2(bool magicFlag) {
  if (platform::Sprite* s = ChainChild()) {
    s->spriteName = "Chain2";
    if (magicFlag && s->gameObject() != nullptr) {
      // The spin of three links stops where they were first set.
      platform::Tween::Stop(s->gameObject(), platform::TweenProperty::Rotation);
      s->gameObject()->SetLocalEulerAngles(origRotation);
    }
  }
  chainType = CHAIN_2;
}

void GameCube::EnableChain3() {
  if (platform::Sprite* s = ChainChild()) {
    s->spriteName = "Chain3";
    // The angle must be stored before Update starts turning the chain, which it does as long as
    // chainType is CHAIN_3.
    if (s->gameObject() != nullptr) origRotation = s->gameObject()->localEulerAngles();
  }
  chainType = CHAIN_3;
  // A sleeping piece gets no Update, so without this the chain would not turn.
  WakeUp();
}

void GameCube::EnableChainLock() {
  if (platform::Sprite* s = ChainChild()) {
    s->spriteName = "ChainLock";
    if (s->gameObject() != nullptr) origRotation = s->gameObject()->localEulerAngles();
  }
  // CHAIN_4 lies in the range OnPress refuses, so a locked piece cannot be dragged until
  // LockKeyMoveComplete removes the chain.
  chainType = CHAIN_4;
}

void GameCube::DisableChain() {
  if (GameObject* object = gameObject()) Retire(object->FindChild("Chain"));
  chainSprite = nullptr;
  chainType = CHAIN_NONE;
}

// ---- spreading ice ----

void GameCube::EnableSpreadIce(int magicIndex) {
  if (platform::Sprite* s = ChainChild()) {
    s->spriteName = "ChainIce";
    GameObject* ice = s->gameObject();
    Vec3 from{0, 0, 0};
    // The index gives the side the ice comes from: 1 above, 2 below, 3 right, 4 left. With any
    // other value it appears in place.
    switch (magicIndex) {
      case 1:
        from = {0, kIceSlideFrom, 0};
        break;
      case 2:
        from = {0, -kIceSlideFrom, 0};
        break;
      case 3:
        from = {kIceSlideFrom, 0, 0};
        break;
      case 4:
        from = {-kIceSlideFrom, 0, 0};
        break;
      default:
        break;
    }
    ice->SetLocalPosition(from);
    if (magicIndex >= 1 && magicIndex <= 4)
      platform::Tween::MoveTo(ice, {0, 0, 0}, kIceSlideSeconds);
    else
      platform::Tween::Stop(ice, platform::TweenProperty::Position);
  }
  // Ice has its own field beside chainType, and OnPress tests both.
  iceType = ICE_1;
}

void GameCube::DisableSpreadIce() {
  if (GameObject* object = gameObject()) Retire(object->FindChild("Chain"));
  chainSprite = nullptr;
  iceType = ICE_NONE;
  PlaySound(MusicManager::SE_CLIP_SELECT_1, 100, 3);
}

// ---- jewel cases ----

int GameCube::CaseTypeForKind(int kind) {
  // The numbers are not a plain offset: kind 6 gives 57, while 4 and 5 give 58 and 59. Kinds
  // without a case give 0. CaseJewelMoveInStart holds the reverse table, so keep the two in step.
  switch (kind) {
    case 1:
      return 55;
    case 2:
      return 56;
    case 4:
      return 58;
    case 5:
      return 59;
    case 6:
      return 57;
    default:
      return 0;
  }
}

void GameCube::EnableCase(int caseType, int cTarget) {
  _case = true;
  _caseType = caseType;
  // Enabling a case again starts its count afresh and reuses the counter made before.
  _caseCredit = 0;
  _caseTargetCredit = cTarget;
  SetCubeType(caseType, false);
  GameObject* object = gameObject();
  if (!_caseNumSprite && object != nullptr) {
    BoardArt::Register();
    platform::Sprite* counter =
        MakeSpriteChild(object, "CaseNum", "", {0, -20, 0}, {1, 1, 1}, kCounterDepth);
    _caseNumSprite = counter;
  }
  if (platform::Sprite* counter = _caseNumSprite.get()) {
    // The number left is part of the picture's name, so a target of 5 first shows "+5".
    counter->spriteName = "+" + std::to_string(_caseTargetCredit - _caseCredit);
    counter->width = BoardArt::kCounterWidth;
    counter->height = BoardArt::kCounterHeight;
    counter->MakePixelPerfect();
    counter->SetAlpha(1.0f);
  }
}

// With a target of 3, the first jewel shows "+2", the second "+1", and the third fills the case. A
// fourth raises the credit but changes nothing else, so the goal is counted once.
void GameCube::CaseAddJewel() {
  ++_caseCredit;
  if (_caseCredit < _caseTargetCredit) {
    if (platform::Sprite* counter = _caseNumSprite.get()) {
      counter->spriteName = "+" + std::to_string(_caseTargetCredit - _caseCredit);
      counter->MakePixelPerfect();
    }
    return;
  }
  // Only the jewel that fills the case counts it.
  if (_caseCredit != _caseTargetCredit) return;
  if (platform::Sprite* counter = _caseNumSprite.get()) counter->SetAlpha(0.0f);
  StageManager::GetInstance()->AddGatherType(60);
  // The kind must change before the engine is told, because the notice passes on _type.
  SetCubeType(60, false);
  if (GameEngine* engine = Engine()) {
    // The board's grids follow the full case's kind.
    engine->NotifyCubeTypeChanged(_xCo, _yCo, _type, this);
    engine->SetBackgroundGolden(_xCo, _yCo);
  }
}

// Extra jewels leave the case full, as the test is not for equality.
bool GameCube::CaseFull() const { return _caseCredit >= _caseTargetCredit; }

// ---- drops: a picture flies from the dropped piece into this one ----

void GameCube::StartDrop(float xD, float yD, const std::string& picture,
                         void (GameCube::*complete)()) {
  GameObject* object = gameObject();
  if (object == nullptr) return;
  BoardArt::Register();
  // The start is an offset from this piece, since the picture is its child, and the flight ends at
  // the piece's own centre.
  platform::Sprite* sprite = MakeSpriteChild(object, "CaseBullet", picture, {xD, yD, 0},
                                             {TileW(), TileH(), 1}, kCounterDepth);
  sprite->width = 0.9f;
  sprite->height = 0.9f;
  _caseBulletSprite = sprite;
  _dropPictures.emplace_back(sprite->gameObject());
  // FinishDrop takes this back, so each complete method must call it once.
  ++_dropsInFlight;
  // The piece may be destroyed during the flight; the weak reference then skips the complete
  // method.
  platform::Ref<GameCube> self(this);
  platform::Tween::MoveTo(sprite->gameObject(), {0, 0, 0}, kDropSeconds)
      .SetEase(platform::Ease::Linear)
      .OnComplete(
          [self, complete] {
            if (GameCube* c = self.get()) (c->*complete)();
          },
          this);
  PlaySound(MusicManager::SE_CLIP_SELECT_2, 100, 3);
}

void GameCube::FinishDrop() {
  // Flights all take as long, so they land in the order they started.
  if (!_dropPictures.empty()) {
    GameObject* picture = _dropPictures.front().get();
    _dropPictures.erase(_dropPictures.begin());
    // The field follows the newest flight. If A and B are both in the air, A's landing leaves it
    // pointing at B, and only B's landing clears it.
    if (_caseBulletSprite && _caseBulletSprite->gameObject() == picture)
      _caseBulletSprite = nullptr;
    if (picture != nullptr) platform::Destroy(picture);
  } else {
    _caseBulletSprite = nullptr;
  }
  _dropsInFlight = std::max(0, _dropsInFlight - 1);
}

void GameCube::CaseJewelMoveInStart(float xD, float yD) {
  std::string picture;
  // The picture follows from the kind of this case, so the caller does not pass the jewel's kind.
  switch (_type) {
    case 55:
      picture = "Fruit1Gather";
      break;
    case 56:
      picture = "Fruit2Gather";
      break;
    case 57:
      picture = "Fruit6Gather";
      break;
    case 58:
      picture = "Fruit4Gather";
      break;
    case 59:
      picture = "Fruit5Gather";
      break;
    default:
      break;
  }
  StartDrop(xD, yD, picture, &GameCube::CaseJewelsMoveComplete);
  TutorialOnDropStart(kCaseTutorialStage, false);
}

// The credit is given on landing, so CaseFull does not include jewels still in the air.
void GameCube::CaseJewelsMoveComplete() {
  FinishDrop();
  NextTutorialStep(kCaseTutorialStage);
  CaseAddJewel();
}

// ---- black holes ----

void GameCube::EnableBlackHole(int sSize) {
  // The size is at once the number of jewels still to swallow, the number on the label and the
  // factor for the spin in Update.
  _blackHoleSize = sSize;
  _blackHole = true;
  WakeUp();
  SetCubeType(63, false);
  GameObject* object = gameObject();
  // The label is made once; a later call only gives it the new number and shows it again.
  if (!_blackHoleNumLabel && object != nullptr) {
    GameObject* o = object->scene().CreateObject("BlackHoleNum", object);
    o->SetLocalPosition({0, 0, -1});
    o->SetLocalScale({25, 25, 10});
    auto* label = o->AddComponent<platform::Label>();
    label->effect = platform::Label::Effect::Outline;
    label->effectColor = {0.15f, 0.05f, 0.3f, 1};
    label->SetDepth(kCounterDepth);
    _blackHoleNumLabel = label;
  }
  if (platform::Label* label = _blackHoleNumLabel.get()) {
    label->text = std::to_string(_blackHoleSize);
    label->SetAlpha(1.0f);
  }
}

void GameCube::BlackHoleJewelMoveInStart(float xD, float yD, int bulletType) {
  std::string picture;
  // Eggs have their own pictures. Other kinds build the name from the number, so 4 gives
  // "Fruit4Gather".
  if (bulletType == 31)
    picture = "cubeEgg1";
  else if (bulletType == 32)
    picture = "cubeEgg2";
  else
    picture = "Fruit" + std::to_string(bulletType) + "Gather";
  StartDrop(xD, yD, picture, &GameCube::BlackHoleJewelsMoveComplete);
  TutorialOnDropStart(kBlackHoleTutorialStage, true);
}

void GameCube::BlackHoleJewelsMoveComplete() {
  FinishDrop();
  NextTutorialStep(kBlackHoleTutorialStage);
  _blackHoleSize -= 1;
  platform::Label* label = _blackHoleNumLabel.get();
  if (label != nullptr) label->text = std::to_string(_blackHoleSize);
  // A hole of size 1 closes with this jewel: the size reaches 0, the number is hidden, the kind
  // becomes 64, and Update stops turning it because it needs a size of at least 1.
  if (_blackHoleSize <= 0) {
    if (label != nullptr) label->SetAlpha(0.0f);
    SetCubeType(64, false);
    // The board's grids follow the closed hole's kind.
    if (GameEngine* engine = Engine()) engine->NotifyCubeTypeChanged(_xCo, _yCo, _type, this);
  }
}

// ---- keys and locks ----

void GameCube::LockKeyMoveInStart(float xD, float yD) {
  StartDrop(xD, yD, "ChainKey", &GameCube::LockKeyMoveComplete);
  TutorialOnDropStart(kLockTutorialStage, false);
}

// The key opens the lock on landing. The chain goes first, then any selection is dropped, and only
// then does the engine hear that the cell is free, so it finds the piece already unchained.
void GameCube::LockKeyMoveComplete() {
  FinishDrop();
  MakeEffectAtPiece("RockBreak", "RockBreak");
  DisableChain();
  StageManager::GetInstance()->SetBackgroundBlank(_xCo, _yCo);
  _selectedType = 0;
  if (_selected) DestroyCubeLine();
  Selected(false);
  if (GameEngine* engine = Engine()) engine->NotifyCubeNChained(_xCo, _yCo, _type, this);
  PlaySound(MusicManager::SE_CLIP_CHAIN_OUT, 100, 2);
}

void GameCube::DestroyKey() {
  // Two calls before the object is removed would otherwise report the same key twice.
  if (_destroying) return;
  _destroying = true;
  if (GameEngine* engine = Engine()) {
    engine->SetDestoryCubeCurrentFrameFlag(true);
    engine->NotifyCubeDestroyedEx1(_xCo, _yCo, this, _lastCOX, _lastCOY, false);
  }
  if (GameObject* object = gameObject()) platform::Destroy(object);
}

// ---- white mines ----

void GameCube::EnableWhiteMine1() {
  SetCubeType(80, false);
  GameObject* object = gameObject();
  // Sparkles are made once, so a repeated call only sets the kind.
  if (!_mineParticle && object != nullptr) {
    BoardArt::Register();
    platform::Sprite* sparkle = MakeSpriteChild(object, "MineParticle", "MineParticle", {0, 0, 0},
                                                {1, 1, 1}, kFruitDepth + 1);
    sparkle->width = TileW() * 1.1f;
    sparkle->height = TileH() * 1.1f;
    _mineParticle = sparkle->gameObject();
    // Update turns the sparkles, so the piece has to be awake.
    WakeUp();
  }
}

// Only the kind is set here; the sparkles are made by EnableWhiteMine1 alone. OnPress refuses
// kinds 80 to 82.
void GameCube::EnableWhiteMine2() { SetCubeType(81, false); }
void GameCube::EnableWhiteMine3() { SetCubeType(82, false); }

// ---- eggs ----

void GameCube::EggGrow() {
  if (!_eggGrowFlag) return;
  _eggGrowFlag = false;
  GameEngine* engine = Engine();
  auto deselect = [this] {
    _selectedType = 0;
    if (_selected) DestroyCubeLine();
    _selected = false;
  };
  if (_type == 31) {
    if (engine != nullptr) engine->NotifyCubeTypeChanged(_xCo, _yCo, 32, this);
    deselect();
    SetCubeType(32, false);
    if (engine != nullptr) engine->NotifyBackgroundGolden(_lastCOX, _lastCOY, this);
  } else if (_type == 32) {
    if (engine != nullptr) engine->NotifyCubeTypeChanged(_xCo, _yCo, 32, this);
    deselect();
    SetCubeType(33, false);
    GameTopBannerView* banner = GameTopBannerView::GetInstance();
    platform::Sprite* slot = banner != nullptr ? banner->_gatherFruit2.get() : nullptr;
    // The bullet takes its start from the piece's world position, so it is launched before the
    // piece is destroyed.
    LaunchGatherBullet("cubeEgg3", slot != nullptr ? slot->gameObject() : nullptr, 33, 0.01f);
    _destroying = true;
    if (engine != nullptr) engine->NotifyCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY, true);
    if (GameObject* object = gameObject()) platform::Destroy(object);
  }
}

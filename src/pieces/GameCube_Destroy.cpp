/*
 * Carries a piece from the request to destroy it to its removal, with the effects, coins, bullets
 * and credits that go with it. DestroyMe sorts the request: some pieces refuse it, a trapped, iced
 * or chained piece loses some of its cover instead, and a plain piece is marked pending.
 * NotifyDestroyed finishes a death and DestoryMeNoDelay does the same at once; both raise
 * _destroying before anything else can call back into the piece. DestroyMeByPower handles hits
 * from power pieces and moves several kinds on to another type. Trapped fruits collect credit
 * until the target is reached, which frees them and sends them back through DestroyMe.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "board/GameEngine.h"
#include "pieces/BoardArt.h"
#include "pieces/EggBulletScript.h"
#include "pieces/FruitTrappedBulletScript.h"
#include "pieces/GameCube.h"
#include "pieces/CubePowerScript.h"
#include "pieces/MoveArt.h"
#include "pieces/PieceArt.h"
#include "pieces/PieceBurst.h"
#include "pieces/PieceTemplates.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameTopBannerView.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// A pop drawn over the piece's cell; it grows and fades by itself. With the
// scene's effect template the template is used instead.
void SpawnPop(GameCube& cube, const platform::Ref<GameObject>& tmpl, bool start) {
  GameObject* object = cube.gameObject();
  GameEngine* engine = GameEngine::GetInstance();
  // The pop is made beside the piece, under its parent, so that it outlives the piece it covers.
  if (object == nullptr || object->parent() == nullptr || engine == nullptr) return;
  GameObject* panel = object->parent();
  // The template replaces everything below, including the tinted flash and the shards.
  if (tmpl) {
    GameObject* fx = panel->scene().Instantiate(tmpl.get(), panel);
    fx->SetLocalPosition(object->localPosition() + Vec3{0, 0, -0.1f});
    return;
  }
  MoveArt::Register();
  GameObject* fx = panel->scene().CreateObject(start ? "DestroyGlow" : "DestroyPop", panel);
  auto* sprite = fx->AddComponent<platform::Sprite>();
  sprite->spriteName = "DestroyPop";
  sprite->width = engine->tileWidth * (start ? 1.0f : 1.5f);
  sprite->height = engine->tileHeight * (start ? 1.0f : 1.5f);
  sprite->SetDepth(GameCube::kSelectedDepth + 4);
  Vec3 p = object->localPosition();
  p.z -= 0.1f;
  fx->SetLocalPosition(p);
  const float seconds = start ? 0.2f : 0.3f;
  // The opening glow grows from 0.3 to 0.9 in 0.2 seconds at half alpha; the death pop grows from
  // 0.5 to 1.3 in 0.3 seconds and is larger and more opaque.
  fx->SetLocalScale({start ? 0.3f : 0.5f, start ? 0.3f : 0.5f, 1});
  // The flash takes the piece's colour, and at its death the piece bursts
  // into shards of it.
  const int kind = cube.GetCubeType();
  const PieceArt::Rgba c = PieceArt::KindColour(kind);
  // Mixes the kind's colour half with white: a channel of 0.2 becomes 0.6.
  sprite->color = {static_cast<float>(0.5 + 0.5 * c.r), static_cast<float>(0.5 + 0.5 * c.g),
                   static_cast<float>(0.5 + 0.5 * c.b), start ? 0.5f : 0.85f};
  if (!start) PieceBurst::Spawn(panel, p, kind, engine->tileWidth, cube.GetCOX(), cube.GetCOY());
  platform::Tween::ScaleTo(fx, {start ? 0.9f : 1.3f, start ? 0.9f : 1.3f, 1}, seconds)
      .SetEase(platform::Ease::EaseOutQuad);
  // The panel may be cleared before the fade ends, so the callback checks that the pop still
  // exists.
  platform::Ref<GameObject> self(fx);
  platform::Tween::AlphaTo(fx, 0.0f, seconds).OnComplete([self] {
    if (GameObject* o = self.get()) platform::Destroy(o);
  });
}

// The lit picture and the selection line go; the power marker stays for
// the hand-over that follows.
void Deselect(GameCube& c) {
  // Clears the fields directly because Selected(false) would also destroy the power marker, which
  // the callers still have to hand over.
  c._selectedType = 0;
  if (c._selected) c.DestroyCubeLine();
  c._selected = false;
  c.SetCubeType(c._type, false);
}

void PlaySound(int id, int volume, int source) {
  if (MusicManager* music = MusicManager::GetInstance()) music->PlaySE(id, volume, source);
}

// A coin flying from a kind-3 fruit to the coin counter; one coin when it
// lands. It shrinks by 2 % a step down to 40 units.
class CoinsBullet : public platform::Behaviour {
 public:
  static constexpr float kSeconds = 1.5f;
  static constexpr float kSmallest = 40.0f;

  // LaunchCoin sets this right after adding the component; Start reads it to find where to fly.
  platform::Ref<GameObject> target;

  void Start() override {
    GameObject* o = gameObject();
    GameObject* goal = target.get();
    // With nowhere to fly the coin is paid at once, so the player does not lose it.
    if (goal == nullptr) {
      OnTweenComplete2();
      return;
    }
    const Vec3 to = goal->WorldPosition();
    const Vec3 from = o->WorldPosition();
    // The tween moves local values: aim at the goal's place in our parent.
    Vec3 local = o->parent() != nullptr ? o->parent()->InverseTransformPoint({to.x, to.y, from.z})
                                        : Vec3{to.x, to.y, from.z};
    // Keeps the coin's own local z, so the flight changes only x and y.
    local.z = o->localPosition().z;
    platform::Ref<CoinsBullet> self(this);
    platform::Tween::MoveTo(o, local, kSeconds)
        .OnComplete(
            [self] {
              if (CoinsBullet* b = self.get()) b->OnTweenComplete2();
            },
            this);
  }

  void Update() override {
    GameObject* o = gameObject();
    // The shrink goes by updates, not by time: from 80 it takes 35 updates to fall under 40, and
    // the next one sets it to exactly 40.
    const float x = o->localScale().x;
    const float s = x <= kSmallest ? kSmallest : 0.98f * x;
    o->SetLocalScale({s, s, 1});
  }

  // Ends the flight and pays one coin. The payment does not depend on the object still being
  // alive.
  void OnTweenComplete2() {
    if (GameObject* o = gameObject(); o != nullptr && o->IsAlive()) platform::Destroy(o);
    if (UserManager* user = UserManager::GetInstance()) user->AddCorns(1);
  }
};

// DestroyMe refuses these kinds; they change only through the steps in DestroyMeByPower.
bool IsMine(int type) { return type >= 80 && type <= 82; }

// Over the top banner, which the coins fly across.
constexpr int kCoinDepth = 300;

}  // namespace

// ---- the power marker of the line-connect mode ----

void GameCube::HandOverPowerMarker() {
  GameEngine* engine = Engine();
  GameObject* marker = _cubePowerObj.get();
  // Without a panel to move to, the marker stays a child of the piece and shares its fate.
  if (marker == nullptr || engine == nullptr || !engine->_powerPanel) return;
  // The world position is carried across the change of parent, because the old local values would
  // mean another place under the panel. Callers do this before destroying the piece, which would
  // take its child with it.
  const Vec3 world = marker->WorldPosition();
  marker->SetParent(engine->_powerPanel.get());
  marker->SetWorldPosition(world);
  Vec3 local = marker->localPosition();
  local.z = 0;
  marker->SetLocalPosition(local);
  // The light outlives its piece: it drops onto another fruit and makes
  // that one a power piece.
  if (auto* light = marker->GetComponent<CubePowerScript>()) light->FlyToRandomFruit();
}

// ---- requests ----

void GameCube::DestroyMe(int delayFrames) {
  // Comes before every refusal, so even a rejected request ends the bounce. It also puts the piece
  // back at rest before lastPosition is read further down.
  StopSniff();
  if (_destroying) return;
  if (_case || IsMine(_type)) return;
  // A power piece ignores requests until powerFruitsLiveOneStepFlag is set.
  if (IsPowerCube() && !powerFruitsLiveOneStepFlag) return;
  // These kinds skip the pending stage and its delay and die within this call.
  if (IsEnemyCube() || IsBugCube()) {
    DestoryMeNoDelay();
    return;
  }
  GameEngine* engine = Engine();
  StageManager* stages = StageManager::GetInstance();

  if (IsEggCube()) {
    // Eggs merge into the engine's last egg. If that reference is empty or no longer an egg, this
    // egg goes on through the ordinary path below.
    GameCube* target = engine != nullptr ? engine->_lastEggScript.get() : nullptr;
    if (target != nullptr && target->IsEggCube()) {
      if (target == this) {
        // The egg that grows: the others feed it.
        _eggGrowFlag = true;
        if (engine != nullptr)
          engine->NotifyTrappedCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY);
      } else {
        BecomeEggBullet(target);
      }
      return;
    }
    Trace("GameCube DestroyMe  egg cube but no target egg");
  }

  // A hit on a trapped fruit is worth one credit and does not destroy it by itself.
  if (_trapped) {
    if (_selected) Deselect(*this);
    if (engine != nullptr) engine->NotifyTrappedCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY);
    HandOverPowerMarker();
    // Dropped here because the marker now belongs to the panel; a later Selected(false) would
    // otherwise destroy it.
    _cubePowerObj = nullptr;
    // Must come last: reaching the target clears _trapped and calls DestroyMe again, and that
    // inner call then gets past this block.
    TrappedCredit(_trappedCredit + 1);
    return;
  }

  // The hit is spent on the ice: the piece stays on the board, and a further request is needed to
  // destroy it.
  if (iceType == ICE_1) {
    MakeEffectAtPiece("IceBreak", "IceBreak");
    DisableSpreadIce();
    if (engine != nullptr) engine->_iceDestroyed = true;
    // Only the ice's own cell code goes: ice that crept onto mud, gold or
    // a deep-mud mushroom leaves the cell as it was.
    if (stages->BackgroundSpreadIce(_xCo, _yCo)) stages->SetBackgroundBlank(_xCo, _yCo);
    Deselect(*this);
    if (engine != nullptr) engine->NotifyCubeIceNChained(_xCo, _yCo, _type, this);
    HandOverPowerMarker();
    _cubePowerObj = nullptr;
    return;
  }

  // Each hit takes one layer, and the background code is changed in step with the piece. A CHAIN_3
  // piece goes to CHAIN_2, then CHAIN_1, then free, so the fourth hit is the first to reach the
  // piece itself. The engine is told only when the last layer goes.
  if (chainType >= CHAIN_1 && chainType <= CHAIN_4) {
    if (chainType == CHAIN_4) return;  // only a key opens a lock
    MakeEffectAtPiece("RockBreak", "RockBreak");
    Deselect(*this);
    PlaySound(MusicManager::SE_CLIP_CHAIN_OUT, 100, 2);
    HandOverPowerMarker();
    _cubePowerObj = nullptr;
    if (chainType == CHAIN_1) {
      DisableChain();
      stages->SetBackgroundBlank(_xCo, _yCo);
      if (engine != nullptr) engine->NotifyCubeNChained(_xCo, _yCo, _type, this);
    } else if (chainType == CHAIN_2) {
      EnableChain1();
      stages->SetBackgroundChain1(_xCo, _yCo);
    } else {
      EnableChain2(true);
      stages->SetBackgroundChain2(_xCo, _yCo);
    }
    return;
  }

  // Tested after the covers, so ice or a chain on such a piece can still be broken.
  if (IsKey() || _blackHole) return;
  // A repeated request can only lengthen the wait: 3 frames followed by 5 gives 5, and 5 followed
  // by 3 stays 5. The opening effect is not played again.
  if (_pendingDestroy) {
    _delayFrames = std::max(_delayFrames, delayFrames);
    return;
  }
  // From here the piece is shown lit and only waits; the death itself happens in NotifyDestroyed
  // or DestoryMeNoDelay.
  _selected = true;
  _delayFrames = delayFrames;
  SetCubeTypeSelected(_type);
  _pendingDestroy = true;
  if (gameObject() != nullptr) lastPosition = gameObject()->localPosition();
  _pendingDestroyFrameCount = 0;
  InvokeDestroyEffect(true);
}

// Replaces this egg with a bullet that flies to the target egg. Parent, place and type are read
// first, since the bullet is built from them after the piece has been given up.
void GameCube::BecomeEggBullet(GameCube* target) {
  GameEngine* engine = Engine();
  GameObject* object = gameObject();
  GameObject* parent = object != nullptr ? object->parent() : nullptr;
  const Vec3 place = object != nullptr ? object->localPosition() : Vec3{};
  const int eggType = _type;
  _destroying = true;
  _pendingDestroy = false;
  HandOverPowerMarker();
  if (object != nullptr) platform::Destroy(object);
  if (engine != nullptr) engine->NotifyCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY, true);
  Trace("GameCube egg bullet from " + std::to_string(_xCo) + "," + std::to_string(_yCo) + " to " +
        std::to_string(target->_xCo) + "," + std::to_string(target->_yCo));
  // The egg is already gone and reported by now; a missing parent or template only means that no
  // bullet is seen.
  if (parent == nullptr) return;
  GameObject* tmpl = PieceTemplates::EggBullet(parent->scene());
  if (tmpl == nullptr) return;
  GameObject* bullet = parent->scene().Instantiate(tmpl, parent);
  bullet->SetName("eggBullet");
  bullet->SetLocalPosition(place);
  if (auto* script = bullet->GetComponent<EggBulletScript>()) {
    script->FlyTo(target);
    script->targetType = eggType;
  }
}

// With true it plays the opening glow and sound of a pending death. With false it shows the pop,
// sends off the gather bullets and tells the engine. The result is false either way and carries no
// news.
bool GameCube::InvokeDestroyEffect(bool destroying) {
  if (destroying) {
    SpawnPop(*this, destroyingEffectTemplate, true);
    PlaySound(MusicManager::SE_CLIP_DESTROYING, 10, 1);
    return false;
  }
  SpawnPop(*this, destroyEffectTemplate, false);
  InvokeCubeAttack();
  if (GameEngine* engine = Engine()) engine->NotifyDestroying(_xCo, _yCo, this);
  return false;
}

// ---- deaths ----

void GameCube::LaunchCoin() {
  GameObject* object = gameObject();
  GameEngine* engine = Engine();
  if (object == nullptr) return;
  BoardArt::Register();
  // The light and the shards sit under the board panel, while the coin itself goes under the
  // banner.
  if (GameObject* panel = object->parent()) {
    GameObject* light = panel->scene().CreateObject("CoinLight", panel);
    Vec3 p = object->localPosition();
    p.z -= 10;
    light->SetLocalPosition(p);
    auto* sprite = light->AddComponent<platform::Sprite>();
    sprite->spriteName = "CoinLight";
    sprite->width = (engine != nullptr ? engine->tileWidth : 80.0f) * 1.4f;
    sprite->height = (engine != nullptr ? engine->tileHeight : 80.0f) * 1.4f;
    sprite->SetDepth(kSelectedDepth + 4);
    PieceBurst::Spawn(panel, object->localPosition(), _type,
                      engine != nullptr ? engine->tileWidth : 80.0f, _xCo, _yCo);
    platform::Ref<GameObject> self(light);
    platform::Tween::ScaleTo(light, {1.3f, 1.3f, 1}, 0.4f);
    platform::Tween::AlphaTo(light, 0.0f, 0.4f).OnComplete([self] {
      if (GameObject* o = self.get()) platform::Destroy(o);
    });
  }
  GameTopBannerView* banner = GameTopBannerView::GetInstance();
  GameObject* parent = banner != nullptr ? banner->bannerObj.get() : nullptr;
  // Without a banner there is nothing to fly to, so the coin is credited directly.
  if (parent == nullptr) {
    if (UserManager* user = UserManager::GetInstance()) user->AddCorns(1);
    return;
  }
  // As a child of the banner, the coin does not go away with the piece.
  GameObject* coin = object->scene().CreateObject("CoinsBullet", parent);
  coin->SetLocalScale({engine != nullptr ? engine->tileWidth : 80.0f,
                       engine != nullptr ? engine->tileHeight : 80.0f, 1});
  Vec3 p = object->WorldPosition();
  p.z -= 0.1f;
  // Set in world space because the piece and the coin have different parents; the small step in z
  // keeps the coin off the piece's own plane.
  coin->SetWorldPosition(p);
  auto* sprite = coin->AddComponent<platform::Sprite>();
  sprite->spriteName = "CoinBullet";
  sprite->SetDepth(kCoinDepth);
  auto* flight = coin->AddComponent<CoinsBullet>();
  flight->target = banner->coinsBulletTargetObj;
}

void GameCube::ShowDeath() {
  if (_type == GameEngine::GAME_CUBE_TYPE3) {
    // Kind 3 turns into coins instead of the death effect; it still counts
    // as gathered.
    LaunchCoin();
    InvokeCubeAttack();
    if (GameEngine* engine = Engine()) engine->NotifyDestroying(_xCo, _yCo, this);
    return;
  }
  InvokeDestroyEffect(false);
}

void GameCube::CountDiamondGone() {
  // The flag lets each diamond lower the count only once, and the count stops at 0.
  if (!IsDiamondCube() || _diamondCounted) return;
  _diamondCounted = true;
  if (GameEngine* engine = Engine())
    engine->SetCurrentDiamondNum(std::max(0, engine->CurrentDiamondNum() - 1));
}

// Tells the engine which sort of piece died. Kinds 13 to 15 and 52 and kind 26 have reports of
// their own whatever noDelay says; it only chooses between the two reports for the remaining
// kinds.
void GameCube::ReportDeath(int type, bool noDelay) {
  GameEngine* engine = Engine();
  if (engine == nullptr) return;
  if ((type >= 13 && type <= 15) || type == 52) {
    engine->NotifyEnemyDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY);
  } else if (type == 26) {
    engine->_bugDestroyed = true;
    engine->NotifyBugDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY);
  } else if (noDelay) {
    engine->NotifyCubeDestroyedEx1(_xCo, _yCo, this, _lastCOX, _lastCOY, false);
  } else {
    engine->NotifyCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY, true);
  }
}

// Asks the engine for a random trapped target for this type and sends a bullet to it from the dead
// piece's place. With no such fruit nothing is made.
void GameCube::RescueBullet(int type) {
  GameEngine* engine = Engine();
  GameObject* object = gameObject();
  if (engine == nullptr || object == nullptr) return;
  GameCube* fruit = engine->GetRandomTrappedTarget(type);
  if (fruit == nullptr || fruit->gameObject() == nullptr || object->parent() == nullptr) return;
  GameObject* tmpl = PieceTemplates::TrappedBullet(object->scene());
  if (tmpl == nullptr) return;
  GameObject* bullet = object->scene().Instantiate(tmpl, object->parent());
  bullet->SetLocalPosition(object->localPosition());
  bullet->SetLocalScale({1, 1, 1});
  if (auto* script = bullet->GetComponent<FruitTrappedBulletScript>())
    script->targetCubeObj = fruit->gameObject();
}

// Finishes a death and returns true if it took place. With needCheckOverlap it refuses while the
// engine's flag for this frame is up, and the piece stays pending so that the call can be
// repeated.
bool GameCube::NotifyDestroyed(bool needCheckOverlap) {
  if (_destroying) return false;
  GameEngine* engine = Engine();
  if (engine != nullptr) {
    if (needCheckOverlap && engine->DestoryCubeCurrentFrameFlag()) return false;
    engine->SetDestoryCubeCurrentFrameFlag(true);
  }
  _pendingDestroy = false;
  // Raised before the power fires, so a blast that comes back to this piece is turned away by
  // DestroyMe and DestroyMeByPower.
  _destroying = true;
  // A power piece fires as it goes, while its neighbours still stand.
  if (IsPowerCube()) InvokePower();
  // Kept in a local so that the report and the rescue bullet both use the kind the piece had
  // before its death was shown.
  const int type = _type;
  ShowDeath();
  CountDiamondGone();
  ReportDeath(type, false);
  HandOverPowerMarker();
  if (GameObject* object = gameObject()) platform::Destroy(object);
  RescueBullet(type);
  return true;
}

// Unlike NotifyDestroyed, this never waits for the frame flag, but it does raise it, so deaths
// that check the flag hold back. Keys and black holes refuse here as well, since callers can reach
// this without DestroyMe's tests.
bool GameCube::DestoryMeNoDelay() {
  if (_destroying || IsKey() || _blackHole) return false;
  GameEngine* engine = Engine();
  if (engine != nullptr) engine->SetDestoryCubeCurrentFrameFlag(true);
  _pendingDestroy = false;
  _destroying = true;
  // A power piece fires as it goes, while its neighbours still stand.
  if (IsPowerCube()) InvokePower();
  const int type = _type;
  ShowDeath();
  CountDiamondGone();
  ReportDeath(type, true);
  HandOverPowerMarker();
  if (GameObject* object = gameObject()) platform::Destroy(object);
  RescueBullet(type);
  return true;
}

void GameCube::DestroyMeByPower() {
  // One hit counts until haveDestroyedByPower is cleared; without it, overlapping blasts could
  // move a piece on by several steps.
  if (haveDestroyedByPower || _destroying) return;
  haveDestroyedByPower = true;
  GameEngine* engine = Engine();
  auto typeChanged = [&](int t) {
    if (engine != nullptr) engine->NotifyCubeTypeChanged(_xCo, _yCo, t, this);
  };
  // A chained or black-hole egg keeps its type, because the egg steps below require this.
  const bool unchained = !(chainType >= CHAIN_1 && chainType <= CHAIN_4) && !_blackHole;
  GameTopBannerView* banner = GameTopBannerView::GetInstance();
  switch (_type) {
    case 13:
    case 14:
    case 46:
    case 47:
      // Steps 13 to 14, 14 to 15, 46 to 47 and 47 to 48. The type is read again for the report,
      // after the change.
      ChangeCubeType(_type + 1);
      typeChanged(_type);
      return;
    case 15:
    case 26:
      DestroyMe(0);
      return;
    case 80:
    case 81:
      // Mines go round in a circle: 80 to 81, 81 to 82, and the hit on 82 releases the white
      // jewels and starts again at 80.
      ChangeCubeType(_type + 1);
      typeChanged(_type);
      SpawnPop(*this, destroyEffectTemplate, false);
      return;
    case 82:
      Trace("GameCube  white mine generate white jewels");
      if (engine != nullptr) engine->NotifyWhiteJewelsAt(_xCo, _yCo);
      ChangeCubeType(80);
      typeChanged(_type);
      SpawnPop(*this, destroyEffectTemplate, false);
      return;
    case 48: {
      Trace("GameCube  flower gather   enter");
      platform::Sprite* counter = banner != nullptr ? banner->_flowerSprite.get() : nullptr;
      // Launched while the piece still exists. The flight to the counter stands in for ShowDeath,
      // so there is no pop.
      LaunchGatherBullet("cubeFlower3", counter != nullptr ? counter->gameObject() : nullptr, 48,
                         0.01f);
      _destroying = true;
      if (engine != nullptr)
        engine->NotifyCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY, false);
      if (GameObject* object = gameObject()) platform::Destroy(object);
      return;
    }
    case 31:
      // The first hit only moves the egg from 31 to 32; the hit on 32 collects it as 33 and
      // removes it.
      if (unchained) {
        SetCubeType(32, false);
        typeChanged(32);
        return;
      }
      break;
    case 32:
      if (unchained) {
        SetCubeType(33, false);
        platform::Sprite* slot = banner != nullptr ? banner->_gatherFruit2.get() : nullptr;
        LaunchGatherBullet("cubeEgg3", slot != nullptr ? slot->gameObject() : nullptr, 33, 0.01f);
        _destroying = true;
        if (engine != nullptr)
          engine->NotifyCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY, false);
        if (GameObject* object = gameObject()) platform::Destroy(object);
        return;
      }
      break;
    default:
      break;
  }
  // A power hit is worth five credits, and kinds up to 9 gain one more through DestroyMe: a credit
  // of 2 becomes 7, then 8. If the five already free the fruit, the second request normally finds
  // it pending and changes nothing.
  if (_trapped) TrappedCredit(_trappedCredit + 5);
  // Kinds above 9 that get this far are not destroyed by the blast.
  if (_type <= 9) DestroyMe(0);
}

void GameCube::DestoryPig() {
  // Must be set before the request, because the death can run inside that call and
  // InvokeCubeAttack reads the flag to leave out the pig's bullet.
  pigDestroyFlag = true;
  DestroyMe(0);
}

// ---- gathered kinds ----

void GameCube::InvokeCubeAttack() {
  StageManager* stages = StageManager::GetInstance();
  GameTopBannerView* banner = GameTopBannerView::GetInstance();
  auto slotObject = [&](int k) -> GameObject* {
    if (banner == nullptr) return nullptr;
    const platform::Ref<platform::Sprite>& slot =
        k == 1 ? banner->_gatherFruit1 : (k == 2 ? banner->_gatherFruit2 : banner->_gatherFruit3);
    return slot ? slot->gameObject() : nullptr;
  };
  // The pig stages return here in every case, so the three gather slots are not consulted for
  // them.
  if (stages->StageMode() == StageManager::STAGE_MODE_PIG || stages->IsGatherPig()) {
    if (_type == 52 && !pigDestroyFlag) {
      Trace("InvokeCubeAttack  gather pig ");
      Trace("InvokeCubeAttack  gather pig  2");
      Trace("InvokeCubeAttack  gather pig  3");
      LaunchGatherBullet("FruitPig", slotObject(2), 52, 0.1f);
      Trace("InvokeCubeAttack  gather pig  4");
    }
    return;
  }
  if (stages->StageMode() != StageManager::STAGE_MODE_GATHER) return;
  for (int k = 1; k <= 3; ++k) {
    // The loop does not stop at a match: a type listed in two slots sends a bullet to each.
    if (stages->GetGatherType(k) != _type) continue;
    LaunchGatherBullet("Fruit" + std::to_string(_type) + "Gather", slotObject(k), _type, 0.1f);
  }
}

// ---- rescue credit of a trapped fruit ----

namespace {

constexpr int kTrapDepth = 19;
constexpr int kTrapLabelDepth = 20;
constexpr int kTrapLabelShownDepth = 72;

// The trap picture and its counter, made when missing; the counter label.
platform::Label* ShowTrap(GameCube& c) {
  GameObject* object = c.gameObject();
  if (object == nullptr) return nullptr;
  BoardArt::Register();
  const GameEngine* engine = GameEngine::GetInstance();
  GameObject* bg = object->FindChild("CubeTrappedBg");
  // The children are looked up by name and made once; later calls only refresh them.
  if (bg == nullptr) {
    bg = object->scene().CreateObject("CubeTrappedBg", object);
    bg->SetLocalPosition({0, 0, 0});
    bg->SetLocalScale({engine != nullptr ? engine->tileWidth : 80.0f,
                       engine != nullptr ? engine->tileHeight : 80.0f, 1});
    bg->AddComponent<platform::Sprite>();
  }
  if (auto* s = bg->GetComponent<platform::Sprite>()) {
    s->spriteName =
        c._trappedType == GameCube::TRAPPED_TYPE_IN_MUD ? "trappedMud" : "CubeTrappedFg";
    s->fillAmount = 1;
    // Set on every call, because Trapped(false) leaves the picture with alpha 0.
    s->color = {0.8f, 0.8f, 0.8f, 0.88f};
    s->SetDepth(kTrapDepth);
  }
  GameObject* fg = object->FindChild("CubeTrappedFg");
  if (fg == nullptr) {
    fg = object->scene().CreateObject("CubeTrappedFg", object);
    fg->SetLocalPosition({30, -30, -20});
    fg->SetLocalScale({35, 35, 1});
    auto* l = fg->AddComponent<platform::Label>();
    l->effect = platform::Label::Effect::Outline;
    l->effectColor = {0.1f, 0.1f, 0.1f, 1};
    fg->SetDepth(kTrapLabelDepth);
  }
  platform::Label* label = fg->GetComponent<platform::Label>();
  if (label != nullptr) label->SetAlpha(1);
  return label;
}

}  // namespace

// Turns the trap on or off. Switching it off hides the picture and the counter instead of
// destroying them, so ShowTrap can use them again.
void GameCube::Trapped(bool trapped) {
  _trapped = trapped;
  if (trapped) {
    if (platform::Label* label = ShowTrap(*this)) {
      // Shows what is still missing: a target of 10 with 3 credits reads 7.
      label->text = std::to_string(_targetTrappedCredit - _trappedCredit);
      label->SetDepth(kTrapLabelShownDepth);
    }
    return;
  }
  GameObject* object = gameObject();
  if (object == nullptr) return;
  if (GameObject* bg = object->FindChild("CubeTrappedBg"))
    if (auto* s = bg->GetComponent<platform::Sprite>()) {
      s->fillAmount = 1;
      s->SetAlpha(0);
    }
  if (GameObject* fg = object->FindChild("CubeTrappedFg"))
    if (auto* l = fg->GetComponent<platform::Label>()) l->SetAlpha(0);
}

// The argument is the new total, not an amount to add, so callers pass the present credit plus
// their own share.
void GameCube::TrappedCredit(int credit) {
  // A freed fruit takes no more credit (a bullet may land after the one
  // that freed it).
  if (!_trapped) return;
  _trappedCredit = credit;
  platform::Label* label = ShowTrap(*this);
  // Freed once its credits reach the target; until then the label shows
  // the credits still missing, so it never reads 0 on a trapped fruit.
  if (_trappedCredit >= _targetTrappedCredit) {
    if (label != nullptr) label->text = "";
    // The trap must be off before DestroyMe, which would otherwise take its trapped branch and
    // call back here without end.
    Trapped(false);
    DestroyMe(0);
    StageManager* stages = StageManager::GetInstance();
    stages->SetRescueNum(stages->RescueNum() + 1);
    // Asked after the rescue number has been raised, so that this rescue counts towards the
    // victory.
    if (stages->CheckVictory())
      if (GameEngine* engine = Engine()) engine->GameVictoryPending();
    return;
  }
  if (label != nullptr) label->text = std::to_string(_targetTrappedCredit - _trappedCredit);
}

// Changes only the label and leaves the credit alone. With a target of 10, a credit of 7 and 5
// extra it reads 0, not -2.
void GameCube::ShowTrappedCreditPreview(int extra) {
  if (!_trapped) return;
  if (platform::Label* label = ShowTrap(*this))
    label->text = std::to_string(std::max(0, _targetTrappedCredit - _trappedCredit - extra));
}

void GameCube::UpdateTrappedCredit() {
  // Only a trapped fruit has credit to settle, and its rescue counts once.
  if (!_trapped) return;
  const int d = _targetTrappedCredit - _trappedCredit;
  // The target is rewritten as what is still missing: 10 with a credit of 4 becomes 6.
  _targetTrappedCredit = std::max(0, d);
  // Counts the rescue and takes the trap away, but neither destroys the fruit nor asks for
  // victory, as TrappedCredit does.
  if (d <= 0) {
    Trapped(false);
    StageManager* stages = StageManager::GetInstance();
    stages->SetRescueNum(stages->RescueNum() + 1);
  }
}

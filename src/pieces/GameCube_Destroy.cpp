#include <algorithm>
#include <string>

#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "pieces/MoveArt.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"
#include "sound/MusicManager.h"
#include "stages/StageManager.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// A pop drawn over the piece's cell; it grows and fades by itself. With the
// scene's effect template the template is used instead.
void SpawnPop(GameCube& cube, const platform::Ref<GameObject>& tmpl, bool start) {
  GameObject* object = cube.gameObject();
  GameEngine* engine = GameEngine::GetInstance();
  if (object == nullptr || object->parent() == nullptr || engine == nullptr) return;
  GameObject* panel = object->parent();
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
  fx->SetLocalScale({start ? 0.3f : 0.5f, start ? 0.3f : 0.5f, 1});
  sprite->color.a = start ? 0.5f : 1.0f;
  platform::Tween::ScaleTo(fx, {start ? 0.9f : 1.3f, start ? 0.9f : 1.3f, 1}, seconds)
      .SetEase(platform::Ease::EaseOutQuad);
  platform::Ref<GameObject> self(fx);
  platform::Tween::AlphaTo(fx, 0.0f, seconds).OnComplete([self] {
    if (GameObject* o = self.get()) platform::Destroy(o);
  });
}

void Deselect(GameCube& c) {
  c._selectedType = 0;
  c._selected = false;
  c.SetCubeType(c._type, false);
}

}  // namespace

void GameCube::DestroyMe(int delayFrames) {
  StopSniff();
  if (_case || (_type >= 80 && _type <= 82)) return;
  if (IsPowerCube() && !powerFruitsLiveOneStepFlag) return;
  if (IsEnemyCube() || IsBugCube()) {
    DestoryMeNoDelay();
    return;
  }
  GameEngine* engine = Engine();
  StageManager* stages = StageManager::GetInstance();
  if (_trapped) {
    // Rescue credit and the freeing of the fruit come with trapped fruits.
    ++_trappedCredit;
    return;
  }
  if (iceType == ICE_1) {
    iceType = ICE_NONE;
    if (engine != nullptr) engine->_iceDestroyed = true;
    if (!stages->BackgroundBlockGold(_xCo, _yCo)) stages->SetBackgroundBlank(_xCo, _yCo);
    Deselect(*this);
    if (engine != nullptr) engine->NotifyCubeIceNChained(_xCo, _yCo, _type, this);
    return;
  }
  if (chainType >= CHAIN_1 && chainType <= CHAIN_4) {
    if (chainType == CHAIN_4) return;
    if (MusicManager* music = MusicManager::GetInstance())
      music->PlaySE(MusicManager::SE_CLIP_CHAIN_OUT, 100, 2);
    if (chainType == CHAIN_1) {
      SetChained(CHAIN_NONE);
      stages->SetBackgroundBlank(_xCo, _yCo);
      Deselect(*this);
      if (engine != nullptr) engine->NotifyCubeNChained(_xCo, _yCo, _type, this);
    } else if (chainType == CHAIN_2) {
      SetChained(CHAIN_1);
      stages->SetBackgroundChain1(_xCo, _yCo);
      Deselect(*this);
    } else {
      SetChained(CHAIN_2);
      stages->SetBackgroundChain2(_xCo, _yCo);
      Deselect(*this);
    }
    return;
  }
  if (IsKey() || _blackHole) return;
  if (_pendingDestroy) {
    _delayFrames = std::max(_delayFrames, delayFrames);
    return;
  }
  _selected = true;
  _delayFrames = delayFrames;
  SetCubeTypeSelected(_type);
  _pendingDestroy = true;
  if (gameObject() != nullptr) lastPosition = gameObject()->localPosition();
  _pendingDestroyFrameCount = 0;
  InvokeDestroyEffect(true);
}

bool GameCube::InvokeDestroyEffect(bool destroying) {
  if (destroying) {
    SpawnPop(*this, destroyingEffectTemplate, true);
    if (MusicManager* music = MusicManager::GetInstance())
      music->PlaySE(MusicManager::SE_CLIP_DESTROYING, 10, 1);
    return false;
  }
  SpawnPop(*this, destroyEffectTemplate, false);
  InvokeCubeAttack();
  if (GameEngine* engine = Engine()) engine->NotifyDestroying(_xCo, _yCo, this);
  return false;
}

namespace {

// The end of every death: the power marker flies off, the object goes.
void FinishDeath(GameCube& c) {
  GameEngine* engine = GameEngine::GetInstance();
  if (c._cubePowerObj && engine != nullptr && engine->_powerPanel) {
    GameObject* marker = c._cubePowerObj.get();
    const Vec3 world = marker->WorldPosition();
    marker->SetParent(engine->_powerPanel.get());
    marker->SetWorldPosition(world);
    Vec3 local = marker->localPosition();
    local.z = 0;
    marker->SetLocalPosition(local);
  }
  if (GameObject* object = c.gameObject()) platform::Destroy(object);
}

}  // namespace

bool GameCube::NotifyDestroyed(bool needCheckOverlap) {
  GameEngine* engine = Engine();
  if (engine != nullptr) {
    if (needCheckOverlap && engine->DestoryCubeCurrentFrameFlag()) return false;
    engine->SetDestoryCubeCurrentFrameFlag(true);
  }
  _pendingDestroy = false;
  _destroying = true;
  InvokeDestroyEffect(false);
  if (engine != nullptr) {
    if (IsBugCube()) engine->_bugDestroyed = true;
    engine->NotifyCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY, true);
  }
  FinishDeath(*this);
  return true;
}

bool GameCube::DestoryMeNoDelay() {
  if (_type == 62 || _type == 63) return false;
  GameEngine* engine = Engine();
  if (engine != nullptr) engine->SetDestoryCubeCurrentFrameFlag(true);
  _pendingDestroy = false;
  _destroying = true;
  InvokeDestroyEffect(false);
  if (engine != nullptr) {
    if (IsBugCube()) {
      engine->_bugDestroyed = true;
      engine->NotifyCubeDestroyed(_xCo, _yCo, this, _lastCOX, _lastCOY, true);
    } else {
      engine->NotifyCubeDestroyedEx1(_xCo, _yCo, this, _lastCOX, _lastCOY, false);
    }
  }
  FinishDeath(*this);
  return true;
}

void GameCube::DestroyMeByPower() {
  if (haveDestroyedByPower) return;
  haveDestroyedByPower = true;
  if (_trapped) _trappedCredit += 5;
  if (_type <= 9 || _type == 15 || _type == 26) DestroyMe(0);
}

void GameCube::DestoryPig() {
  pigDestroyFlag = true;
  DestroyMe(0);
}

/*
 * Keeps one piece's type, power flags, obstacle record and picture in agreement. The setters
 * change the record first and then go through SetCubeType, which picks a picture from the type and
 * the flags and hands it to ShowPicture. Changes of cell, the change to type 6 and fired powers
 * are passed on to the engine; the calls to it are skipped when there is none. Start must find the
 * background sprite and the image button before selection can show.
 */
#include "pieces/GameCube.h"

#include <cmath>
#include <string>

#include "board/GameEngine.h"
#include "pieces/CubeImageButton.h"
#include "pieces/PowerTemplates.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/widgets/Sprite.h"
#include "sound/MusicManager.h"
#include "ui/game/GameBottomViewBanner.h"

using platform::GameObject;
using platform::Vec3;

namespace {

// Types in the first group are shown at their picture's own pixel size, those in the second keep
// the size the sprite has. Null tells the caller that the type has no obstacle picture.
const char* ObstaclePicture(int type, bool& nativeSize) {
  nativeSize = true;
  switch (type) {
    case 13:
      return "FruitE3";
    case 14:
      return "FruitE2";
    case 15:
      return "FruitE1";
    case 26:
      return "fruitBug";
    case 31:
      return "cubeEgg1";
    case 32:
      return "cubeEgg2";
    case 33:
      return "cubeEgg3";
    case 46:
      return "cubeFlower1";
    case 47:
      return "cubeFlower2";
    case 48:
      return "cubeFlower3";
    case 52:
      return "FruitPig";
    case 62:
      return "ChainKey";
    default:
      break;
  }
  nativeSize = false;
  switch (type) {
    case 55:
      return "caseRedJewel";
    case 56:
      return "caseBlueJewel";
    case 57:
      return "caseWhiteJewel";
    case 58:
      return "caseGreenJewel";
    case 59:
      return "casePurpleJewel";
    case 60:
      return "caseFull";
    case 63:
      return "blackHole";
    case 64:
      return "blackHoleClose";
    case 80:
      return "mine1";
    case 81:
      return "mine2";
    case 82:
      return "mine3";
    default:
      return nullptr;
  }
}

}  // namespace

GameEngine* GameCube::Engine() const { return GameEngine::GetInstance(); }

platform::Sprite* GameCube::BackgroundSprite() const { return _cubeBackgroundSprite.get(); }

void GameCube::Trace(const std::string& text) const {
  platform::Log::Write(GameEngine::LOG_PREFIX, text);
}

void GameCube::Start() {
  // A destruction asked for in the frame the piece was born (a power hit
  // on a new piece) is kept.
  const bool keepDestroy = _pendingDestroy;
  if (!keepDestroy) _pendingDestroy = false;
  _falling = false;
  _pendingFall = false;
  _fallingClear = false;
  if (GameObject* object = gameObject()) {
    if (GameObject* background = object->FindChild("Background"))
      _cubeBackgroundSprite = background->GetComponent<platform::Sprite>();
    WakeUp();
    _cubeImageButton = object->GetComponent<CubeImageButton>();
    _sniffOriPosition = object->localPosition();
  }
  _press = false;
  if (!keepDestroy) _selected = false;
  _selectedType = 0;
}

void GameCube::OnDestroy() {
  // A piece that waited for destruction no longer counts once it is gone.
  if (_pendingDestroy) ChangeCountedFlag::Touch();
  if (_moving || _falling || _pendingFall) MotionCountedFlag::Touch();
}

// ---- pictures ----

void GameCube::ShowPicture(const std::string& name, int depth, bool nativeSize, bool setDepth) {
  // The name is recorded before any sprite is looked for, so PictureName answers even when nothing
  // can be drawn.
  _pictureName = name;
  if (CubeImageButton* button = _cubeImageButton.get()) button->SetAllSprites(name);
  platform::Sprite* sprite = BackgroundSprite();
  if (sprite == nullptr && gameObject() != nullptr) {
    // A piece whose picture was removed gets a fresh one.
    if (GameObject* background = gameObject()->FindChild("Background")) {
      sprite = background->GetComponent<platform::Sprite>();
      if (sprite == nullptr) sprite = background->AddComponent<platform::Sprite>();
      _cubeBackgroundSprite = sprite;
      WakeUp();
      background->SetActive(true);
    }
  }
  if (sprite == nullptr) return;
  sprite->spriteName = name;
  if (setDepth && sprite->gameObject() != nullptr) sprite->gameObject()->SetDepth(depth);
  if (nativeSize) sprite->MakePixelPerfect();
}

// Switches the background child off and drops the reference to its sprite. The empty reference is
// what makes ShowPicture look the child up again and switch it back on.
void GameCube::RemovePicture() {
  _pictureName.clear();
  if (platform::Sprite* sprite = BackgroundSprite()) {
    if (GameObject* object = sprite->gameObject()) object->SetActive(false);
    _cubeBackgroundSprite.reset();
  }
}

// The order of the tests is the order of precedence: the this-type power hides the type
// altogether, then come fruits 1 to 6, obstacles and type 100, and anything else removes the
// picture. Type 3 shows "Fruit3Power" with another power, "Fruit3" when selected and "Fruit3Off"
// otherwise. The engine is not told here; a caller whose change matters to it must report it.
void GameCube::SetCubeType(int type, bool selected) {
  _type = type;
  if (_powerDestroyThisType) {
    ShowPicture("FruitSuper", kPowerDepth, false, true);
    return;
  }
  if (type >= 1 && type <= 6) {
    const std::string kind = std::to_string(type);
    if (_cubePowerObjEx || _powerDestroyColum || _powerDestroyCross || _powerDestroyRow ||
        _powerBomb)
      ShowPicture("Fruit" + kind + "Power", kPowerDepth, false, true);
    else
      ShowPicture("Fruit" + kind + (selected ? "" : "Off"), kFruitDepth, false, true);
    return;
  }
  bool nativeSize = false;
  if (const char* picture = ObstaclePicture(type, nativeSize)) {
    ShowPicture(picture, kFruitDepth, nativeSize, true);
    return;
  }
  if (type == 100) {
    // The depth of 0 is not applied, because setDepth is false; the piece keeps the depth it had.
    ShowPicture("CubeDiamond", 0, false, false);
    return;
  }
  RemovePicture();
}

void GameCube::ChangeCubeType(int t) {
  if (destroyingEffectTemplate && gameObject() != nullptr) {
    GameObject* effect = gameObject()->scene().Instantiate(destroyingEffectTemplate.get());
    Vec3 p = gameObject()->WorldPosition();
    p.z -= 0.1f;
    effect->SetWorldPosition(p);
  }
  SetCubeType(t, false);
}

// Hangs a copy of the template under the piece, centred and at scale 1. Without a template there
// is no marker, but ChangeToPowerCube still sets the power flag.
GameObject* GameCube::MakeMarker(const platform::Ref<GameObject>& tmpl) {
  if (!tmpl || gameObject() == nullptr) return nullptr;
  GameObject* marker = gameObject()->scene().Instantiate(tmpl.get(), gameObject());
  marker->SetLocalPosition({0, 0, 0});
  marker->SetLocalScale({1, 1, 1});
  return marker;
}

// Trapped pieces and eggs are refused and stay unchanged.
void GameCube::ChangeToPowerCube(int kind) {
  if (_trapped || IsEggCube()) return;
  // Becoming a power piece calls off a destruction already asked for; otherwise the new power
  // piece would still be waiting to be destroyed.
  _pendingDestroy = false;
  switch (kind) {
    case POWER_BOMB:
      MakeMarker(bombCubeTemplate);
      _powerBomb = true;
      break;
    case POWER_DESTROY_ROW:
      MakeMarker(rowCubeTemplate);
      _powerDestroyRow = true;
      break;
    case POWER_DESTROY_COLUM:
      MakeMarker(columCubeTemplate);
      _powerDestroyColum = true;
      break;
    case POWER_DESTROY_CROSS:
      _powerDestroyCross = true;
      break;
    case POWER_DESTROY_THIS_TYPE:
      ShowPicture("FruitSuper", kPowerDepth, false, true);
      _powerDestroyThisType = true;
      break;
    default:
      break;
  }
  powerFruitsLiveOneStepFlag = false;
  // Redrawn last, since SetCubeType reads the flags set above to choose the power picture.
  SetCubeType(_type, false);
}

// Goes by the piece's own type and ignores the argument. The plain fruit picture is raised to the
// selected depth, 66, above the power depth of 63.
void GameCube::SetCubeTypeSelected(int /*type*/) {
  if (_powerDestroyThisType || !_cubeImageButton) return;
  if (_type >= 1 && _type <= 6)
    ShowPicture("Fruit" + std::to_string(_type), kSelectedDepth, false, true);
}

void GameCube::ChangeToWhiteJewel() {
  _type = 6;
  SetCubeType(6, false);
  // Reports the new type for this cell, which SetCubeType does not do.
  if (GameEngine* engine = Engine()) engine->NotifyCubeTypeChanged(_xCo, _yCo, 6, this);
}

void GameCube::InvokePower() {
  // Each flag is cleared just before its power fires, so a piece with
  // several flags fires each once.
  GameEngine* engine = Engine();
  auto fire = [&](int kind) {
    // A piece that never travelled has no last cell but its own.
    const int x = _lastCOX >= 0 ? _lastCOX : _xCo;
    // Tests the last row, not the last column, so that both coordinates come from the same cell.
    const int y = _lastCOX >= 0 ? _lastCOY : _yCo;
    if (engine != nullptr) engine->InvokePowerGemEx(x, y, kind, this, -1);
  };
  if (_powerBomb) {
    _powerBomb = false;
    fire(POWER_BOMB);
    if (gameObject() != nullptr) {
      GameObject* tmpl = bombSplashTemplate ? bombSplashTemplate.get()
                                            : PowerTemplates::BombSplash(gameObject()->scene());
      GameObject* splash = gameObject()->scene().Instantiate(tmpl, gameObject());
      splash->SetName("powerTag");
      // Placed while still a child of the piece, so the offset is measured from the piece; only
      // then is it moved to the power panel, if there is one.
      splash->SetLocalPosition({0, 0, -3});
      if (engine != nullptr && engine->_powerPanel)
        splash->SetParent(engine->_powerPanel.get(), true);
    }
  }
  if (_powerDestroyColum) {
    _powerDestroyColum = false;
    fire(POWER_DESTROY_COLUM);
  }
  if (_powerDestroyCross) {
    _powerDestroyCross = false;
    fire(POWER_DESTROY_CROSS);
  }
  if (_powerDestroyRow) {
    _powerDestroyRow = false;
    fire(POWER_DESTROY_ROW);
  }
  if (_powerDestroyThisType) {
    _powerDestroyThisType = false;
    fire(POWER_DESTROY_THIS_TYPE);
  }
}

// The first flag found wins, in the order bomb, column, row, this-type; with none of these four
// set the answer is -1.
int GameCube::GetPowerType() const {
  if (_powerBomb) return POWER_BOMB;
  if (_powerDestroyColum) return POWER_DESTROY_COLUM;
  if (_powerDestroyRow) return POWER_DESTROY_ROW;
  if (_powerDestroyThisType) return POWER_DESTROY_THIS_TYPE;
  return -1;
}

void GameCube::SetCovered(bool covered) {
  // The flag is kept even when there is no sprite to darken.
  _covered = covered;
  if (platform::Sprite* sprite = BackgroundSprite())
    sprite->color = covered ? platform::Color{0.3f, 0.3f, 0.3f, 1} : platform::Color{1, 1, 1, 1};
}

void GameCube::SetGameCoordinate(int x, int y) {
  // A piece on its way out keeps its old cell, and the engine hears of no move.
  if (_pendingDestroy || _destroying) {
    Trace("SetGameCoordinate refused at " + std::to_string(_xCo) + "," + std::to_string(_yCo));
    return;
  }
  _xCo = x;
  _yCo = y;
  // The temp pair holds the cell last set and starts at -1, so the first placement is silent. A
  // piece put at 0,3 and then at 0,4 reports one move, from 0,3 to 0,4.
  if (_lastXTemp >= 0 && _lastYTemp >= 0) {
    if (GameEngine* engine = Engine())
      engine->NotifyMoveCubes(_lastXTemp, _lastYTemp, this, _type, _xCo, _yCo);
  }
  _lastXTemp = _xCo;
  _lastYTemp = _yCo;
}

// ---- obstacles ----

void GameCube::SetTrapped(int trappedType, int targetCredit) {
  // Type, target and zeroed credit are in place before Trapped(true) runs, so it works on the new
  // record and not on an earlier trap's.
  _trappedType = trappedType;
  _targetTrappedCredit = targetCredit;
  _trappedCredit = 0;
  Trapped(true);
}

void GameCube::SetChained(int chain) {
  chainType = chain;
  // chainType is a plain field, unlike those wrapped in WakeOnChange, so the piece must be woken
  // by hand for a chain that spins.
  WakeUp();
}
void GameCube::SetIce(int ice) { iceType = ice; }

// The case type doubles as the piece's own type: 55 is stored in both and shows "caseRedJewel".
// Credit starts again from zero.
void GameCube::SetCase(int caseType, int targetCredit) {
  _case = true;
  _caseType = caseType;
  _caseTargetCredit = targetCredit;
  _caseCredit = 0;
  SetCubeType(caseType, false);
}

void GameCube::SetBlackHole(int size) {
  _blackHole = true;
  _blackHoleSize = size;
  // A black hole turns every frame, so the piece must be awake to start.
  WakeUp();
  SetCubeType(63, false);
}

void GameCube::SetWhiteMine(int type) { SetCubeType(type, false); }

// ---- destruction hooks ----

void GameCube::DestroyMeIm() {
  if (GameObject* object = gameObject()) {
    // Must come before the destruction: the marker hangs under this object and has to be moved to
    // the power panel while the object still exists.
    HandOverPowerMarker();
    platform::DestroyImmediate(object);
  }
}

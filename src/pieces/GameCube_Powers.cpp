/*
 * Takes the power off a piece and sends it as a light to a random fruit. The light starts on the
 * piece, moves to the power panel, and its script does the rest.
 */
#include "board/GameEngine.h"
#include "pieces/CubePowerScript.h"
#include "pieces/GameCube.h"
#include "pieces/PowerTemplates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using platform::GameObject;

void GameCube::FruitPowerFlyToRandomFruit() {
  if (!IsPowerCube()) return;
  GameObject* object = gameObject();
  GameEngine* engine = Engine();
  if (object == nullptr || engine == nullptr || !engine->_powerPanel) return;
  GameObject* tmpl =
      linePowerTemplate ? linePowerTemplate.get() : PowerTemplates::PowerLight(object->scene());
  GameObject* light = object->scene().Instantiate(tmpl, object);
  light->SetActive(true);
  light->SetLocalPosition({0, 0, 0});
  light->SetLocalScale({1.2f, 1.2f, 1.2f});
  // Starting as a child puts the light exactly on the piece; the move to the panel then frees it
  // from the piece's own fate.
  light->SetParent(engine->_powerPanel.get(), true);
  platform::Vec3 p = light->localPosition();
  p.z = 0;
  light->SetLocalPosition(p);
  // The last flag that applies names the kind; the cross is not carried.
  int kind = 0;
  // Later tests overwrite earlier ones: with bomb and row both set, the row power flies, yet both
  // flags are cleared.
  if (_powerBomb) kind = POWER_BOMB;
  if (_powerDestroyRow) kind = POWER_DESTROY_ROW;
  if (_powerDestroyColum) kind = POWER_DESTROY_COLUM;
  if (_powerDestroyThisType) kind = POWER_DESTROY_THIS_TYPE;
  _powerBomb = false;
  _powerDestroyRow = false;
  _powerDestroyColum = false;
  _powerDestroyThisType = false;
  if (auto* script = light->GetComponent<CubePowerScript>()) {
    script->PowerType(kind);
    script->FlyToRandomFruit();
  }
}

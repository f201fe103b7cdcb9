/*
 * Rewrites a label on each update with its cell's coordinates, its type and whether the engine
 * holds an object there, so the text follows the board.
 */
#include "pieces/CubeTestScript.h"

#include <string>

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"

void CubeTestScript::Start() { _label = gameObject()->GetComponent<platform::Label>(); }

void CubeTestScript::Update() {
  platform::Label* label = _label.get();
  GameEngine* engine = GameEngine::GetInstance();
  if (label == nullptr || engine == nullptr) return;
  gameObject()->SetLocalScale({18, 18, 1});
  label->color = {1, 0, 0, 1};
  // Row 2, column 5 with an object reads "(2,5)", the type text, then ":-T".
  label->text = "(" + std::to_string(xCo) + "," + std::to_string(yCo) + ")" +
                engine->GetCubeType(xCo, yCo) + ":" +
                (engine->HasCubeObject(xCo, yCo) ? "-T" : "-F");
}

/*
 * Empties the grid found under the child "grid" and lays it out again on request.
 */
#include "ui/views/LocalLeaderBoardPanel.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Grid.h"

LocalLeaderBoardPanel* LocalLeaderBoardPanel::_instance = nullptr;

void LocalLeaderBoardPanel::Start() {
  _instance = this;
  if (platform::GameObject* g = gameObject()->FindChild("grid"))
    grid = g->GetComponent<platform::Grid>();
}

void LocalLeaderBoardPanel::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void LocalLeaderBoardPanel::ConstructLeaderBoard() {
  platform::Grid* g = grid.get();
  if (g == nullptr) return;
  platform::GameObject* holder = g->gameObject();
  // The children are gathered first, because detaching them inside an index loop would shift the
  // rest.
  std::vector<platform::GameObject*> children;
  for (int i = 0; i < holder->childCount(); ++i) children.push_back(holder->GetChild(i));
  for (platform::GameObject* child : children) {
    // Detached before Destroy, so Reposition finds no old entries whenever the destruction takes
    // effect.
    child->SetParent(nullptr);
    platform::Destroy(child);
  }
  g->Reposition();
}

/*
 * Places the children of its object in rows or columns when Reposition is called; later changes to
 * the children need another call.
 */
#include "platform/widgets/Grid.h"

#include <algorithm>
#include <vector>

#include "platform/scene/GameObject.h"

namespace platform {

void Grid::Reposition() {
  GameObject* self = gameObject();
  if (self == nullptr) return;
  std::vector<GameObject*> items;
  for (int i = 0; i < self->childCount(); ++i) {
    GameObject* c = self->GetChild(i);
    if (!c->IsAlive() || (hideInactive && !c->activeSelf())) continue;
    items.push_back(c);
  }
  if (sorted) {
    // A stable sort keeps children of equal name in child order.
    std::stable_sort(items.begin(), items.end(), [](const GameObject* a, const GameObject* b) {
      return a->name() < b->name();
    });
  }
  for (size_t i = 0; i < items.size(); ++i) {
    int n = static_cast<int>(i);
    int along = maxPerLine > 0 ? n % maxPerLine : n;
    int line = maxPerLine > 0 ? n / maxPerLine : 0;
    int col = arrangement == Arrangement::Horizontal ? along : line;
    int row = arrangement == Arrangement::Horizontal ? line : along;
    Vec3 p = items[i]->localPosition();
    items[i]->SetLocalPosition({col * cellWidth, -row * cellHeight, p.z});
  }
}

}  // namespace platform

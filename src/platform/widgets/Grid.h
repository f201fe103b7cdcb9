#pragma once

#include "platform/scene/Component.h"

namespace platform {

// Lays out its children in cells: the first at (0, 0), then along the line
// (x grows to the right, or y downwards for Vertical) and, after maxPerLine
// children (0: no limit), on the next line. z is kept.
class Grid : public Component {
 public:
  enum class Arrangement { Horizontal, Vertical };

  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200.0f;
  float cellHeight = 200.0f;
  int maxPerLine = 0;
  bool hideInactive = true;  // inactive children take no cell
  bool sorted = false;       // by name instead of child order

  void Reposition();
};

}  // namespace platform

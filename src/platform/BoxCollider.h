#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Makes its object a pointer target. A zero size takes the rectangle of the
// widget on the same object (an unsized label: its measured text), or the
// unit square when there is none.
class BoxCollider : public Component {
 public:
  Vec2 center;
  Vec2 size;
  bool enabled = true;
};

}  // namespace platform

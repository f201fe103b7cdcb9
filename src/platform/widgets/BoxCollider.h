#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// Makes its object a pointer target. A zero size takes the rectangle of the
// widget on the same object (an unsized label: its measured text), or the
// unit square when there is none.
class BoxCollider final : public Component {
 public:
  Vec2 center;
  Vec2 size;
  bool enabled = true;
};

}  // namespace platform

#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// Clips the drawing and the pointer targets of its subtree to a rectangle
// given in this object's local units: clipRange = (centre x, centre y,
// width, height). The clip moves with the object, so a scroll that moves
// the object by -d and the clip centre by +d keeps the window in place.
// alpha multiplies the colour of everything below. Nested panels clip to
// the intersection.
class ClipPanel : public Component {
 public:
  enum class Clipping { None, Hard, Soft };

  Clipping clipping = Clipping::Hard;
  Vec4 clipRange;
  Vec2 clipSoftness;
  float alpha = 1.0f;

  bool clips() const { return clipping != Clipping::None && clipRange.z > 0 && clipRange.w > 0; }
};

}  // namespace platform

#pragma once

#include <functional>
#include <vector>

#include "platform/draw/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Sprite;

// A bar from 0 to 1 drawn by a foreground sprite: a Filled sprite gets its
// fillAmount; any other sprite its width (or height, for Vertical) as the
// given share of fullSize, which is taken from the sprite the first time
// when left at zero. Give the sprite a Left (Bottom) pivot for a bar that
// grows from its start.
class Slider : public Component {
 public:
  enum class Direction { Horizontal, Vertical };

  Ref<Sprite> foreground;
  Direction direction = Direction::Horizontal;
  Vec2 fullSize;
  std::vector<std::function<void(float)>> onChange;

  float value() const { return value_; }
  // Clamps to 0..1 and updates the foreground at once.
  void SetValue(float v);
  // Reapplies the value to the foreground.
  void ForceUpdate();

  void OnCloned(const CloneMap& map) override;

 private:
  float value_ = 1.0f;
};

}  // namespace platform

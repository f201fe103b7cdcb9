/*
 * Keeps a clamped value, shows it through the foreground sprite, and then tells the handlers if it
 * changed.
 */
#include "platform/widgets/Slider.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"

namespace platform {

void Slider::SetValue(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  bool changed = v != value_;
  value_ = v;
  ForceUpdate();
  if (changed) {
    // A copy, so a handler may add or remove entries without upsetting this loop.
    auto handlers = onChange;
    for (auto& h : handlers) {
      if (h) h(value_);
    }
  }
}

void Slider::ForceUpdate() {
  Sprite* fg = foreground.get();
  if (fg == nullptr) return;
  if (fg->type == Sprite::Type::Filled) {
    fg->fillAmount = value_;
    return;
  }
  // Captured before the first shrink; otherwise shares would compound, 200 at 0.5 giving 100, then
  // 50.
  if (fullSize.x == 0.0f && fullSize.y == 0.0f) fullSize = {fg->width, fg->height};
  if (direction == Direction::Horizontal) {
    fg->width = fullSize.x * value_;
  } else {
    fg->height = fullSize.y * value_;
  }
}

void Slider::OnCloned(const CloneMap& map) { foreground = map.Remap(foreground); }

}  // namespace platform

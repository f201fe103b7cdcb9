#pragma once

#include <functional>
#include <string>

#include "platform/widgets/Widget.h"

namespace platform {

// A picture of the procedural atlas, drawn by name.
class Sprite : public Widget {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  enum class Flip { None, Horizontal, Vertical, Both };

  std::string spriteName;
  Type type = Type::Simple;
  FillDirection fillDirection = FillDirection::Horizontal;
  float fillAmount = 1.0f;  // 0..1, for Filled
  bool invertFill = false;
  Flip flip = Flip::None;

  WidgetKind kind() const override { return WidgetKind::Sprite; }
  void HashInto(std::uint64_t& h) const override;

  // Sets width and height to the picture's natural size in design units,
  // as given by the backend's atlas; unchanged when none is installed or the
  // name is unknown.
  void MakePixelPerfect();

  using SizeProvider = std::function<bool(const std::string& name, Vec2& size)>;
  static void SetSizeProvider(SizeProvider provider);
};

}  // namespace platform

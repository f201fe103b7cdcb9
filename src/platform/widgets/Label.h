#pragma once

#include <functional>
#include <string>

#include "platform/widgets/Widget.h"

namespace platform {

// A line (or lines) of text. The glyph height is fontSize local units;
// with the default 1 the object's scale sets the text size (scale 20 makes
// 20-unit text). width 0 means no wrapping.
class Label : public Widget {
 public:
  enum class Alignment { Left, Center, Right };
  enum class Effect { None, Shadow, Outline };

  std::string text;
  std::string fontName = "DejaVu Sans";
  float fontSize = 1.0f;
  Alignment alignment = Alignment::Center;
  Effect effect = Effect::None;
  Color effectColor{0.0f, 0.0f, 0.0f, 1.0f};
  // In the label's own units, so it scales with the text; y > 0 is down.
  Vec2 effectDistance{1.0f, 1.0f};

  Label() {
    width = 0.0f;
    height = 0.0f;
  }

  WidgetKind kind() const override { return WidgetKind::Label; }
  void HashInto(std::uint64_t& h) const override;

  // Sets width and height to the text's size by the backend's font
  // measure; unchanged when none is installed.
  void MakePixelPerfect();
  // The text's size by the backend's font measure ((0, 0) without one).
  Vec2 MeasuredSize() const;

  using TextMeasure = std::function<Vec2(const Label& label)>;
  static void SetTextMeasure(TextMeasure measure);
};

}  // namespace platform

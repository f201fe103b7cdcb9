#pragma once

#include "platform/draw/Math.h"

namespace platform {

class Label;

// Gives the widget kit the backend's sizes: a label's text measured in
// DejaVu Sans, a sprite's natural size from the procedural art. Both
// backends install these, so MakePixelPerfect gives the same answer headless
// and in the window.
class WidgetMeasures {
 public:
  static void Install();
  // The size of a label's text in its local units (glyph height fontSize),
  // wrapped to its width when it has one; zero without fonts.
  static Vec2 MeasureLabel(const Label& label);
};

}  // namespace platform

/*
 * Hashes a label's text and style, and sizes it through one measure function shared by all labels.
 */
#include "platform/widgets/Label.h"

namespace platform {
namespace {
Label::TextMeasure& Measure() {
  // Built on first use, so a measure can be installed even during static initialisation.
  static Label::TextMeasure measure;
  return measure;
}
}  // namespace

void Label::HashInto(std::uint64_t& h) const {
  Widget::HashInto(h);
  HashBytes(h, text.data(), text.size());
  HashBytes(h, fontName.data(), fontName.size());
  HashBytes(h, &fontSize, sizeof fontSize);
  HashBytes(h, &alignment, sizeof alignment);
  HashBytes(h, &effect, sizeof effect);
  HashBytes(h, &effectColor, sizeof effectColor);
  HashBytes(h, &effectDistance, sizeof effectDistance);
}

void Label::MakePixelPerfect() {
  if (!Measure()) return;
  // The measure sees the old width and height; both are replaced only afterwards.
  Vec2 size = Measure()(*this);
  width = size.x;
  height = size.y;
}

Vec2 Label::MeasuredSize() const { return Measure() ? Measure()(*this) : Vec2{}; }

void Label::SetTextMeasure(TextMeasure measure) { Measure() = std::move(measure); }

}  // namespace platform

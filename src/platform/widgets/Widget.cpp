/*
 * Gives widgets their depth, their pivot rectangle and the hash that derived kinds extend. Depth
 * is stored on the object, so without one it reads 0 and setting it does nothing.
 */
#include "platform/widgets/Widget.h"

#include <cstring>

#include "platform/scene/GameObject.h"

namespace platform {

int Widget::depth() const { return gameObject() ? gameObject()->depth() : 0; }

void Widget::SetDepth(int depth) {
  if (gameObject()) gameObject()->SetDepth(depth);
}

// The first switch settles x and the second y, with centred as the default. Since y grows upwards,
// a top pivot puts the rectangle below the origin: 100 x 40 at TopRight spans x -100 to 0 and y
// -40 to 0.
Rect Widget::PivotRect(Pivot pivot, float width, float height) {
  float x0 = -width * 0.5f;
  float y0 = -height * 0.5f;
  switch (pivot) {
    case Pivot::TopLeft:
    case Pivot::Left:
    case Pivot::BottomLeft:
      x0 = 0.0f;
      break;
    case Pivot::TopRight:
    case Pivot::Right:
    case Pivot::BottomRight:
      x0 = -width;
      break;
    default:
      break;
  }
  switch (pivot) {
    case Pivot::TopLeft:
    case Pivot::Top:
    case Pivot::TopRight:
      y0 = -height;
      break;
    case Pivot::BottomLeft:
    case Pivot::Bottom:
    case Pivot::BottomRight:
      y0 = 0.0f;
      break;
    default:
      break;
  }
  return {x0, y0, x0 + width, y0 + height};
}

void Widget::HashBytes(std::uint64_t& h, const void* data, std::size_t size) {
  // FNV-style, a word at a time: this runs over every drawable each frame.
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    // memcpy reads the word whatever the alignment of data.
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ULL;
    // Multiplying carries changes only towards higher bits; this brings them back down.
    h ^= h >> 29;
  }
  if (i + 4 <= size) {
    std::uint32_t w;
    std::memcpy(&w, p + i, 4);
    h = (h ^ w) * 1099511628211ULL;
    i += 4;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
}

void Widget::HashInto(std::uint64_t& h) const {
  const float fields[] = {color.r, color.g, color.b, color.a, static_cast<float>(pivot),
                          width,   height,  0.0f};
  HashBytes(h, fields, sizeof fields);
}

}  // namespace platform

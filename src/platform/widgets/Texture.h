#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/widgets/Widget.h"

namespace platform {

// Decoded RGBA pixels, rows top to bottom, 4 bytes per pixel.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// A widget that shows an image (for example a downloaded picture).
class Texture : public Widget {
 public:
  std::shared_ptr<const Image> image;

  WidgetKind kind() const override { return WidgetKind::Texture; }
  void HashInto(std::uint64_t& h) const override;

  // Sizes the widget to the image's pixels.
  void MakePixelPerfect();
};

}  // namespace platform

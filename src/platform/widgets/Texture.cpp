/*
 * Hashes and sizes a widget by the image it holds.
 */
#include "platform/widgets/Texture.h"

namespace platform {

void Texture::HashInto(std::uint64_t& h) const {
  Widget::HashInto(h);
  const Image* img = image.get();
  // The address stands in for the pixels, so the cost does not grow with the image.
  HashBytes(h, &img, sizeof img);
  if (img != nullptr) {
    HashBytes(h, &img->width, sizeof img->width);
    HashBytes(h, &img->height, sizeof img->height);
  }
}

void Texture::MakePixelPerfect() {
  if (!image) return;
  width = static_cast<float>(image->width);
  height = static_cast<float>(image->height);
}

}  // namespace platform

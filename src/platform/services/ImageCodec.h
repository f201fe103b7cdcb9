#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/widgets/Texture.h"

namespace platform {

// PNG and JPEG pictures from the network or the store, decoded with
// SDL2_image. The byte count and the size the header announces are checked
// before any pixel is decoded, so a hostile file cannot make the game
// allocate more than the limits allow.
class ImageCodec {
 public:
  struct Limits {
    std::size_t maxBytes = 512 * 1024;
    int maxWidth = 512;
    int maxHeight = 512;
  };

  struct Size {
    int width = 0;
    int height = 0;
  };

  // The size in a PNG or JPEG header; nothing for other data.
  static std::optional<Size> PeekSize(std::string_view bytes);

  // Decoded RGBA pixels, or nullptr (with why) when the data is not a PNG or
  // JPEG within the limits or does not decode.
  static std::shared_ptr<const Image> Decode(std::string_view bytes, const Limits& limits,
                                             std::string* why = nullptr);

  // The image as PNG bytes; empty when it cannot be encoded.
  static std::string EncodePng(const Image& image);
};

}  // namespace platform

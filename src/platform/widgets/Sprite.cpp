/*
 * Adds the sprite's fields to the widget hash and takes natural sizes from one shared provider.
 */
#include "platform/widgets/Sprite.h"

namespace platform {
namespace {
Sprite::SizeProvider& Provider() {
  static Sprite::SizeProvider provider;
  return provider;
}
}  // namespace

void Sprite::HashInto(std::uint64_t& h) const {
  Widget::HashInto(h);
  HashBytes(h, spriteName.data(), spriteName.size());
  // All floats, so there are no padding bytes to disturb the hash; six of them fill three 8-byte
  // words.
  const float fields[] = {static_cast<float>(type), static_cast<float>(fillDirection), fillAmount,
                          invertFill ? 1.0f : 0.0f, static_cast<float>(flip),          0.0f};
  HashBytes(h, fields, sizeof fields);
}

void Sprite::MakePixelPerfect() {
  Vec2 size;
  // The size goes to a local, so a failed lookup leaves the widget unchanged.
  if (Provider() && Provider()(spriteName, size)) {
    width = size.x;
    height = size.y;
  }
}

void Sprite::SetSizeProvider(SizeProvider provider) { Provider() = std::move(provider); }

}  // namespace platform

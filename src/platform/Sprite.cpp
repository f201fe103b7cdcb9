/*
 * Adds the sprite's own look to the widget hash and sizes sprites through one lookup shared by
 * them all. A new field that affects drawing must be hashed too, or its changes go unnoticed.
 */
#include "platform/Sprite.h"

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
  HashBytes(h, &type, sizeof type);
  HashBytes(h, &fillDirection, sizeof fillDirection);
  HashBytes(h, &fillAmount, sizeof fillAmount);
  HashBytes(h, &invertFill, sizeof invertFill);
  HashBytes(h, &flip, sizeof flip);
}

void Sprite::MakePixelPerfect() {
  Vec2 size;
  // Without a provider, or when it returns false, the size stays as it was.
  if (Provider() && Provider()(spriteName, size)) {
    width = size.x;
    height = size.y;
  }
}

void Sprite::SetSizeProvider(SizeProvider provider) { Provider() = std::move(provider); }

}  // namespace platform

#include "platform/sdl/WidgetMeasures.h"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/TextCache.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace platform {

namespace {

// Text is measured at one reference size and scaled: glyph metrics of
// DejaVu Sans scale with the size to well within a pixel.
constexpr int kReferencePixels = 64;

TTF_Font* ReferenceFont(bool bold) {
  // Opened once and kept for the life of the process.
  static TTF_Font* fonts[2] = {nullptr, nullptr};
  static bool tried[2] = {false, false};
  const int i = bold ? 1 : 0;
  if (!tried[i]) {
    tried[i] = true;
    if (TTF_WasInit() || TTF_Init() == 0) {
      fonts[i] = TTF_OpenFont(bold ? TextCache::BoldFontPath() : TextCache::RegularFontPath(),
                              kReferencePixels);
    }
  }
  return fonts[i];
}

}  // namespace

Vec2 WidgetMeasures::MeasureLabel(const Label& label) {
  if (label.text.empty() || label.fontSize <= 0) return {};
  TTF_Font* font = ReferenceFont(label.fontName.find("Bold") != std::string::npos);
  if (font == nullptr) return {};
  const float scale = label.fontSize / kReferencePixels;
  const Uint32 wrap =
      label.width > 0 ? static_cast<Uint32>(std::max(1.0f, std::floor(label.width / scale))) : 0;
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended_Wrapped(font, label.text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
  if (surface == nullptr) return {};
  const Vec2 size{surface->w * scale, surface->h * scale};
  SDL_FreeSurface(surface);
  return size;
}

void WidgetMeasures::Install() {
  Label::SetTextMeasure([](const Label& label) { return MeasureLabel(label); });
  Sprite::SetSizeProvider([](const std::string& name, Vec2& size) {
    return ProceduralArt::NaturalSize(name, &size.x, &size.y);
  });
}

}  // namespace platform

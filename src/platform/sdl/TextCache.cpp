#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/services/Log.h"

namespace platform {

namespace {
// The smallest rectangle holding every pixel of the surface with any
// coverage (all of it for a format without alpha in its top byte).
SDL_Rect InkOf(const SDL_Surface* surface) {
  const SDL_Rect all{0, 0, surface->w, surface->h};
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) return all;
  int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    int first = -1, last = -1;
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] >> 24) == 0) continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (x1 < 0) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Rect* ink) {
  if (surface == nullptr) return nullptr;
  *ink = InkOf(surface);
  // On a software renderer the text is kept in a streaming texture, a plain
  // surface whose pixels the renderer can read to blend them itself.
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
                        std::string_view(info.name) == "software";
  SDL_Texture* texture = nullptr;
  if (software && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface)) {
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                surface->w, surface->h);
    if (texture != nullptr) SDL_UpdateTexture(texture, nullptr, surface->pixels, surface->pitch);
  } else {
    texture = SDL_CreateTextureFromSurface(renderer, surface);
  }
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}
}  // namespace

SDL_Surface* TextCache::Outline(SDL_Surface* glyphs, int radius, std::uint32_t rgb) {
  // The glyphs' coverage grown by radius pixels on every side, with a soft
  // edge: a font outline made from the text already rendered, so that one
  // font (and its cached glyphs) serves both.
  if (glyphs == nullptr || radius < 1) return nullptr;
  // SDL_ttf's blended text is already ARGB8888; anything else is converted.
  SDL_Surface* converted = nullptr;
  if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (converted == nullptr) return nullptr;
  }
  const SDL_Surface* in = converted != nullptr ? converted : glyphs;
  const int w = in->w, h = in->h, ow = w + 2 * radius, oh = h + 2 * radius;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) {
    if (converted != nullptr) SDL_FreeSurface(converted);
    return nullptr;
  }
  // The coverage alone, one byte a pixel, and which rows hold any.
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w) * h);
  std::vector<char> inked(static_cast<std::size_t>(h), 0);
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(in->pixels) + y * in->pitch);
    std::uint8_t* a = alpha.data() + static_cast<std::size_t>(y) * w;
    Uint32 any = 0;
    for (int x = 0; x < w; ++x) {
      a[x] = static_cast<std::uint8_t>(row[x] >> 24);
      any |= a[x];
    }
    inked[y] = any != 0;
  }
  if (converted != nullptr) SDL_FreeSurface(converted);
  // Each covered glyph pixel spreads its coverage over the disc around it,
  // weighted by how much of each pixel lies within the radius; the outline
  // keeps the strongest. Done a tap at a time over whole rows, so that the
  // inner loop is a plain maximum the compiler can vectorise. The outline
  // is radius pixels larger on every side, so no tap falls outside it.
  std::vector<std::uint16_t> grown(static_cast<std::size_t>(ow) * oh, 0);
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const double cover = radius + 1.0 - std::sqrt(static_cast<double>(dx * dx + dy * dy));
      if (cover <= 0) continue;
      const auto weight = static_cast<std::uint16_t>(std::lround(std::min(cover, 1.0) * 256));
      for (int y = 0; y < h; ++y) {
        if (!inked[y]) continue;
        const std::uint8_t* a = alpha.data() + static_cast<std::size_t>(y) * w;
        std::uint16_t* cell =
            grown.data() + static_cast<std::size_t>(y + radius + dy) * ow + radius + dx;
        for (int x = 0; x < w; ++x) {
          const auto v = static_cast<std::uint16_t>(a[x] * weight);
          cell[x] = std::max(cell[x], v);
        }
      }
    }
  }
  const Uint32 colour = rgb & 0x00ffffffu;
  for (int y = 0; y < oh; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    const std::uint16_t* src = grown.data() + static_cast<std::size_t>(y) * ow;
    for (int x = 0; x < ow; ++x) row[x] = (static_cast<Uint32>((src[x] + 128) >> 8) << 24) | colour;
  }
  return out;
}

const char* TextCache::RegularFontPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
const char* TextCache::BoldFontPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    Log::Warn("Fonts", std::string("no text: ") + TTF_GetError() + "; the game shows no words");
    return;
  }
  ttfInit_ = true;
  ready_ = true;
  if (Font(24, false) == nullptr) {
    Log::Warn("Fonts",
               std::string("no text, cannot open ") + RegularFontPath() + ": " + TTF_GetError() +
                  "; the game shows no words (install fonts-dejavu-core)");
    ready_ = false;
  }
}

TextCache::~TextCache() {
  Clear();
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  fonts_.clear();
  if (ttfInit_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 4, 512);
  if (auto it = fonts_.find(bold); it != fonts_.end()) {
    OpenFont& open = it->second;
    open.lastUsed = frame_;
    if (open.pixelSize != pixelSize) {
      if (TTF_SetFontSize(open.font, pixelSize) != 0) return nullptr;
      open.pixelSize = pixelSize;
    }
    return open.font;
  }
  TTF_Font* font = TTF_OpenFont(bold ? BoldFontPath() : RegularFontPath(), pixelSize);
  if (font == nullptr && bold) font = TTF_OpenFont(RegularFontPath(), pixelSize);
  if (font == nullptr) return nullptr;
  fonts_[bold] = OpenFont{font, frame_, pixelSize};
  return font;
}

TextCache::KeyView TextCache::KeyOf(const std::string& text, const TextStyle& style) {
  return KeyView(text, style.pixelSize, style.bold, style.wrapWidth, style.align, style.outline,
                 style.glyphRgb, style.outlineRgb);
}

SDL_Surface* TextCache::Render(const std::string& text, const TextStyle& style) {
  if (Composable(text, style)) {
    if (const DigitStrip* strip = Strip(style, true)) return Compose(*strip, text);
    ++numbersSet_[StripKeyOf(style)];
  }
  return RenderWhole(text, style);
}

SDL_Surface* TextCache::RenderWhole(const std::string& text, const TextStyle& style) {
  TTF_Font* font = Font(style.pixelSize, style.bold);
  if (font == nullptr) return nullptr;
  const SDL_Color colour{static_cast<Uint8>(style.glyphRgb >> 16),
                         static_cast<Uint8>(style.glyphRgb >> 8),
                         static_cast<Uint8>(style.glyphRgb), 255};
  const int align = style.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                    : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                       : TTF_WRAPPED_ALIGN_LEFT;
  TTF_SetFontWrappedAlign(font, align);
  const Uint32 wrap = static_cast<Uint32>(std::max(0, style.wrapWidth));
  return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), colour, wrap);
}

namespace {
// Whether the text is one line as SDL_ttf sets it, so that its plain size
// is the size of the rendered block: no line breaks, and no spaces at the
// ends that wrapping might trim.
bool OneLine(const std::string& text) {
  if (text.find_first_of("\r\n") != std::string::npos) return false;
  auto space = [](char c) { return c == ' ' || c == '\t'; };
  return !space(text.front()) && !space(text.back());
}
}  // namespace

bool TextCache::SizeOf(const std::string& text, const TextStyle& style, Text* out) {
  int w = 0, h = 0;
  bool sized = false;
  if (Composable(text, style)) {
    if (const DigitStrip* strip = Strip(style, false)) {
      w = strip->advance * static_cast<int>(text.size());
      h = strip->digits->h;
      sized = true;
    }
  }
  if (!sized && OneLine(text)) {
    TTF_Font* font = Font(style.pixelSize, style.bold);
    if (font == nullptr) return false;
    sized = TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w > 0 && h > 0 &&
            (style.wrapWidth <= 0 || w <= style.wrapWidth);
    // A wrapped block is as wide as its wrapping, however short its line.
    if (sized && style.wrapWidth > 0) w = style.wrapWidth;
  }
  if (!sized) {
    // Wrapped blocks are set by SDL_ttf itself; their pixels go at once.
    SDL_Surface* glyphs = Render(text, style);
    if (glyphs == nullptr) return false;
    w = glyphs->w;
    h = glyphs->h;
    SDL_FreeSurface(glyphs);
  }
  *out = Text{};
  out->width = w;
  out->height = h;
  if (style.outline > 0) {
    const int radius = std::min(style.outline, kMaxOutline);
    out->outlineWidth = w + 2 * radius;
    out->outlineHeight = h + 2 * radius;
  }
  return true;
}

bool TextCache::MakeTextures(const std::string& text, const TextStyle& style, Entry* entry) {
  SDL_Surface* glyphs = Render(text, style);
  if (glyphs == nullptr) return false;
  Text& t = entry->text;
  if (style.outline > 0) {
    const int radius = std::min(style.outline, kMaxOutline);
    SDL_Surface* outline = ComposedOutline(text, style, radius);
    if (outline == nullptr) outline = Outline(glyphs, radius, style.outlineRgb);
    t.outline = Upload(renderer_, outline, &t.outlineInk);
  }
  t.glyphs = Upload(renderer_, glyphs, &t.ink);
  if (t.glyphs == nullptr) {
    if (t.outline != nullptr) SDL_DestroyTexture(t.outline);
    t.outline = nullptr;
    return false;
  }
  // The sizes come from the pixels made, should they ever differ from the
  // measure.
  SDL_QueryTexture(t.glyphs, nullptr, nullptr, &t.width, &t.height);
  std::size_t bytes = static_cast<std::size_t>(t.width) * t.height * 4;
  if (t.outline != nullptr) {
    SDL_QueryTexture(t.outline, nullptr, nullptr, &t.outlineWidth, &t.outlineHeight);
    bytes += static_cast<std::size_t>(t.outlineWidth) * t.outlineHeight * 4;
  } else {
    t.outlineWidth = t.outlineHeight = 0;
  }
  entry->bytes = bytes;
  bytes_ += bytes;
  ++made_;
  return true;
}

void TextCache::FreeTextures(Entry* entry) {
  if (entry->bytes > 0 || entry->text.glyphs != nullptr) {
    const auto mine = std::find_if(textured_.begin(), textured_.end(),
                                   [entry](const auto& it) { return &it->second == entry; });
    if (mine != textured_.end()) {
      *mine = textured_.back();
      textured_.pop_back();
    }
  }
  if (entry->text.glyphs != nullptr) SDL_DestroyTexture(entry->text.glyphs);
  if (entry->text.outline != nullptr) SDL_DestroyTexture(entry->text.outline);
  entry->text.glyphs = entry->text.outline = nullptr;
  bytes_ -= entry->bytes;
  entry->bytes = 0;
}

bool TextCache::Size(const std::string& text, const TextStyle& style, Text* out) {
  if (!ready_ || text.empty()) return false;
  const KeyView key = KeyOf(text, style);
  auto it = cache_.lower_bound(key);
  if (it != cache_.end() && KeyLess::View(it->first) == key) {
    it->second.lastUsed = frame_;
    *out = it->second.text;
    return true;
  }
  Entry entry;
  if (!SizeOf(text, style, &entry.text)) return false;
  entry.lastUsed = frame_;
  *out = entry.text;
  cache_.emplace_hint(it, Key(key), entry);
  return true;
}

TextCache::Text TextCache::Get(const std::string& text, const TextStyle& style) {
  if (!ready_ || text.empty()) return {};
  const KeyView key = KeyOf(text, style);
  auto it = cache_.lower_bound(key);
  if (it == cache_.end() || KeyLess::View(it->first) != key) {
    it = cache_.emplace_hint(it, Key(key), Entry{});
  } else if (it->second.text.glyphs != nullptr) {
    Drawn(&it->second);
    return it->second.text;
  }
  Entry& entry = it->second;
  if (!MakeTextures(text, style, &entry)) {
    cache_.erase(it);
    return {};
  }
  textured_.push_back(it);
  Drawn(&entry);
  return entry.text;
}

bool TextCache::Measure(const std::string& text, const TextStyle& style, int* width, int* height) {
  Text t;
  if (!Size(text, style, &t)) return false;
  if (width) *width = t.width;
  if (height) *height = t.height;
  return true;
}

void TextCache::Drawn(Entry* entry) {
  if (entry->lastDrawn != frame_ || entry->framesDrawn == 0) ++entry->framesDrawn;
  entry->lastUsed = entry->lastDrawn = frame_;
}

void TextCache::BeginFrame() {
  ++frame_;
  if (bytes_ > kBudgetBytes) {
    // Only the few texts with textures are looked at, not every size known:
    // a score counting up leaves a size behind for each number it shows.
    // A text in the renderer's kept layer is drawn only when that layer is
    // mended, so one not drawn lately may well be on show: the texts seen
    // once go first.
    std::vector<Entries::iterator> stale;
    for (auto it : textured_) {
      if (it->second.lastDrawn + 1 < frame_) stale.push_back(it);
    }
    // Among texts drawn again, those drawn in fewer frames go first: a
    // clock's minute passes, a title stays.
    auto rank = [](const Entry& e) {
      return std::bit_width(std::min(e.framesDrawn, kFramesRanked));
    };
    std::sort(stale.begin(), stale.end(), [&rank](const auto& a, const auto& b) {
      const int ra = rank(a->second), rb = rank(b->second);
      if (ra != rb) return ra < rb;
      return a->second.lastDrawn < b->second.lastDrawn;
    });
    for (auto it : stale) {
      if (bytes_ <= kBudgetBytes) break;
      FreeTextures(&it->second);
    }
  }
  if (cache_.size() > kMaxSized) {
    for (auto it = cache_.begin(); it != cache_.end();) {
      if (it->second.bytes == 0 && it->second.lastUsed + 1 < frame_)
        it = cache_.erase(it);
      else
        ++it;
    }
  }
}

void TextCache::ReleaseUnused() {
  FreeStrips(true);
  // Fonts serve only texts not yet made; once the picture has settled they
  // are opened again when a new one is asked for.
  for (auto it = fonts_.begin(); it != fonts_.end();) {
    if (it->second.lastUsed < frame_) {
      TTF_CloseFont(it->second.font);
      it = fonts_.erase(it);
    } else {
      ++it;
    }
  }
  // Pixels go for what the latest picture did not draw; sizes for what it
  // did not lay out either.
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.lastDrawn < frame_) FreeTextures(&it->second);
    if (it->second.lastUsed < frame_)
      it = cache_.erase(it);
    else
      ++it;
  }
}

void TextCache::Clear() {
  FreeStrips(false);
  for (auto& [key, entry] : cache_) FreeTextures(&entry);
  cache_.clear();
  textured_.clear();
  bytes_ = 0;
}

}  // namespace platform

#include "platform/sdl/TextCache.h"

#include <algorithm>
#include <vector>

#include "platform/Log.h"

namespace platform {

namespace {
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (surface == nullptr) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (texture != nullptr) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}
}  // namespace

const char* TextCache::RegularFontPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
const char* TextCache::BoldFontPath() {
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
  if (TTF_Init() != 0) {
    Log::Write("Fonts", std::string("no text: ") + TTF_GetError());
    return;
  }
  ttfInit_ = true;
  ready_ = true;
  if (Font(24, false, 0) == nullptr) {
    Log::Write("Fonts",
               std::string("no text, cannot open ") + RegularFontPath() + ": " + TTF_GetError());
    ready_ = false;
  }
}

TextCache::~TextCache() {
  Clear();
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  fonts_.clear();
  if (ttfInit_) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold, int outline) {
  pixelSize = std::clamp(pixelSize, 4, 512);
  auto key = std::make_tuple(pixelSize, bold, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.font;
  }
  if (fonts_.size() >= kMaxOpenFonts) {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUsed < b.second.lastUsed;
    });
    TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  TTF_Font* font = TTF_OpenFont(bold ? BoldFontPath() : RegularFontPath(), pixelSize);
  if (font == nullptr && bold) font = TTF_OpenFont(RegularFontPath(), pixelSize);
  if (font == nullptr) return nullptr;
  // Changing a font's outline empties its glyph cache, so each outline
  // width has a font of its own.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts_[key] = OpenFont{font, frame_};
  return font;
}

TextCache::Text TextCache::Get(const std::string& text, const TextStyle& style) {
  if (!ready_ || text.empty()) return {};
  auto key = std::make_tuple(text, style.pixelSize, style.bold, style.wrapWidth, style.align,
                             style.outline);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.text;
  }
  TTF_Font* font = Font(style.pixelSize, style.bold, 0);
  if (font == nullptr) return {};
  const SDL_Color white{255, 255, 255, 255};
  const int align = style.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                    : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                       : TTF_WRAPPED_ALIGN_LEFT;
  const Uint32 wrap = static_cast<Uint32>(std::max(0, style.wrapWidth));
  auto render = [&](TTF_Font* f) {
    TTF_SetFontWrappedAlign(f, align);
    return Upload(renderer_, TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, wrap));
  };
  Text out;
  out.glyphs = render(font);
  if (out.glyphs == nullptr) return {};
  SDL_QueryTexture(out.glyphs, nullptr, nullptr, &out.width, &out.height);
  if (style.outline > 0) {
    if (TTF_Font* outlined = Font(style.pixelSize, style.bold, std::min(style.outline, 16)))
      out.outline = render(outlined);
  }
  std::size_t bytes = static_cast<std::size_t>(out.width) * out.height * 4;
  if (out.outline != nullptr) {
    int ow = 0, oh = 0;
    SDL_QueryTexture(out.outline, nullptr, nullptr, &ow, &oh);
    bytes += static_cast<std::size_t>(ow) * oh * 4;
  }
  cache_[key] = Entry{out, frame_, bytes};
  bytes_ += bytes;
  return out;
}

bool TextCache::Measure(const std::string& text, const TextStyle& style, int* width, int* height) {
  Text t = Get(text, style);
  if (t.glyphs == nullptr) return false;
  if (width) *width = t.width;
  if (height) *height = t.height;
  return true;
}

void TextCache::BeginFrame() {
  ++frame_;
  if (bytes_ <= kBudgetBytes) return;
  std::vector<decltype(cache_)::iterator> stale;
  for (auto it = cache_.begin(); it != cache_.end(); ++it) {
    if (it->second.lastUsed + 1 < frame_) stale.push_back(it);
  }
  std::sort(stale.begin(), stale.end(),
            [](const auto& a, const auto& b) { return a->second.lastUsed < b->second.lastUsed; });
  for (auto it : stale) {
    if (bytes_ <= kBudgetBytes) break;
    SDL_DestroyTexture(it->second.text.glyphs);
    if (it->second.text.outline) SDL_DestroyTexture(it->second.text.outline);
    bytes_ -= it->second.bytes;
    cache_.erase(it);
  }
}

void TextCache::ReleaseUnused() {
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
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.lastUsed < frame_) {
      SDL_DestroyTexture(it->second.text.glyphs);
      if (it->second.text.outline) SDL_DestroyTexture(it->second.text.outline);
      bytes_ -= it->second.bytes;
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextCache::Clear() {
  for (auto& [key, entry] : cache_) {
    SDL_DestroyTexture(entry.text.glyphs);
    if (entry.text.outline) SDL_DestroyTexture(entry.text.outline);
  }
  cache_.clear();
  bytes_ = 0;
}

}  // namespace platform

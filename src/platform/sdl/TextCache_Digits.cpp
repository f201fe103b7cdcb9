// Numbers set from a strip of digits rendered once per font and colour.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/TextCache.h"

namespace platform {

namespace {

// Every ordered pair of digits once, side by side (a de Bruijn sequence of
// order 2 over the ten digits, its end joined to its start): any kerning
// between two digits would show in it.
std::string EveryPairOfDigits() {
  // Each digit is written once alone and then before each larger digit: "0", "01", "02" to "09",
  // then "1", "12" and so on. That is 10 + 2 * 45 = 100 characters, and the doubled start gives
  // "00", "11" and the like.
  std::string out;
  for (char a = '0'; a <= '9'; ++a) {
    out += a;
    for (char b = static_cast<char>(a + 1); b <= '9'; ++b) {
      out += a;
      out += b;
    }
  }
  // The closing 0 adds the last pair, "90", so 101 characters hold the 100 pairs. This is longer
  // than kMaxDigits, which Composable tests but Compose does not.
  out += '0';
  return out;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  // Rows are compared one by one because the two pitches may differ and the padding after a row is
  // not part of the picture.
  for (int y = 0; y < a->h; ++y) {
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  }
  return true;
}

}  // namespace

bool TextCache::Composable(const std::string& text, const TextStyle& style) {
  // A wrapped block is as wide as its wrapping and aligned within it.
  if (style.wrapWidth > 0 || text.empty() || text.size() > kMaxDigits) return false;
  // Compose and ComposedOutline use text[i] - '0' as an index from 0 to 9, so a sign, a point or a
  // byte of a longer UTF-8 character must be turned away here.
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TextCache::StripKey TextCache::StripKeyOf(const TextStyle& style) {
  // The outline's radius and colour stay out of the key: they select among the outlines held
  // inside one strip.
  return {style.pixelSize, style.bold, style.glyphRgb};
}

std::size_t TextCache::Strips() const {
  return static_cast<std::size_t>(std::count_if(
      strips_.begin(), strips_.end(), [](const auto& s) { return s.second.digits != nullptr; }));
}

const TextCache::DigitStrip* TextCache::Strip(const TextStyle& style, bool make) {
  const StripKey key = StripKeyOf(style);
  auto it = strips_.find(key);
  if (it == strips_.end()) {
    // SizeOf passes false, so measuring alone never builds a strip.
    if (!make) return nullptr;
    // Only a style that keeps setting new numbers pays for a strip.
    const auto counted = numbersSet_.find(key);
    // Render adds to the count after a nullptr from here, so three numbers are rendered whole and
    // the fourth finds a count of 3 and builds the strip.
    if (counted == numbersSet_.end() || counted->second < kNumbersBeforeStrip) return nullptr;
    if (strips_.size() >= kMaxStrips) {
      auto oldest = std::min_element(
          strips_.begin(), strips_.end(),
          [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
      FreeStrip(&oldest->second);
      strips_.erase(oldest);
    }
    DigitStrip strip;
    // A font whose digits do not compose is remembered as such.
    if (!MakeStrip(style, &strip)) strip = DigitStrip{};
    // The map's copy now owns the surfaces, as DigitStrip has no destructor; they go through
    // FreeStrip.
    it = strips_.emplace(key, strip).first;
  }
  // A rejected style is stamped too, so ReleaseUnused does not drop it, and have it checked again,
  // while it is in use.
  it->second.lastUsed = frame_;
  return it->second.digits != nullptr ? &it->second : nullptr;
}

bool TextCache::MakeStrip(const TextStyle& style, DigitStrip* strip) {
  // RenderWhole, not Render: Render would ask Strip for this same style, which is not in strips_
  // yet, and recurse without end.
  SDL_Surface* digits = RenderWhole("0123456789", style);
  if (digits == nullptr) return false;
  // The width must split into ten whole cells: 160 gives an advance of 16, while 165 is refused.
  if (digits->format->format != SDL_PIXELFORMAT_ARGB8888 || digits->w < 10 || digits->w % 10 != 0) {
    SDL_FreeSurface(digits);
    return false;
  }
  strip->digits = digits;
  strip->advance = digits->w / 10;
  // The check, once: numbers of many lengths with every pair of digits,
  // sized and rendered by SDL_ttf, must come out the same composed.
  const std::string samples[] = {EveryPairOfDigits(), "7", "10", "9876543210", "1000000000000"};
  bool same = true;
  for (const std::string& sample : samples) {
    TTF_Font* font = Font(style.pixelSize, style.bold);
    int w = 0, h = 0;
    // SizeOf multiplies the advance by the length instead of asking SDL_ttf, so the sizes must
    // agree as well as the pixels.
    if (font == nullptr || TTF_SizeUTF8(font, sample.c_str(), &w, &h) != 0 ||
        w != strip->advance * static_cast<int>(sample.size()) || h != digits->h) {
      same = false;
      break;
    }
    SDL_Surface* whole = RenderWhole(sample, style);
    SDL_Surface* composed = Compose(*strip, sample);
    same = whole != nullptr && composed != nullptr && SamePixels(whole, composed);
    if (whole != nullptr) SDL_FreeSurface(whole);
    if (composed != nullptr) SDL_FreeSurface(composed);
    if (!same) break;
  }
  if (!same) {
    FreeStrip(strip);
    *strip = DigitStrip{};
    return false;
  }
  return true;
}

SDL_Surface* TextCache::Compose(const DigitStrip& strip, const std::string& text) {
  const int advance = strip.advance, h = strip.digits->h;
  const int n = static_cast<int>(text.size());
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, advance * n, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  // With an advance of 16 a cell is 64 bytes wide. For "42", the 4 is copied from byte 256 of the
  // strip's row to byte 0, and the 2 from byte 128 to byte 64.
  const std::size_t cell = static_cast<std::size_t>(advance) * 4;
  for (int y = 0; y < h; ++y) {
    const Uint8* from = static_cast<const Uint8*>(strip.digits->pixels) + y * strip.digits->pitch;
    Uint8* to = static_cast<Uint8*>(out->pixels) + y * out->pitch;
    for (int i = 0; i < n; ++i)
      std::memcpy(to + i * cell, from + static_cast<std::size_t>(text[i] - '0') * cell, cell);
  }
  return out;
}

SDL_Surface* TextCache::ComposedOutline(const std::string& text, const TextStyle& style,
                                        int radius) {
  if (!Composable(text, style)) return nullptr;
  // MakeTextures calls this after Render, which may just have built the strip. Without one,
  // nullptr makes it grow the outline from the glyphs instead.
  const auto found = strips_.find(StripKeyOf(style));
  if (found == strips_.end() || found->second.digits == nullptr) return nullptr;
  DigitStrip& strip = found->second;
  const int advance = strip.advance, h = strip.digits->h;
  std::vector<SDL_Surface*>& cells = strip.outlines[{radius, style.outlineRgb}];
  if (cells.empty()) {
    for (int d = 0; d < 10; ++d) {
      SDL_Surface* cell = Compose(strip, std::string(1, static_cast<char>('0' + d)));
      SDL_Surface* grown = cell != nullptr ? Outline(cell, radius, style.outlineRgb) : nullptr;
      if (cell != nullptr) SDL_FreeSurface(cell);
      if (grown == nullptr) {
        // A half-filled list would pass for a complete one at the next call, so it is removed
        // whole. The surfaces go first, since cells refers into the erased element.
        for (SDL_Surface* c : cells) SDL_FreeSurface(c);
        strip.outlines.erase({radius, style.outlineRgb});
        return nullptr;
      }
      cells.push_back(grown);
    }
  }
  const int n = static_cast<int>(text.size());
  // With an advance of 16, three digits and a radius of 2, the result is 52 wide. The cells are 20
  // wide and start at 0, 16 and 32, so the last ends exactly at 52 and neighbours share 4 columns,
  // where the maximum decides.
  const int ow = advance * n + 2 * radius, oh = h + 2 * radius;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  // Every pixel is the colour with its coverage on top, so the strongest
  // coverage is the greatest value.
  const Uint32 clear = style.outlineRgb & 0x00ffffffu;
  for (int y = 0; y < oh; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    std::fill(row, row + ow, clear);
  }
  for (int i = 0; i < n; ++i) {
    const SDL_Surface* cell = cells[static_cast<std::size_t>(text[i] - '0')];
    for (int y = 0; y < oh; ++y) {
      const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(cell->pixels) +
                                                         y * cell->pitch);
      auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch) +
                 i * advance;
      for (int x = 0; x < cell->w; ++x) to[x] = std::max(to[x], from[x]);
    }
  }
  return out;
}

void TextCache::FreeStrip(DigitStrip* strip) {
  if (strip->digits != nullptr) SDL_FreeSurface(strip->digits);
  // Cleared pointers and lists make a second call on the same strip harmless.
  strip->digits = nullptr;
  for (auto& [key, cells] : strip->outlines) {
    for (SDL_Surface* c : cells) SDL_FreeSurface(c);
  }
  strip->outlines.clear();
}

void TextCache::FreeStrips(bool unusedOnly) {
  for (auto it = strips_.begin(); it != strips_.end();) {
    if (unusedOnly && it->second.lastUsed >= frame_) {
      ++it;
      continue;
    }
    FreeStrip(&it->second);
    it = strips_.erase(it);
  }
  // Counts normally outlive their strips, so a style that returns gets its strip at the next
  // number rendered. Past 64 styles they are dropped to bound the map, and counting starts over.
  if (!unusedOnly || numbersSet_.size() > 64) numbersSet_.clear();
}

}  // namespace platform

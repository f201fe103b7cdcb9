#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {

// How a piece of text is set. Colours are applied when drawing, so a colour
// tween does not re-render the text.
struct TextStyle {
  int pixelSize = 24;
  bool bold = false;
  int wrapWidth = 0;  // pixels; 0 keeps each line whole
  int align = 0;      // 0 left, 1 centre, 2 right (lines within the block)
  int outline = 0;    // pixels of outline drawn behind the glyphs
  // Colours (0xRRGGBB) drawn into the glyphs and the outline. A text drawn
  // in its own colour needs no tint, the software renderer's slow path.
  std::uint32_t glyphRgb = 0xffffff;
  std::uint32_t outlineRgb = 0xffffff;
};

// Labels in DejaVu Sans through SDL_ttf, rendered white at the size they
// appear and cached per text and style.
class TextCache {
 public:
  struct Text {
    SDL_Texture* glyphs = nullptr;   // white text
    SDL_Texture* outline = nullptr;  // white outline, `outline` px larger on every side
    int width = 0;                   // of the glyphs
    int height = 0;
    int outlineWidth = 0;  // of the outline, when the style has one
    int outlineHeight = 0;
    // The parts of the glyphs and the outline with any coverage, in their
    // own pixels: blitting only those leaves the same picture.
    SDL_Rect ink{0, 0, 0, 0};
    SDL_Rect outlineInk{0, 0, 0, 0};
  };

  explicit TextCache(SDL_Renderer* renderer);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // False when the fonts could not be loaded (text is then not drawn).
  bool Ready() const { return ready_; }

  // An empty Text for empty strings or when the fonts are missing.
  Text Get(const std::string& text, const TextStyle& style);
  // The sizes Get would give, without making textures: a label that is
  // laid out but hidden, covered or not drawn yet costs no pixels. The
  // textures in the result are those already made, if any.
  bool Size(const std::string& text, const TextStyle& style, Text* out);
  // The size the text would take, without drawing it.
  bool Measure(const std::string& text, const TextStyle& style, int* width, int* height);

  // Over the memory budget, frees texts not drawn in the last frame: first
  // those drawn in one frame only (a score counting up leaves a number a
  // frame), then those drawn in fewer frames, oldest first among equals, so
  // that a number passing by never pushes out a word kept on show.
  void BeginFrame();
  // Frees everything the latest frame did not draw (once the picture has
  // settled, the in-between sizes of its animations are of no more use).
  void ReleaseUnused();
  void Clear();
  std::size_t Bytes() const { return bytes_; }
  // Texts known (sized or drawn), with or without textures.
  std::size_t Known() const { return cache_.size(); }
  // Texts whose textures were made so far, again after being freed too.
  std::size_t Made() const { return made_; }
  static constexpr std::size_t kBudgetBytes = 192u << 10;
  // Sized texts kept without textures, beyond which those not used lately go.
  static constexpr std::size_t kMaxSized = 2048;
  static constexpr int kMaxOutline = 16;  // pixels

  static const char* RegularFontPath();
  static const char* BoldFontPath();
  // A text's outline: its coverage grown by radius pixels on every side, in
  // colour rgb, a new surface radius pixels larger all round (nullptr on
  // failure).
  static SDL_Surface* Outline(SDL_Surface* glyphs, int radius, std::uint32_t rgb = 0xffffff);

 private:
  TTF_Font* Font(int pixelSize, bool bold);

  struct Entry {
    Text text;
    std::uint64_t lastUsed = 0;  // sized or drawn
    std::uint64_t lastDrawn = 0;
    std::size_t bytes = 0;  // of its textures
    // Frames it was drawn in, counted on while its textures are freed.
    std::uint32_t framesDrawn = 0;
  };
  // Frames drawn beyond which a text counts as drawn often.
  static constexpr std::uint32_t kFramesRanked = 8;
  using Key = std::tuple<std::string, int, bool, int, int, int, std::uint32_t, std::uint32_t>;
  // The key as looked up: the text is not copied.
  using KeyView =
      std::tuple<std::string_view, int, bool, int, int, int, std::uint32_t, std::uint32_t>;
  static KeyView KeyOf(const std::string& text, const TextStyle& style);
  // The glyphs as SDL_ttf renders them (nullptr on failure).
  SDL_Surface* Render(const std::string& text, const TextStyle& style);
  // Sizes a text without keeping pixels; false when it cannot be set.
  bool SizeOf(const std::string& text, const TextStyle& style, Text* out);
  bool MakeTextures(const std::string& text, const TextStyle& style, Entry* entry);
  void FreeTextures(Entry* entry);
  // Marks the entry drawn in this frame.
  void Drawn(Entry* entry);
  SDL_Renderer* renderer_;
  bool ready_ = false;
  bool ttfInit_ = false;
  struct OpenFont {
    TTF_Font* font = nullptr;
    std::uint64_t lastUsed = 0;
    int pixelSize = 0;  // the size it is set to now
  };
  // One open font per weight, set to each size in turn: every open size
  // would hold its own copy of the font's tables.
  std::map<bool, OpenFont> fonts_;
  struct KeyLess {
    using is_transparent = void;
    static KeyView View(const KeyView& k) { return k; }
    static KeyView View(const Key& k) {
      return std::apply([](const auto&... part) { return KeyView(part...); }, k);
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return View(a) < View(b);
    }
  };
  using Entries = std::map<Key, Entry, KeyLess>;
  Entries cache_;
  // The entries of cache_ that hold textures: few, while cache_ may know
  // thousands of sizes.
  std::vector<Entries::iterator> textured_;
  std::uint64_t frame_ = 0;
  std::size_t bytes_ = 0;
  std::size_t made_ = 0;

  // --- Numbers set from a strip of digits (TextCache_Digits.cpp) ---
  // A label whose number changes every frame (a score counting up) would
  // have SDL_ttf lay out and render a new string each time. DejaVu's digits
  // share one advance and stay within it, so a number is its digits' cells
  // side by side: they are cut from "0123456789" rendered once per font and
  // colour, after a check that this gives SDL_ttf's own pixels and sizes.
 public:
  // Styles whose numbers are set from a strip (for tests).
  std::size_t Strips() const;

 private:
  struct DigitStrip {
    SDL_Surface* digits = nullptr;  // "0123456789"; nullptr: not composable
    int advance = 0;
    std::uint64_t lastUsed = 0;
    // Each digit's outline, per radius and colour. The cells' ink never
    // meets, so a number's outline is the strongest of its digits' ones.
    std::map<std::pair<int, std::uint32_t>, std::vector<SDL_Surface*>> outlines;
  };
  using StripKey = std::tuple<int, bool, std::uint32_t>;
  static bool Composable(const std::string& text, const TextStyle& style);
  static StripKey StripKeyOf(const TextStyle& style);
  // The checked strip of style, made once the style has set a few numbers
  // whole; nullptr while there is none, or the font's digits do not compose.
  const DigitStrip* Strip(const TextStyle& style, bool make);
  bool MakeStrip(const TextStyle& style, DigitStrip* strip);
  static SDL_Surface* Compose(const DigitStrip& strip, const std::string& text);
  // The outline Outline would grow around the composed number; nullptr
  // when the text is not set from a strip.
  SDL_Surface* ComposedOutline(const std::string& text, const TextStyle& style, int radius);
  static void FreeStrip(DigitStrip* strip);
  void FreeStrips(bool unusedOnly);
  // SDL_ttf's own rendering of the text, as Render gives it for any text.
  SDL_Surface* RenderWhole(const std::string& text, const TextStyle& style);
  std::map<StripKey, DigitStrip> strips_;
  std::map<StripKey, int> numbersSet_;  // numbers rendered whole, per style
  static constexpr int kNumbersBeforeStrip = 3;
  static constexpr std::size_t kMaxStrips = 8;
  static constexpr std::size_t kMaxDigits = 64;
};

}  // namespace platform

#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace platform {

// The sprite textures of one SDL renderer: each sprite name drawn by
// ProceduralArt at the size it appears, uploaded once and kept while used.
class Atlas {
 public:
  explicit Atlas(SDL_Renderer* renderer);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // The texture of name at width x height pixels; nullptr for an empty size.
  // Art drawn coarse gives a texture 1/factor of that size, rounded up, to
  // be stretched over it.
  SDL_Texture* Get(const std::string& name, int width, int height);
  // Only the part `region` (texture pixels) of name drawn at width x
  // height: for sprites far larger than the screen, such as a fade mask.
  SDL_Texture* GetRegion(const std::string& name, int width, int height, SDL_Rect region);

  // Marks the start of a frame. A size a sprite has left behind after
  // drawing it in one frame only (a scale tween's in-between) is freed at
  // once, unless it was freed before and came back. Over the memory budget,
  // textures not drawn in the last frame are freed, oldest first: first the
  // sizes a sprite has left behind, then, beyond kMaxBytes, any.
  // wholePicture: this frame draws everything on show, so what it has not
  // drawn yet when new art would take the cache past kMaxBytes is not on
  // show and goes first.
  void BeginFrame(bool wholePicture = false);
  // The pixel format drawing lands in; wholly opaque art is kept in it when
  // it can be.
  void SetOutputFormat(Uint32 format);
  // Frees everything the latest frame did not draw (once the picture has
  // settled, the in-between sizes of its animations are of no more use).
  void ReleaseUnused();
  void Clear();
  // Called when new art goes past kMaxBytes with nothing left to free: the
  // picture being drawn needs more than the limit, and whoever keeps other
  // pixels may let them go.
  void OnOverLimit(std::function<void()> f) { onOverLimit_ = std::move(f); }
  // True when every pixel of a texture this atlas made is fully opaque, so
  // that whatever it is drawn over cannot show.
  bool Opaque(SDL_Texture* texture) const { return opaque_.contains(texture); }
  std::size_t Size() const { return cache_.size(); }
  std::size_t Bytes() const { return bytes_; }

  static constexpr int kMaxSide = 4096;  // of one texture
  static constexpr int kMaxDrawnSide = 1 << 16;
  static constexpr std::size_t kBudgetBytes = 4u << 20;
  static constexpr std::size_t kMaxBytes = 6u << 20;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
    std::size_t bytes = 0;
    std::uint32_t framesDrawn = 1;
    bool candidate = false;  // in candidates_
  };
  using Key = std::tuple<std::string, int, int, int, int, int, int>;
  // The key as looked up: the name is not copied.
  using KeyView = std::tuple<std::string_view, int, int, int, int, int, int>;
  static std::size_t HashOf(const KeyView& key);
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
  using Cache = std::map<Key, Entry, KeyLess>;
  SDL_Renderer* renderer_;
  Cache cache_;
  // The sizes drawn in one frame only that another size of their sprite has
  // come after: the only ones that can go while the budget has room, so
  // that a frame under the budget looks at these alone.
  std::vector<Cache::iterator> candidates_;
  // After it was drawn: its sprite's other sizes drawn in one frame only
  // become candidates.
  void NoteUse(Cache::iterator it);
  void Evict(Cache::iterator it);
  // The walk over every entry, for when the budget is passed.
  void FreeOverBudget();
  // Hashes of the sizes freed as passing: one asked for again is kept.
  std::unordered_set<std::size_t> passed_;
  static constexpr std::size_t kMaxPassed = 4096;
  std::unordered_set<SDL_Texture*> opaque_;
  // Makes the texture of name's region, drawn in its own pixels where the
  // renderer lets them be written (readable_).
  SDL_Texture* Make(const std::string& name, int width, int height, const SDL_Rect& region,
                    int coarse, int tw, int th, bool* opaque);
  // Before new art of bytes for the sprite making: frees textures that
  // cannot be on show until it fits within kMaxBytes, oldest first.
  void MakeRoom(std::string_view making, std::size_t bytes);
  std::uint64_t frame_ = 0;
  bool wholePicture_ = false;
  std::function<void()> onOverLimit_;
  std::size_t bytes_ = 0;
  Uint32 opaqueFormat_ = SDL_PIXELFORMAT_ARGB8888;
  bool readable_ = false;      // textures made streaming, to be locked and read
  bool opaqueNative_ = false;  // opaqueFormat_ is one the renderer keeps as it is
  // Sprites whose art came out wholly opaque when last drawn.
  std::unordered_set<std::string> opaqueNames_;
};

}  // namespace platform

#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/draw/Math.h"
#include "platform/draw/Viewport.h"
#include "platform/sdl/Atlas.h"
#include "platform/sdl/TextCache.h"

namespace platform {

class Camera;
class Label;
class Scene;
class Sprite;
class Texture;
struct Image;

// Draws the scene's widgets with an SDL_Renderer: a window's, or a software
// one on a surface for screenshots. The view is the scene's camera (or the
// 640 x 960 design area), fitted to the output with its aspect kept; what
// lies beyond the design aspect is left as black bars.
class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Clears the output and draws everything; does not present.
  void DrawScene(const Scene& scene);
  // camera: the scene's main camera, or nullptr for the design area.
  void Draw(const std::vector<Drawable>& drawables, const Viewport& viewport,
            const Camera* camera = nullptr);

  // Draws over the previous picture only where it differs from this one:
  // the screen rectangles of what changed, appeared or went, before and
  // after, which are appended to damage (the output's pixels elsewhere must
  // still hold the previous picture). With full set, or when it cannot tell
  // (first picture, view changed, order changed), it draws everything and
  // damage gets the whole output. Does not present.
  // onlyChanged, when given, names the only places whose drawables may
  // differ from the previous call's, everything else being the same list;
  // the rest is then not compared.
  void DrawChanges(const std::vector<Drawable>& drawables, const Viewport& viewport,
                   const Camera* camera, bool full, std::vector<SDL_Rect>* damage,
                   const std::vector<std::size_t>* onlyChanged = nullptr);

  // Whether anything of the drawables at these indices would show: not
  // transparent, not off the picture or out of its clip, not wholly under
  // an opaque sprite above it.
  bool Shows(const std::vector<Drawable>& drawables, const std::vector<std::size_t>& which,
             const Viewport& viewport, const Camera* camera);

  // Frees the textures the latest picture did not use.
  void ReleaseUnused();

  // The pixel format of the output, for the layer DrawChanges keeps of what
  // has stopped changing (drawn in it, a pixel blends as on the output).
  void SetOutputFormat(Uint32 format);
  // Drawables the latest DrawChanges drew on the output, and how many it
  // has drawn into its kept layer in all.
  std::size_t drawnLately() const { return drawnLately_; }
  std::size_t baseDrawn() const { return baseDrawn_; }

  SDL_Point OutputSize() const;
  // The widest picture a camera shows, width over height; wider outputs get
  // bars on the two sides.
  static constexpr float kMaxCameraAspect = 0.75f;
  // The pixels the picture occupies: the design area (640 x 960) without a
  // camera; with one, its height at up to kMaxCameraAspect; cut to the
  // output.
  static SDL_Rect PictureRect(const Viewport& viewport, const Camera* camera);

  // Unturned sprites and texts drawn on the window (or on the surface of a
  // software renderer) are blended straight into its surface, the software
  // renderer's output, to SDL's bits.
  void BlendOnto(SDL_Window* window) { blendWindow_ = window; }
  void BlendOnto(SDL_Surface* surface) { blendSurface_ = surface; }

  SDL_Renderer* sdl() const { return renderer_; }
  Atlas& atlas() { return atlas_; }
  TextCache& text() { return text_; }

  // ---- pictures that come back ----
  // With this on, DrawChanges keeps the finished pixels of a damaged
  // rectangle once the same picture (the whole list, the rectangle and the
  // view alike) has been drawn there twice, and copies them on its next
  // returns instead of drawing it again: a pulse that repeats its states
  // costs a copy. The output must give its pixels back (a software one).
  void KeepRepeats(bool keep);
  std::size_t repeatBytes() const { return repeatBytes_; }
  std::size_t repeatsServed() const { return repeatsServed_; }
  // What may be kept, and the largest rectangle kept.
  static constexpr std::size_t kRepeatBudgetBytes = 2u << 20;
  static constexpr std::size_t kRepeatMaxRectBytes = 128u << 10;

  // Called by DrawChanges with each damaged rectangle just before it is
  // drawn again (not on a full redraw), so that the output's owner can tell
  // a rectangle that comes out as it was.
  void OnRedraw(std::function<void(const SDL_Rect&)> f) { onRedraw_ = std::move(f); }

 private:
  struct Frame;
  void DrawSprite(const Drawable& d, const Sprite& sprite, const Frame& frame);
  void DrawLabel(const Drawable& d, const Label& label, const Frame& frame);
  struct LabelLayout;
  bool LayOutLabel(const Drawable& d, const Label& label, const Frame& frame, LabelLayout* out);
  Frame MakeFrame(const Viewport& viewport, const Camera* camera) const;
  void DrawAll(const std::vector<Drawable>& drawables, const Frame& frame,
               const std::vector<char>& hidden);
  // The output pixels d can touch, empty when none.
  SDL_Rect BoundsOf(const Drawable& d, const Frame& frame);
  void DrawTexture(const Drawable& d, const Texture& texture, const Frame& frame);
  // Coarse art's texture stretched over whole (its pixels on the output).
  void DrawCoarse(SDL_Texture* texture, const SDL_Rect& whole, int factor);
  void DrawRadial(SDL_Texture* texture, const Sprite& sprite, const Affine2& toPixels, Rect rect,
                  SDL_Color tint);
  bool ApplyClip(const Drawable& d, const Frame& frame);
  // The output pixels d may draw in; false when none.
  static bool ClipOf(const Drawable& d, const Frame& frame, SDL_Rect* clip);
  struct Painted;
  // Per drawable, whether an opaque sprite above it hides it wholly.
  // painted, when given, remembers what each drawable covers.
  // within, when given with painted, limits the walk to the drawables
  // whose bounds meet one of those rectangles: no other is drawn there.
  std::vector<char> Covered(const std::vector<Drawable>& drawables, const Frame& frame,
                            std::vector<Painted>* painted = nullptr,
                            const std::vector<SDL_Rect>* within = nullptr);
  // The pixels that sprite d fills with a wholly opaque texture, if it does.
  bool OpaqueCover(const Drawable& d, const Sprite& sprite, const Frame& frame, SDL_Rect* cover);
  // False when the local rectangle lands wholly outside the clip: nothing
  // to draw, and no texture to make for it.
  bool Visible(const Affine2& toPixels, const Rect& rect) const;
  SDL_Texture* ImageTexture(const std::shared_ptr<const Image>& image);
  // The surface the own loops may blend texture's src on, with the
  // texture's colour and alpha modulation in mod; null where SDL draws it.
  SDL_Surface* StraightOutput(SDL_Texture* texture, const SDL_Rect& src, SDL_Color* mod);
  // Blends src of an atlas or text texture at dst of the window's surface,
  // within the clip set; false when SDL must draw it.
  bool BlendStraight(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst);
  // The same for src stretched over dst by whole factors (coarse art).
  bool BlendStretchedStraight(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst);
  SDL_Window* blendWindow_ = nullptr;
  SDL_Surface* blendSurface_ = nullptr;

  SDL_Renderer* renderer_;
  Atlas atlas_;
  TextCache text_;
  struct ImageEntry {
    std::weak_ptr<const Image> image;
    SDL_Texture* texture = nullptr;
  };
  std::map<const Image*, ImageEntry> images_;
  SDL_Rect clip_{0, 0, 0, 0};
  // While set, drawing is further cut to limit_ (a damaged rectangle).
  bool limited_ = false;
  SDL_Rect limit_{0, 0, 0, 0};
  // What the previous DrawChanges put down, in drawing order.
  struct Painted {
    std::uint64_t key = 0;
    SDL_Rect bounds{0, 0, 0, 0};
    std::uint64_t since = 0;  // the picture it has stayed the same since
    bool ousted = false;      // put out of base_ by a change beneath it
    int clear = 0;            // since then, pictures in a row with none beneath it
    bool inBase = false;      // drawn in base_ rather than over it
    int cover = -1;           // whether it hides what lies under coverRect; -1 not known yet
    SDL_Rect coverRect{0, 0, 0, 0};
  };
  void UpdateBase(const std::vector<Drawable>& drawables, const Frame& frame,
                  std::vector<Painted>* now, std::vector<SDL_Rect>* stale);
  // count: whether what it draws is counted in drawnLately_.
  void DrawWithin(const SDL_Rect& r, const std::vector<Drawable>& drawables, const Frame& frame,
                  const std::vector<char>& skip, const std::vector<Painted>& painted,
                  bool count = true);
  void DropBase();
  bool HasBase() const { return base_ != nullptr || ownBase_ != nullptr; }
  SDL_Texture* base_ = nullptr;
  // ---- the kept layer in memory of its own ----
  // Where the output's pixels can be reached (the window's or a software
  // surface, in the kept layer's layout), the kept layer is a plain surface:
  // mended by drawing on the output band by band, with the own blend loops,
  // copying the band out and putting the output's pixels back; and copied
  // onto the output row by row.
  SDL_Surface* ReachableOutput() const;
  void DrawOwnBase(const std::vector<SDL_Rect>& rects, const std::vector<Drawable>& drawables,
                   const Frame& frame, const std::vector<char>& skip,
                   const std::vector<Painted>& painted);
  // Copies r of the kept layer onto the output.
  void CopyFromBase(const SDL_Rect& r);
  SDL_Surface* ownBase_ = nullptr;
  std::vector<std::uint8_t> bandPixels_;  // the output's pixels under a band
  static constexpr std::size_t kBandBytes = 96u << 10;
  Uint32 outputFormat_ = SDL_PIXELFORMAT_ARGB8888;
  std::size_t drawnLately_ = 0;
  std::size_t baseDrawn_ = 0;
  std::vector<Painted> painted_;
  std::uint64_t pictures_ = 0;  // DrawChanges calls so far
  // The sum of painted_'s keys mixed with their places, an order-keeping
  // hash of the list that a few changed places update; while valid.
  static std::uint64_t PlacedKey(std::uint64_t key, std::size_t place) {
    std::uint64_t h = (key ^ (place * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBULL;
    return h ^ (h >> 29);
  }
  std::uint64_t listSum_ = 0;
  bool listSumValid_ = false;
  // Room for the next picture's list, and painted_'s keys sorted.
  std::vector<Painted> sparePainted_;
  std::vector<std::pair<std::uint64_t, std::size_t>> before_;
  std::unordered_map<std::uint64_t, Painted> coverCache_;  // for Shows()
  bool havePainted_ = false;
  Affine2 paintedToPixels_;
  SDL_Rect paintedPicture_{0, 0, 0, 0};
  SDL_Point paintedOutput_{0, 0};

  // ---- pictures that come back (KeepRepeats) ----
  struct Repeat {
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{0, 0, 0, 0};
    std::uint64_t lastUsed = 0;  // repeatFrame_ when last copied or kept
    std::size_t bytes = 0;
  };
  // The key of a rectangle of the picture the list with this hash gives.
  std::uint64_t RepeatKey(std::uint64_t listHash, const SDL_Rect& r) const;
  // Copies the kept pixels for key onto the output; false when none.
  bool ServeRepeat(std::uint64_t key, const SDL_Rect& r);
  // After drawing r for key: keeps its pixels if key came before.
  void NoteRepeat(std::uint64_t key, const SDL_Rect& r);
  void DropRepeats();
  // Lets go of kept rectangles that have not come back for long.
  void ForgetRepeats();
  bool keepRepeats_ = false;
  std::function<void(const SDL_Rect&)> onRedraw_;
  std::unordered_map<std::uint64_t, Repeat> repeats_;
  std::vector<std::uint64_t> repeatSeen_;  // keys drawn lately, oldest first
  std::size_t repeatBytes_ = 0;
  std::size_t repeatsServed_ = 0;
  std::uint64_t repeatFrame_ = 0;
  std::vector<std::uint8_t> repeatPixels_;
};

}  // namespace platform

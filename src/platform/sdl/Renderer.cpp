#include "platform/sdl/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/sdl/RectMeet.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

namespace platform {

namespace {

constexpr float kDegrees = 180.0f / kPi;

SDL_Color ToSdl(const Color& c) {
  auto byte = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

void Tint(SDL_Texture* texture, SDL_Color c) {
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
}

// A wholly opaque texture drawn at full alpha is copied rather than
// blended: the same pixels, far less work for a software renderer.
void TintAtlas(const Atlas& atlas, SDL_Texture* texture, SDL_Color c) {
  Tint(texture, c);
  SDL_SetTextureBlendMode(
      texture, c.a == 255 && atlas.Opaque(texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// How a local rectangle lands on the screen: its pixel size, the turn of its
// up axis (clockwise degrees, as SDL takes them) and whether it is mirrored.
struct Placement {
  float width = 0, height = 0;
  float angle = 0;
  bool mirrored = false;
  Vec2 centre;
};

Placement Place(const Affine2& m, const Rect& rect) {
  Placement p;
  const Vec2 xAxis = m.ApplyVector({1, 0});
  const Vec2 yAxis = m.ApplyVector({0, 1});
  p.width = Length(xAxis) * rect.Width();
  p.height = Length(yAxis) * rect.Height();
  // Upright, local y up points to screen y down-negative: (0, -k).
  p.angle = std::atan2(yAxis.x, -yAxis.y) * kDegrees;
  if (std::fabs(p.angle) < 1e-3f) p.angle = 0;
  p.mirrored = (m.a * m.d - m.b * m.c) > 0;
  p.centre = m.Apply({(rect.xMin + rect.xMax) / 2, (rect.yMin + rect.yMax) / 2});
  return p;
}

int Pixels(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

// Where the point pivot of a w x h box sits, as a fraction from its left and
// its top.
Vec2 PivotFraction(Pivot pivot) {
  switch (pivot) {
    case Pivot::TopLeft:
      return {0, 0};
    case Pivot::Top:
      return {0.5f, 0};
    case Pivot::TopRight:
      return {1, 0};
    case Pivot::Left:
      return {0, 0.5f};
    case Pivot::Center:
      return {0.5f, 0.5f};
    case Pivot::Right:
      return {1, 0.5f};
    case Pivot::BottomLeft:
      return {0, 1};
    case Pivot::Bottom:
      return {0.5f, 1};
    case Pivot::BottomRight:
      return {1, 1};
  }
  return {0.5f, 0.5f};
}

// The whole pixels a box of floats can touch, with a pixel or two of slack
// for rounding and turned blits, cut to clip.
SDL_Rect Around(float x0, float y0, float x1, float y1, const SDL_Rect& clip) {
  constexpr float kSlack = 2;
  SDL_Rect none{0, 0, 0, 0};
  if (!(x1 - x0 < 1e6f && y1 - y0 < 1e6f)) return clip;
  const float fx0 = std::floor(x0 - kSlack), fy0 = std::floor(y0 - kSlack);
  const float fx1 = std::ceil(x1 + kSlack), fy1 = std::ceil(y1 + kSlack);
  // Far outside the output: nothing of it shows.
  if (fx1 < -1e6f || fy1 < -1e6f || fx0 > 1e6f || fy0 > 1e6f) return none;
  const int bx = static_cast<int>(std::max(fx0, -1e6f)),
            by = static_cast<int>(std::max(fy0, -1e6f));
  SDL_Rect bounds{bx, by, static_cast<int>(std::min(fx1, 1e6f)) - bx,
                  static_cast<int>(std::min(fy1, 1e6f)) - by};
  SDL_Rect cut;
  if (!SDL_IntersectRect(&bounds, &clip, &cut)) return none;
  return cut;
}

SDL_Rect AroundTurned(const SDL_FRect& r, float angle, const SDL_Rect& clip) {
  // Turned about its own centre, as SDL_RenderCopyExF does without a centre.
  const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  const float rad = angle / kDegrees;
  const float c = std::fabs(std::cos(rad)), s = std::fabs(std::sin(rad));
  const float hw = (r.w * c + r.h * s) / 2, hh = (r.w * s + r.h * c) / 2;
  return Around(cx - hw, cy - hh, cx + hw, cy + hh, clip);
}

}  // namespace

struct Renderer::LabelLayout {
  TextCache::Text text;  // its sizes; the textures are made when drawn
  TextStyle style;
  SDL_FRect dst{0, 0, 0, 0};
  float angle = 0;
  bool shadow = false, outline = false;
  SDL_FRect shadowDst{0, 0, 0, 0}, outlineDst{0, 0, 0, 0};
  SDL_Color glyphTint{0, 0, 0, 0}, effectTint{0, 0, 0, 0};

  SDL_Rect Bounds(const SDL_Rect& clip) const {
    SDL_Rect b = AroundTurned(dst, angle, clip);
    const SDL_Rect e = AroundTurned(shadow ? shadowDst : outlineDst, angle, clip);
    if ((shadow || outline) && !SDL_RectEmpty(&e)) {
      if (SDL_RectEmpty(&b))
        b = e;
      else
        SDL_UnionRect(&b, &e, &b);
    }
    return b;
  }
};

struct Renderer::Frame {
  Affine2 toPixels;  // world units to output pixels, y down
  SDL_Rect picture;  // the letterboxed picture
  float pixelsPerUnit = 1;
};

Renderer::Renderer(SDL_Renderer* renderer)
    : renderer_(renderer), atlas_(renderer), text_(renderer) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // A picture whose art alone is past the limit (a new screen, a window
  // over a screen whose kept layer has to be mended) is no pulse coming
  // back: the kept pictures go before more art is made, to be learnt again
  // in two cycles.
  atlas_.OnOverLimit([this] { DropRepeats(); });
}

Renderer::~Renderer() {
  for (auto& [key, entry] : images_) SDL_DestroyTexture(entry.texture);
  if (base_ != nullptr) SDL_DestroyTexture(base_);
  SDL_FreeSurface(ownBase_);
  DropRepeats();
}

void Renderer::ReleaseUnused() {
  // A settled picture has no pulse to come back.
  DropRepeats();
  atlas_.ReleaseUnused();
  text_.ReleaseUnused();
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

SDL_Point Renderer::OutputSize() const {
  SDL_Point size{0, 0};
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  return size;
}

SDL_Rect Renderer::PictureRect(const Viewport& viewport, const Camera* camera) {
  const float worldHeight =
      camera != nullptr ? 2 * camera->orthographicSize : Viewport::kDesignHeight;
  // A camera shows its whole view up to a tablet's 3:4, so the scene fills
  // screens wider than the 2:3 design area; without one, the design area.
  const float aspect =
      camera != nullptr ? kMaxCameraAspect : Viewport::kDesignWidth / Viewport::kDesignHeight;
  const float worldWidth = worldHeight * aspect;
  const float upp = std::max(viewport.unitsPerPixel(), 1e-6f);
  const Vec2 centre = viewport.WorldToScreen(viewport.center());
  const float w = worldWidth / upp, h = worldHeight / upp;
  // The viewport counts pixels from the bottom; SDL from the top.
  const float top = viewport.screenHeight() - (centre.y + h / 2);
  SDL_Rect picture{static_cast<int>(std::lround(centre.x - w / 2)),
                   static_cast<int>(std::lround(top)), static_cast<int>(std::lround(w)),
                   static_cast<int>(std::lround(h))};
  const SDL_Rect output{0, 0, viewport.screenWidth(), viewport.screenHeight()};
  SDL_Rect cut{0, 0, 0, 0};
  SDL_IntersectRect(&picture, &output, &cut);
  return cut;
}

void Renderer::DrawScene(const Scene& scene) {
  const SDL_Point size = OutputSize();
  Draw(DrawList::Collect(scene), Viewport::For(scene, size.x, size.y), scene.MainCamera());
}

Renderer::Frame Renderer::MakeFrame(const Viewport& viewport, const Camera* camera) const {
  Frame frame;
  const float ppu = 1.0f / std::max(viewport.unitsPerPixel(), 1e-6f);
  frame.pixelsPerUnit = ppu;
  // The viewport counts pixels from the bottom; SDL from the top.
  const Vec2 origin = viewport.WorldToScreen({0, 0});
  frame.toPixels = {ppu,  0,        0,
                    -ppu, origin.x, static_cast<float>(viewport.screenHeight()) - origin.y};
  frame.picture = PictureRect(viewport, camera);
  return frame;
}

void Renderer::DrawAll(const std::vector<Drawable>& drawables, const Frame& frame,
                       const std::vector<char>& hidden) {
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    const Drawable& d = drawables[i];
    if (hidden[i] || d.widget == nullptr || d.color.a <= 0.0f) continue;
    if (!ApplyClip(d, frame)) continue;
    switch (d.widget->kind()) {
      case WidgetKind::Sprite:
        DrawSprite(d, static_cast<const Sprite&>(*d.widget), frame);
        break;
      case WidgetKind::Label:
        DrawLabel(d, static_cast<const Label&>(*d.widget), frame);
        break;
      case WidgetKind::Texture:
        DrawTexture(d, static_cast<const Texture&>(*d.widget), frame);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::Draw(const std::vector<Drawable>& drawables, const Viewport& viewport,
                    const Camera* camera) {
  atlas_.BeginFrame(true);
  text_.BeginFrame();
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const Frame frame = MakeFrame(viewport, camera);
  DrawAll(drawables, frame, Covered(drawables, frame));
}

namespace {

// Joins rectangles into at most maxRects: each joins the one it overlaps or
// the one it grows least, and overlapping results become one, so that no
// pixel is drawn twice.
std::vector<SDL_Rect> JoinRects(const std::vector<SDL_Rect>& in, std::size_t maxRects) {
  std::vector<SDL_Rect> rects;
  for (const SDL_Rect& r : in) {
    bool merged = false;
    for (SDL_Rect& q : rects) {
      if (RectsMeet(q, r)) {
        SDL_UnionRect(&q, &r, &q);
        merged = true;
        break;
      }
    }
    if (merged) continue;
    if (rects.size() < maxRects) {
      rects.push_back(r);
      continue;
    }
    std::size_t best = 0;
    long long bestGrowth = -1;
    for (std::size_t k = 0; k < rects.size(); ++k) {
      SDL_Rect u;
      SDL_UnionRect(&rects[k], &r, &u);
      const long long growth =
          static_cast<long long>(u.w) * u.h - static_cast<long long>(rects[k].w) * rects[k].h;
      if (bestGrowth < 0 || growth < bestGrowth) {
        bestGrowth = growth;
        best = k;
      }
    }
    SDL_UnionRect(&rects[best], &r, &rects[best]);
  }
  for (bool again = true; again;) {
    again = false;
    for (std::size_t a = 0; a < rects.size() && !again; ++a) {
      for (std::size_t b = a + 1; b < rects.size(); ++b) {
        if (RectsMeet(rects[a], rects[b])) {
          SDL_UnionRect(&rects[a], &rects[b], &rects[a]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
          again = true;
          break;
        }
      }
    }
  }
  return rects;
}

// Each shown rectangle is one more upload to the window; the kept layer's
// rectangles cost only a walk of the list each.
constexpr std::size_t kMaxDamageRects = 6;
constexpr std::size_t kMaxRepairRects = 16;
// The places drawn again within one shown rectangle.
constexpr std::size_t kMaxPartRects = 16;

bool Overlaps(const SDL_Rect& r, const std::vector<SDL_Rect>& rects) {
  for (const SDL_Rect& q : rects) {
    if (RectsMeet(r, q)) return true;
  }
  return false;
}

// Rectangles and the box around them all, which most tests fall outside.
struct RectSet {
  std::vector<SDL_Rect> rects;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  void Add(const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (rects.empty()) {
      x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    } else {
      x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
      x1 = std::max(x1, r.x + r.w), y1 = std::max(y1, r.y + r.h);
    }
    rects.push_back(r);
  }
  bool Meets(const SDL_Rect& r) const {
    if (rects.empty() || r.w <= 0 || r.h <= 0 || r.x >= x1 || r.x + r.w <= x0 || r.y >= y1 ||
        r.y + r.h <= y0)
      return false;
    return Overlaps(r, rects);
  }
};

}  // namespace

void Renderer::SetOutputFormat(Uint32 format) {
  if (format == outputFormat_ || format == SDL_PIXELFORMAT_UNKNOWN) return;
  outputFormat_ = format;
  atlas_.SetOutputFormat(format);
  DropBase();
}

void Renderer::DropBase() {
  if (base_ != nullptr) SDL_DestroyTexture(base_);
  base_ = nullptr;
  SDL_FreeSurface(ownBase_);
  ownBase_ = nullptr;
  for (Painted& p : painted_) p.inBase = false;
}

void Renderer::DrawChanges(const std::vector<Drawable>& drawables, const Viewport& viewport,
                           const Camera* camera, bool full, std::vector<SDL_Rect>* damage,
                           const std::vector<std::size_t>* onlyChanged) {
  const Frame frame = MakeFrame(viewport, camera);
  const SDL_Point output = OutputSize();
  const Affine2& m = frame.toPixels;
  const Affine2& pm = paintedToPixels_;
  full = full || !havePainted_ || output.x != paintedOutput_.x || output.y != paintedOutput_.y ||
         !SDL_RectEquals(&frame.picture, &paintedPicture_) || m.a != pm.a || m.b != pm.b ||
         m.c != pm.c || m.d != pm.d || m.tx != pm.tx || m.ty != pm.ty;
  // A kept layer of its own must still match the output it is copied to.
  if (ownBase_ != nullptr) {
    const SDL_Surface* out = ReachableOutput();
    full = full || out == nullptr || out->w != ownBase_->w || out->h != ownBase_->h;
  }
  drawnLately_ = 0;
  ++repeatFrame_;

  // Matches each drawable with an identical one of the previous picture;
  // unmatched ones, old and new, are what changed.
  // The list of what this picture puts down reuses the room of the one
  // before the previous.
  std::vector<Painted> now = std::move(sparePainted_);
  ++pictures_;
  // What appears now is of this picture; age counts from it.
  Painted fresh;
  fresh.since = pictures_;
  std::vector<SDL_Rect> changed;
  // Where the base layer no longer holds what it should.
  std::vector<SDL_Rect> stale;
  // Whether listSum_ still holds the sum of the list's keys by place.
  bool narrowed = false;
  const bool takeOver = !full && onlyChanged != nullptr && painted_.size() == drawables.size();
  if (!takeOver) now.assign(drawables.size(), fresh);
  if (takeOver) {
    narrowed = listSumValid_;
    // The list is the previous one but for a few places: those are
    // compared, the rest kept as they were, a picture older. The previous
    // list is taken over whole, what the few places held copied first.
    // Ages count from a picture number, and the list's hash is a sum by
    // place: neither walks the whole list for a few changes.
    now.swap(painted_);
    std::vector<Painted> was;
    was.reserve(onlyChanged->size());
    for (const std::size_t i : *onlyChanged) was.push_back(i < now.size() ? now[i] : Painted{});
    std::vector<std::size_t> gone;
    for (std::size_t k = 0; k < onlyChanged->size(); ++k) {
      const std::size_t i = (*onlyChanged)[k];
      if (i >= drawables.size()) continue;
      const std::uint64_t key = DrawList::KeyOf(drawables[i]);
      if (key == was[k].key) continue;
      listSum_ += PlacedKey(key, i) - PlacedKey(now[i].key, i);
      now[i] = fresh;
      now[i].key = key;
      clip_ = frame.picture;
      now[i].bounds = BoundsOf(drawables[i], frame);
      if (!SDL_RectEmpty(&now[i].bounds)) changed.push_back(now[i].bounds);
      gone.push_back(k);
    }
    for (const std::size_t k : gone) {
      if (SDL_RectEmpty(&was[k].bounds)) continue;
      changed.push_back(was[k].bounds);
      if (was[k].inBase) stale.push_back(was[k].bounds);
    }
  } else if (!full) {
    // Most drawables sit where they sat before: those are matched by
    // place, and only the rest are looked up.
    // Looked up in a sorted list kept between pictures: a map's nodes cost
    // an allocation each, every picture in which pieces move.
    std::vector<std::pair<std::uint64_t, std::size_t>>& before = before_;
    bool looked = false;
    auto find = [&](std::size_t i, std::uint64_t key) -> std::size_t {
      if (i < painted_.size() && painted_[i].key == key) return i;
      if (!looked) {
        looked = true;
        before.clear();
        for (std::size_t j = 0; j < painted_.size(); ++j) before.emplace_back(painted_[j].key, j);
        std::sort(before.begin(), before.end());
        for (std::size_t j = 1; j < before.size() && !full; ++j)
          full = before[j].first == before[j - 1].first;
      }
      const auto it = std::lower_bound(before.begin(), before.end(),
                                       std::pair<std::uint64_t, std::size_t>{key, 0});
      return it != before.end() && it->first == key ? it->second : painted_.size();
    };
    std::vector<char> kept(painted_.size(), 0);
    std::size_t lastKept = 0;
    bool anyKept = false;
    for (std::size_t i = 0; i < drawables.size() && !full; ++i) {
      now[i].key = DrawList::KeyOf(drawables[i]);
      const std::size_t j = find(i, now[i].key);
      if (full) break;
      if (j < painted_.size() && !kept[j]) {
        // Unchanged ones must keep their order, or what overlaps them would
        // be stacked differently outside the damage.
        if (anyKept && j < lastKept) full = true;
        lastKept = j;
        anyKept = true;
        kept[j] = 1;
        const Painted& was = painted_[j];
        now[i].bounds = was.bounds;
        now[i].since = was.since;
        now[i].inBase = was.inBase;
        now[i].cover = was.cover;
        now[i].ousted = was.ousted;
        now[i].clear = was.clear;
        now[i].coverRect = was.coverRect;
        continue;
      }
      clip_ = frame.picture;
      now[i].bounds = BoundsOf(drawables[i], frame);
      if (!SDL_RectEmpty(&now[i].bounds)) changed.push_back(now[i].bounds);
    }
    for (std::size_t j = 0; j < painted_.size() && !full; ++j) {
      if (kept[j] || SDL_RectEmpty(&painted_[j].bounds)) continue;
      changed.push_back(painted_[j].bounds);
      if (painted_[j].inBase) stale.push_back(painted_[j].bounds);
    }
  }
  if (full) {
    DropBase();
    DropRepeats();
    Draw(drawables, viewport, camera);
    for (std::size_t i = 0; i < drawables.size(); ++i) {
      now[i].key = DrawList::KeyOf(drawables[i]);
      now[i].bounds = BoundsOf(drawables[i], frame);
    }
    drawnLately_ = drawables.size();
    damage->push_back({0, 0, output.x, output.y});
  } else {
    UpdateBase(drawables, frame, &now, &stale);
    if (!changed.empty()) {
      const std::vector<SDL_Rect> rects = JoinRects(changed, kMaxDamageRects);
      if (keepRepeats_) ForgetRepeats();
      if (onRedraw_) {
        for (const SDL_Rect& r : rects) onRedraw_(r);
      }
      // With no kept layer, damage over the whole picture (a new screen)
      // draws everything on show, as a full redraw does.
      bool whole = false;
      if (base_ == nullptr) {
        for (const SDL_Rect& r : rects) {
          SDL_Rect cut;
          whole = whole || (SDL_IntersectRect(&r, &frame.picture, &cut) &&
                            SDL_RectEquals(&cut, &frame.picture));
        }
      }
      atlas_.BeginFrame(whole);
      text_.BeginFrame();
      // Rectangles of a picture that came back are copied as kept.
      std::vector<std::uint64_t> repeatKeys;
      std::vector<char> served(rects.size(), 0);
      bool allServed = false;
      if (keepRepeats_) {
        if (!narrowed) {
          listSum_ = 0;
          for (std::size_t i = 0; i < now.size(); ++i) listSum_ += PlacedKey(now[i].key, i);
          listSumValid_ = true;
          narrowed = true;
        }
        const std::uint64_t listHash = PlacedKey(listSum_, now.size());
        allServed = true;
        for (std::size_t k = 0; k < rects.size(); ++k) {
          repeatKeys.push_back(RepeatKey(listHash, rects[k]));
          served[k] = ServeRepeat(repeatKeys[k], rects[k]);
          allServed = allServed && served[k];
        }
      }
      std::vector<char> skip;
      if (!allServed) {
        skip = Covered(drawables, frame, &now, &rects);
        for (std::size_t i = 0; i < now.size(); ++i) skip[i] = skip[i] || now[i].inBase;
      }
      for (std::size_t k = 0; k < rects.size(); ++k) {
        const SDL_Rect& r = rects[k];
        if (served[k]) {
          damage->push_back(r);
          continue;
        }
        // Within r only the changed places are drawn again: the rest of it
        // still holds this picture, and is shown as one rectangle with them.
        std::vector<SDL_Rect> inside;
        for (const SDL_Rect& c : changed) {
          if (c.x >= r.x && c.y >= r.y && c.x + c.w <= r.x + r.w && c.y + c.h <= r.y + r.h)
            inside.push_back(c);
        }
        const std::vector<SDL_Rect> parts =
            inside.empty() ? std::vector<SDL_Rect>{r} : JoinRects(inside, kMaxPartRects);
        for (std::size_t i = 0; i < drawables.size(); ++i) {
          if (!skip[i] && Overlaps(now[i].bounds, parts)) ++drawnLately_;
        }
        for (const SDL_Rect& part : parts) {
          SDL_RenderSetClipRect(renderer_, &part);
          if (ownBase_ != nullptr) {
            CopyFromBase(part);
          } else if (base_ != nullptr) {
            SDL_RenderCopy(renderer_, base_, &part, &part);
          } else {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &part);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
          }
          DrawWithin(part, drawables, frame, skip, now, false);
        }
        if (keepRepeats_) NoteRepeat(repeatKeys[k], r);
        damage->push_back(r);
      }
    }
  }
  listSumValid_ = narrowed;
  sparePainted_ = std::move(painted_);
  painted_ = std::move(now);
  havePainted_ = true;
  paintedToPixels_ = frame.toPixels;
  paintedPicture_ = frame.picture;
  paintedOutput_ = output;
}

void Renderer::DrawWithin(const SDL_Rect& r, const std::vector<Drawable>& drawables,
                          const Frame& frame, const std::vector<char>& skip,
                          const std::vector<Painted>& painted, bool count) {
  std::vector<char> away(skip);
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    if (away[i]) continue;
    if (!RectsMeet(painted[i].bounds, r)) {
      away[i] = 1;
      continue;
    }
    if (count) ++drawnLately_;
  }
  limited_ = true;
  limit_ = r;
  DrawAll(drawables, frame, away);
  limited_ = false;
}

void Renderer::UpdateBase(const std::vector<Drawable>& drawables, const Frame& frame,
                          std::vector<Painted>* now, std::vector<SDL_Rect>* stale) {
  // The base layer holds, drawn once, what has stayed the same for a few
  // pictures: damaged rectangles start from a copy of it instead of
  // drawing the backdrop and the board again. A drawable may be in it only
  // if nothing outside it is drawn beneath it, so that drawing the base
  // first and the rest over it stacks every pixel as drawing all in order
  // does.
  constexpr int kSettledPictures = 8;
  RectSet outside;
  bool any = false;
  for (Painted& p : *now) {
    if (SDL_RectEmpty(&p.bounds)) {
      p.inBase = false;
      continue;
    }
    const bool covered = outside.Meets(p.bounds);
    p.clear = covered ? 0 : std::min(p.clear + 1, 1 << 20);
    // What a change beneath it has put out comes back only once nothing has
    // lain beneath it as long: a cover over a tip that fades out and comes
    // again would otherwise be drawn into the layer and out of it, the
    // whole screen each time.
    if (p.inBase && covered) {
      p.inBase = false;
      p.ousted = true;
      stale->push_back(p.bounds);
    } else if (!p.inBase && !covered && pictures_ - p.since >= kSettledPictures &&
               (!p.ousted || p.clear >= kSettledPictures)) {
      p.ousted = false;
      p.inBase = true;
      stale->push_back(p.bounds);
    }
    if (!p.inBase) outside.Add(p.bounds);
    any = any || p.inBase;
  }
  if (!any) {
    if (HasBase()) DropBase();
    return;
  }
  if (stale->empty() && HasBase()) return;

  std::vector<SDL_Rect> rects;
  const SDL_Point output = OutputSize();
  if (!HasBase()) {
    if (ReachableOutput() != nullptr)
      ownBase_ = SDL_CreateRGBSurfaceWithFormat(0, output.x, output.y, 32, outputFormat_);
    if (ownBase_ == nullptr) {
      base_ =
          SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_TARGET, output.x, output.y);
    }
    if (!HasBase()) {
      for (Painted& p : *now) p.inBase = false;
      return;
    }
    if (base_ != nullptr) SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
    rects.push_back({0, 0, output.x, output.y});
  } else {
    rects = JoinRects(*stale, kMaxRepairRects);
  }
  atlas_.BeginFrame();
  text_.BeginFrame();
  std::vector<char> skip(now->size(), 0);
  for (std::size_t i = 0; i < now->size(); ++i) skip[i] = !(*now)[i].inBase;
  const std::size_t drawnBefore = drawnLately_;
  if (ownBase_ != nullptr) {
    DrawOwnBase(rects, drawables, frame, skip, *now);
  } else {
    SDL_SetRenderTarget(renderer_, base_);
    for (const SDL_Rect& r : rects) {
      SDL_RenderSetClipRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &r);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      DrawWithin(r, drawables, frame, skip, *now);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  baseDrawn_ += drawnLately_ - drawnBefore;
  drawnLately_ = drawnBefore;
}

SDL_Rect Renderer::BoundsOf(const Drawable& d, const Frame& frame) {
  SDL_Rect none{0, 0, 0, 0};
  if (d.widget == nullptr || d.color.a <= 0.0f) return none;
  SDL_Rect clip;
  if (!ClipOf(d, frame, &clip)) return none;
  clip_ = clip;
  const Affine2 m = frame.toPixels * d.matrix;
  Rect rect;
  switch (d.widget->kind()) {
    case WidgetKind::Sprite:
      rect = static_cast<const Sprite&>(*d.widget).LocalRect();
      break;
    case WidgetKind::Texture:
      rect = static_cast<const Texture&>(*d.widget).LocalRect();
      break;
    case WidgetKind::Label: {
      LabelLayout layout;
      if (!LayOutLabel(d, static_cast<const Label&>(*d.widget), frame, &layout)) return none;
      return layout.Bounds(clip);
    }
  }
  const Vec2 corners[] = {m.Apply({rect.xMin, rect.yMin}), m.Apply({rect.xMax, rect.yMin}),
                          m.Apply({rect.xMin, rect.yMax}), m.Apply({rect.xMax, rect.yMax})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Around(x0, y0, x1, y1, clip);
}

bool Renderer::ClipOf(const Drawable& d, const Frame& frame, SDL_Rect* clip) {
  *clip = frame.picture;
  if (d.clipped) {
    const Vec2 a = frame.toPixels.Apply({d.clip.xMin, d.clip.yMax});
    const Vec2 b = frame.toPixels.Apply({d.clip.xMax, d.clip.yMin});
    const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
    SDL_Rect panel{x0, y0, x1 - x0, y1 - y0};
    if (!SDL_IntersectRect(&panel, &frame.picture, clip)) return false;
  }
  return !SDL_RectEmpty(clip);
}

bool Renderer::ApplyClip(const Drawable& d, const Frame& frame) {
  SDL_Rect clip;
  if (!ClipOf(d, frame, &clip)) return false;
  clip_ = clip;
  if (limited_) {
    SDL_Rect cut;
    if (!SDL_IntersectRect(&clip, &limit_, &cut)) return false;
    SDL_RenderSetClipRect(renderer_, &cut);
  } else {
    SDL_RenderSetClipRect(renderer_, &clip);
  }
  return true;
}

bool Renderer::Shows(const std::vector<Drawable>& drawables, const std::vector<std::size_t>& which,
                     const Viewport& viewport, const Camera* camera) {
  if (which.empty()) return false;
  const Frame frame = MakeFrame(viewport, camera);
  // What each drawable covers is kept by its key: working it out may draw
  // the sprite's art.
  if (coverCache_.size() > 4096) coverCache_.clear();
  std::vector<Painted> known(drawables.size());
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    known[i].key = DrawList::KeyOf(drawables[i]);
    if (const auto it = coverCache_.find(known[i].key); it != coverCache_.end()) {
      known[i].cover = it->second.cover;
      known[i].coverRect = it->second.coverRect;
    }
  }
  const std::vector<char> covered = Covered(drawables, frame, &known);
  for (const Painted& p : known) {
    if (p.cover >= 0) coverCache_[p.key] = p;
  }
  for (const std::size_t i : which) {
    if (i >= drawables.size() || covered[i]) continue;
    const SDL_Rect bounds = BoundsOf(drawables[i], frame);
    if (!SDL_RectEmpty(&bounds)) return true;
  }
  return false;
}

std::vector<char> Renderer::Covered(const std::vector<Drawable>& drawables, const Frame& frame,
                                    std::vector<Painted>* painted,
                                    const std::vector<SDL_Rect>* within) {
  // Walked from the top down: the opaque sprites met so far hide whatever
  // lies wholly beneath one of them, which is then neither drawn nor made.
  constexpr std::size_t kMaxCovers = 16;
  std::vector<char> hidden(drawables.size(), 0);
  std::vector<SDL_Rect> covers;
  auto underCover = [&covers](const SDL_Rect& r) {
    for (const SDL_Rect& c : covers) {
      if (r.x >= c.x && r.y >= c.y && r.x + r.w <= c.x + c.w && r.y + r.h <= c.y + c.h) return true;
    }
    return false;
  };
  const bool limited = within != nullptr && painted != nullptr;
  for (std::size_t i = drawables.size(); i-- > 0;) {
    const Drawable& d = drawables[i];
    if (d.widget == nullptr || d.color.a <= 0.0f) continue;
    // What does not reach the rectangles drawn neither shows in them nor
    // hides anything that does.
    if (limited && !Overlaps((*painted)[i].bounds, *within)) continue;
    SDL_Rect clip;
    if (!ClipOf(d, frame, &clip)) continue;
    // Nothing is drawn outside its clip, whatever it is.
    if (underCover(clip)) {
      hidden[i] = 1;
      continue;
    }
    if (d.widget->kind() != WidgetKind::Sprite) continue;
    const auto& sprite = static_cast<const Sprite&>(*d.widget);
    const Affine2 m = frame.toPixels * d.matrix;
    const Rect rect = sprite.LocalRect();
    const Vec2 corners[] = {m.Apply({rect.xMin, rect.yMin}), m.Apply({rect.xMax, rect.yMin}),
                            m.Apply({rect.xMin, rect.yMax}), m.Apply({rect.xMax, rect.yMax})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
      x0 = std::min(x0, c.x);
      x1 = std::max(x1, c.x);
      y0 = std::min(y0, c.y);
      y1 = std::max(y1, c.y);
    }
    // A pixel or two of slack for rounding and turned blits.
    constexpr float kSlack = 2;
    if (!(x1 - x0 < 1e6f && y1 - y0 < 1e6f)) continue;
    const int bx = static_cast<int>(std::floor(x0 - kSlack));
    const int by = static_cast<int>(std::floor(y0 - kSlack));
    SDL_Rect bounds{bx, by, static_cast<int>(std::ceil(x1 + kSlack)) - bx,
                    static_cast<int>(std::ceil(y1 + kSlack)) - by};
    if (!SDL_IntersectRect(&bounds, &clip, &bounds)) continue;
    if (underCover(bounds)) {
      hidden[i] = 1;
      continue;
    }
    if (covers.size() >= kMaxCovers) continue;
    // What an unchanged drawable covers was worked out when it appeared.
    Painted* known = painted != nullptr ? &(*painted)[i] : nullptr;
    SDL_Rect cover;
    bool opaque = false;
    if (known != nullptr && known->cover >= 0) {
      opaque = known->cover == 1;
      cover = known->coverRect;
    } else {
      clip_ = clip;
      opaque = OpaqueCover(d, sprite, frame, &cover);
      if (known != nullptr) {
        known->cover = opaque ? 1 : 0;
        known->coverRect = cover;
      }
    }
    if (opaque && SDL_IntersectRect(&cover, &clip, &cover)) covers.push_back(cover);
  }
  return hidden;
}

bool Renderer::OpaqueCover(const Drawable& d, const Sprite& sprite, const Frame& frame,
                           SDL_Rect* cover) {
  // Only what DrawSprite puts down as one unturned, untinted-alpha texture
  // in whole pixels, with the same texture it will ask for.
  if (ToSdl(d.color).a != 255) return false;
  const Affine2 m = frame.toPixels * d.matrix;
  const Rect rect = sprite.LocalRect();
  const Placement p = Place(m, rect);
  if (p.angle != 0 || p.width < 0.5f || p.height < 0.5f || !Visible(m, rect)) return false;
  if (sprite.type == Sprite::Type::Filled && sprite.fillAmount < 1.0f) return false;
  const int tw = Pixels(p.width), th = Pixels(p.height);
  bool flipH = sprite.flip == Sprite::Flip::Horizontal || sprite.flip == Sprite::Flip::Both;
  const bool flipV = sprite.flip == Sprite::Flip::Vertical || sprite.flip == Sprite::Flip::Both;
  if (p.mirrored) flipH = !flipH;
  const SDL_Rect full{static_cast<int>(std::lround(p.centre.x - tw / 2.0f)),
                      static_cast<int>(std::lround(p.centre.y - th / 2.0f)), tw, th};
  if (static_cast<double>(tw) * th > 2.0 * std::max(clip_.w, 1) * std::max(clip_.h, 1)) {
    SDL_Rect seen;
    if (!SDL_IntersectRect(&full, &clip_, &seen)) return false;
    const int dx = seen.x - full.x, dy = seen.y - full.y;
    const SDL_Rect region{flipH ? tw - dx - seen.w : dx, flipV ? th - dy - seen.h : dy, seen.w,
                          seen.h};
    SDL_Texture* part = atlas_.GetRegion(sprite.spriteName, tw, th, region);
    if (part == nullptr || !atlas_.Opaque(part)) return false;
    *cover = seen;
    return true;
  }
  SDL_Texture* texture = atlas_.Get(sprite.spriteName, tw, th);
  if (texture == nullptr || !atlas_.Opaque(texture)) return false;
  *cover = SDL_Rect{static_cast<int>(std::round(p.centre.x - tw / 2.0f)),
                    static_cast<int>(std::round(p.centre.y - th / 2.0f)), tw, th};
  return true;
}

bool Renderer::Visible(const Affine2& toPixels, const Rect& rect) const {
  const Vec2 corners[] = {
      toPixels.Apply({rect.xMin, rect.yMin}), toPixels.Apply({rect.xMax, rect.yMin}),
      toPixels.Apply({rect.xMin, rect.yMax}), toPixels.Apply({rect.xMax, rect.yMax})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return x1 > clip_.x && x0 < clip_.x + clip_.w && y1 > clip_.y && y0 < clip_.y + clip_.h;
}

void Renderer::DrawSprite(const Drawable& d, const Sprite& sprite, const Frame& frame) {
  const Affine2 m = frame.toPixels * d.matrix;
  const Rect rect = sprite.LocalRect();
  const Placement p = Place(m, rect);
  if (p.width < 0.5f || p.height < 0.5f || !Visible(m, rect)) return;
  const bool filled = sprite.type == Sprite::Type::Filled;
  const float fill = std::clamp(sprite.fillAmount, 0.0f, 1.0f);
  if (filled && fill <= 0.0f) return;

  const int tw = Pixels(p.width), th = Pixels(p.height);
  const SDL_Color tint = ToSdl(d.color);
  bool flipH = sprite.flip == Sprite::Flip::Horizontal || sprite.flip == Sprite::Flip::Both;
  const bool flipV = sprite.flip == Sprite::Flip::Vertical || sprite.flip == Sprite::Flip::Both;
  if (p.mirrored) flipH = !flipH;
  int flip = SDL_FLIP_NONE;
  if (flipH) flip |= SDL_FLIP_HORIZONTAL;
  if (flipV) flip |= SDL_FLIP_VERTICAL;

  // A sprite far larger than what can show (a fade mask over everything)
  // is drawn only where it is seen.
  const bool partialFill = filled && fill < 1.0f;
  if (p.angle == 0 && !partialFill && ProceduralArt::Coarseness(sprite.spriteName) == 1 &&
      static_cast<double>(tw) * th > 2.0 * std::max(clip_.w, 1) * std::max(clip_.h, 1)) {
    const SDL_Rect full{static_cast<int>(std::lround(p.centre.x - tw / 2.0f)),
                        static_cast<int>(std::lround(p.centre.y - th / 2.0f)), tw, th};
    SDL_Rect seen;
    if (!SDL_IntersectRect(&full, &clip_, &seen)) return;
    const int dx = seen.x - full.x, dy = seen.y - full.y;
    const SDL_Rect region{flipH ? tw - dx - seen.w : dx, flipV ? th - dy - seen.h : dy, seen.w,
                          seen.h};
    SDL_Texture* part = atlas_.GetRegion(sprite.spriteName, tw, th, region);
    if (part == nullptr) return;
    TintAtlas(atlas_, part, tint);
    if (flip == SDL_FLIP_NONE && BlendStraight(part, SDL_Rect{0, 0, seen.w, seen.h}, seen)) return;
    SDL_RenderCopyEx(renderer_, part, nullptr, &seen, 0, nullptr,
                     static_cast<SDL_RendererFlip>(flip));
    return;
  }

  SDL_Texture* texture = atlas_.Get(sprite.spriteName, tw, th);
  if (texture == nullptr) return;

  const int coarse = ProceduralArt::Coarseness(sprite.spriteName);
  if (coarse > 1 && p.angle == 0 && !partialFill && flip == SDL_FLIP_NONE) {
    const SDL_Rect whole{static_cast<int>(std::round(p.centre.x - tw / 2.0f)),
                         static_cast<int>(std::round(p.centre.y - th / 2.0f)), tw, th};
    TintAtlas(atlas_, texture, tint);
    DrawCoarse(texture, whole, coarse);
    return;
  }

  if (filled && fill < 1.0f &&
      (sprite.fillDirection == Sprite::FillDirection::Radial90 ||
       sprite.fillDirection == Sprite::FillDirection::Radial180 ||
       sprite.fillDirection == Sprite::FillDirection::Radial360)) {
    DrawRadial(texture, sprite, m, rect, tint);
    return;
  }

  // Unturned sprites land on whole pixels, one texel per pixel.
  SDL_FRect dst{p.centre.x - tw / 2.0f, p.centre.y - th / 2.0f, static_cast<float>(tw),
                static_cast<float>(th)};
  if (p.angle == 0) {
    dst.x = std::round(dst.x);
    dst.y = std::round(dst.y);
  }
  SDL_Rect src{0, 0, tw, th};
  if (filled && fill < 1.0f) {
    // The part left showing, in texture pixels and then on screen.
    if (sprite.fillDirection == Sprite::FillDirection::Horizontal) {
      src.w = std::max(1, static_cast<int>(std::lround(tw * fill)));
      src.x = sprite.invertFill ? tw - src.w : 0;
    } else {
      src.h = std::max(1, static_cast<int>(std::lround(th * fill)));
      src.y = sprite.invertFill ? 0 : th - src.h;  // vertical fills grow from the bottom
    }
  }
  const float shownX = flipH ? static_cast<float>(tw - src.x - src.w) : static_cast<float>(src.x);
  const float shownY = flipV ? static_cast<float>(th - src.y - src.h) : static_cast<float>(src.y);
  SDL_FRect part{dst.x + shownX, dst.y + shownY, static_cast<float>(src.w),
                 static_cast<float>(src.h)};
  // Turn about the whole sprite's centre, not the part's.
  SDL_FPoint pivot{dst.w / 2 - shownX, dst.h / 2 - shownY};
  if (p.angle == 0) {
    TintAtlas(atlas_, texture, tint);
  } else {
    // Turned, what lies outside the texture's corners must stay as it is.
    Tint(texture, tint);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  // Turned, texels fall between pixels: sampled nearest, a border breaks
  // into steps and seams while a window swings; blended, its edges stay
  // whole. Unturned sprites keep one texel a pixel, sampled as they are.
  if (p.angle == 0 && flip == SDL_FLIP_NONE &&
      BlendStraight(texture, src,
                    SDL_Rect{static_cast<int>(part.x), static_cast<int>(part.y),
                             static_cast<int>(part.w), static_cast<int>(part.h)}))
    return;
  // Unturned and unmirrored, SDL's plain copy lands the same pixels as its
  // turning one, without the turning one's copies of the whole sprite.
  if (p.angle == 0 && flip == SDL_FLIP_NONE) {
    const SDL_Rect to{static_cast<int>(part.x), static_cast<int>(part.y), static_cast<int>(part.w),
                      static_cast<int>(part.h)};
    SDL_RenderCopy(renderer_, texture, &src, &to);
    return;
  }
  // Mirrored but unturned, SDL copies the whole sprite over however little
  // of it shows: only the part inside the clip is copied, the same pixels.
  if (p.angle == 0) {
    const SDL_Rect to{static_cast<int>(part.x), static_cast<int>(part.y), static_cast<int>(part.w),
                      static_cast<int>(part.h)};
    SDL_Rect view, shown;
    SDL_RenderGetViewport(renderer_, &view);
    const SDL_Point output = OutputSize();
    if (view.x == 0 && view.y == 0 && view.w == output.x && view.h == output.y) {
      SDL_Rect cut{0, 0, output.x, output.y};
      if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer_, &clip);
        if (!SDL_IntersectRect(&clip, &cut, &cut)) return;
      }
      if (!SDL_IntersectRect(&to, &cut, &shown)) return;
      const int ox = shown.x - to.x, oy = shown.y - to.y;
      const SDL_Rect from{flipH ? src.x + src.w - ox - shown.w : src.x + ox,
                          flipV ? src.y + src.h - oy - shown.h : src.y + oy, shown.w, shown.h};
      const SDL_FRect onto{static_cast<float>(shown.x), static_cast<float>(shown.y),
                           static_cast<float>(shown.w), static_cast<float>(shown.h)};
      const SDL_FPoint middle{shown.w / 2.0f, shown.h / 2.0f};
      SDL_RenderCopyExF(renderer_, texture, &from, &onto, 0, &middle,
                        static_cast<SDL_RendererFlip>(flip));
      return;
    }
  }
  if (p.angle != 0) SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_RenderCopyExF(renderer_, texture, &src, &part, p.angle, &pivot,
                    static_cast<SDL_RendererFlip>(flip));
  if (p.angle != 0) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
}

void Renderer::DrawCoarse(SDL_Texture* texture, const SDL_Rect& whole, int factor) {
  // Texel (i, j) covers the factor x factor pixels from whole's corner (the
  // last ones fewer). Only the visible part is drawn, in pieces that each
  // stretch whole texels by a whole factor, so that a pixel takes the same
  // texel however the picture is cut into damaged rectangles.
  SDL_Rect seen;
  if (!SDL_IntersectRect(&whole, &clip_, &seen)) return;
  if (limited_ && !SDL_IntersectRect(&seen, &limit_, &seen)) return;
  struct Span {
    int texel0, texels;  // source
    int pixel0, pixels;  // destination
  };
  // Up to three spans along one axis: the rest of a first cut texel, whole
  // texels, the start of a last cut (or short) one.
  auto spans = [factor](int origin, int size, int from, int to) {
    std::vector<Span> out;
    const int full = size / factor;  // texels a whole factor wide
    int x = from;
    if ((x - origin) % factor != 0) {
      const int t = (x - origin) / factor;
      const int end = std::min({origin + (t + 1) * factor, origin + size, to});
      out.push_back({t, 1, x, end - x});
      x = end;
    }
    if (x < to) {
      const int t = (x - origin) / factor;
      const int k = std::min((to - origin) / factor, full);
      if (k > t) {
        out.push_back({t, k - t, x, (k - t) * factor});
        x = origin + k * factor;
      }
    }
    if (x < to) out.push_back({(x - origin) / factor, 1, x, to - x});
    return out;
  };
  const std::vector<Span> across = spans(whole.x, whole.w, seen.x, seen.x + seen.w);
  const std::vector<Span> down = spans(whole.y, whole.h, seen.y, seen.y + seen.h);
  for (const Span& r : down) {
    for (const Span& c : across) {
      const SDL_Rect src{c.texel0, r.texel0, c.texels, r.texels};
      const SDL_Rect dst{c.pixel0, r.pixel0, c.pixels, r.pixels};
      if (BlendStretchedStraight(texture, src, dst)) continue;
      SDL_RenderCopy(renderer_, texture, &src, &dst);
    }
  }
}

void Renderer::DrawRadial(SDL_Texture* texture, const Sprite& sprite, const Affine2& toPixels,
                          Rect rect, SDL_Color tint) {
  // In texture space (u right, v down): the centre of the sweep, where it
  // starts (radians, 0 = up, clockwise) and how far a full fill goes.
  Vec2 centre{0.5f, 0.5f};
  float start = 0, sweep = 2 * kPi;
  switch (sprite.fillDirection) {
    case Sprite::FillDirection::Radial90:
      centre = {0, 1};
      start = 0;
      sweep = kPi / 2;
      break;
    case Sprite::FillDirection::Radial180:
      centre = {0.5f, 1};
      start = -kPi / 2;
      sweep = kPi;
      break;
    default:
      break;
  }
  const float amount = std::clamp(sprite.fillAmount, 0.0f, 1.0f) * sweep;
  const float dir = sprite.invertFill ? -1.0f : 1.0f;
  if (sprite.invertFill) start += sweep;

  // A ray from the centre, cut where it leaves the unit square.
  auto edge = [&](float angle) {
    const float dx = std::sin(angle), dy = -std::cos(angle);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - centre.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - centre.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
    return Vec2{centre.x + dx * t, centre.y + dy * t};
  };
  auto vertex = [&](Vec2 uv) {
    const Vec2 local{rect.xMin + uv.x * rect.Width(), rect.yMax - uv.y * rect.Height()};
    const Vec2 s = toPixels.Apply(local);
    const bool flipH = sprite.flip == Sprite::Flip::Horizontal || sprite.flip == Sprite::Flip::Both;
    const bool flipV = sprite.flip == Sprite::Flip::Vertical || sprite.flip == Sprite::Flip::Both;
    SDL_Vertex v;
    v.position = {s.x, s.y};
    v.color = tint;
    v.tex_coord = {flipH ? 1 - uv.x : uv.x, flipV ? 1 - uv.y : uv.y};
    return v;
  };

  const int steps = std::max(2, static_cast<int>(std::ceil(amount / (kPi / 36))));
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(static_cast<std::size_t>(steps) * 3);
  Vec2 previous = edge(start);
  for (int i = 1; i <= steps; ++i) {
    const Vec2 next = edge(start + dir * amount * static_cast<float>(i) / steps);
    vertices.push_back(vertex(centre));
    vertices.push_back(vertex(previous));
    vertices.push_back(vertex(next));
    previous = next;
  }
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     nullptr, 0);
}

bool Renderer::LayOutLabel(const Drawable& d, const Label& label, const Frame& frame,
                           LabelLayout* out) {
  if (label.text.empty()) return false;
  const Affine2 m = frame.toPixels * d.matrix;
  const float sx = Length(m.ApplyVector({1, 0}));
  const float sy = Length(m.ApplyVector({0, 1}));
  const float pixelSize = label.fontSize * sy;
  if (pixelSize < 1.0f || sx <= 0.0f) return false;

  TextStyle style;
  style.pixelSize = static_cast<int>(std::lround(pixelSize));
  style.bold = label.fontName.find("Bold") != std::string::npos;
  style.wrapWidth = label.width > 0 ? Pixels(label.width * sx) : 0;
  style.align = label.alignment == Label::Alignment::Left     ? 0
                : label.alignment == Label::Alignment::Center ? 1
                                                              : 2;
  // The effect's distance is in the label's own units, so it grows and
  // shrinks with the text under a scaled parent.
  const float effectPixels =
      std::max(std::fabs(label.effectDistance.x) * sx, std::fabs(label.effectDistance.y) * sy);
  if (label.effect == Label::Effect::Outline)
    style.outline = std::max(1, static_cast<int>(std::lround(effectPixels)));
  Color effect = label.effectColor;
  effect.a *= d.color.a;
  SDL_Color glyphTint = ToSdl(d.color), effectTint = ToSdl(effect);
  // The colours go into the cached text (a shadow reuses the glyphs in its
  // own colour, so it keeps white ones); only alpha is left to the tint.
  if (label.effect != Label::Effect::Shadow) {
    auto rgb = [](SDL_Color c) {
      return (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
    };
    style.glyphRgb = rgb(glyphTint);
    glyphTint = {255, 255, 255, glyphTint.a};
    if (style.outline > 0) {
      style.outlineRgb = rgb(effectTint);
      effectTint = {255, 255, 255, effectTint.a};
    }
  }
  TextCache::Text text;
  if (!text_.Size(label.text, style, &text)) return false;

  // The text block in local units, placed on the object by the pivot and
  // the lines within it by the alignment.
  const float textW = text.width / sx, textH = text.height / sy;
  const float blockW = label.width > 0 ? label.width : textW;
  const float blockH = std::max(label.height, textH);
  const Vec2 pf = PivotFraction(label.pivot);
  const float left = -pf.x * blockW, top = pf.y * blockH;
  float textLeft = left;
  if (style.align == 1) textLeft = left + (blockW - textW) / 2;
  if (style.align == 2) textLeft = left + blockW - textW;
  const float textTop = top - (blockH - textH) / 2;
  const Rect textRect{textLeft, textTop - textH, textLeft + textW, textTop};
  if (!Visible(m, textRect)) return false;
  const Placement p = Place(m, textRect);

  const SDL_FRect dst{std::round(p.centre.x - text.width / 2.0f),
                      std::round(p.centre.y - text.height / 2.0f), static_cast<float>(text.width),
                      static_cast<float>(text.height)};
  out->text = text;
  out->style = style;
  out->dst = dst;
  out->angle = p.angle;
  out->effectTint = effectTint;
  out->glyphTint = glyphTint;
  out->shadow = out->outline = false;
  if (label.effect == Label::Effect::Shadow) {
    out->shadow = true;
    // A positive y moves the shadow down the screen.
    const Vec2 offset = m.ApplyVector({label.effectDistance.x, -label.effectDistance.y});
    out->shadowDst = {dst.x + std::round(offset.x), dst.y + std::round(offset.y), dst.w, dst.h};
  } else if (label.effect == Label::Effect::Outline && text.outlineWidth > 0) {
    const int ow = text.outlineWidth, oh = text.outlineHeight;
    out->outline = true;
    out->outlineDst = {dst.x - (ow - dst.w) / 2, dst.y - (oh - dst.h) / 2, static_cast<float>(ow),
                       static_cast<float>(oh)};
  }
  return true;
}

void Renderer::DrawLabel(const Drawable& d, const Label& label, const Frame& frame) {
  LabelLayout l;
  if (!LayOutLabel(d, label, frame, &l)) return;
  l.text = text_.Get(label.text, l.style);
  if (l.text.glyphs == nullptr) return;
  // Unturned, only the inked part of a text's texture is blitted: the rest
  // is clear, and blending it would leave every pixel as it was. Most of a
  // text's box is clear, and a fading label is blended the slow way.
  auto copy = [this, &l](SDL_Texture* texture, const SDL_Rect& ink, const SDL_FRect& dst) {
    if (l.angle != 0) {
      SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, l.angle, nullptr, SDL_FLIP_NONE);
      return;
    }
    if (ink.w <= 0 || ink.h <= 0) return;
    const SDL_FRect part{dst.x + static_cast<float>(ink.x), dst.y + static_cast<float>(ink.y),
                         static_cast<float>(ink.w), static_cast<float>(ink.h)};
    if (BlendStraight(texture, ink,
                      SDL_Rect{static_cast<int>(part.x), static_cast<int>(part.y),
                               static_cast<int>(part.w), static_cast<int>(part.h)}))
      return;
    SDL_RenderCopyF(renderer_, texture, &ink, &part);
  };
  if (l.shadow) {
    Tint(l.text.glyphs, l.effectTint);
    copy(l.text.glyphs, l.text.ink, l.shadowDst);
  } else if (l.outline && l.text.outline != nullptr) {
    Tint(l.text.outline, l.effectTint);
    copy(l.text.outline, l.text.outlineInk, l.outlineDst);
  }
  Tint(l.text.glyphs, l.glyphTint);
  copy(l.text.glyphs, l.text.ink, l.dst);
}

SDL_Texture* Renderer::ImageTexture(const std::shared_ptr<const Image>& image) {
  if (!image || image->width < 1 || image->height < 1 ||
      image->rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4)
    return nullptr;
  auto it = images_.find(image.get());
  if (it != images_.end()) {
    if (!it->second.image.expired() && it->second.image.lock() == image) return it->second.texture;
    SDL_DestroyTexture(it->second.texture);
    images_.erase(it);
  }
  // Drop textures of images nobody holds any more.
  std::erase_if(images_, [](auto& entry) {
    if (!entry.second.image.expired()) return false;
    SDL_DestroyTexture(entry.second.texture);
    return true;
  });
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image->width, image->height);
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, image->rgba.data(), image->width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  images_[image.get()] = ImageEntry{image, texture};
  return texture;
}

void Renderer::DrawTexture(const Drawable& d, const Texture& widget, const Frame& frame) {
  SDL_Texture* texture = ImageTexture(widget.image);
  if (texture == nullptr) return;
  const Affine2 m = frame.toPixels * d.matrix;
  const Placement p = Place(m, widget.LocalRect());
  if (p.width < 0.5f || p.height < 0.5f || !Visible(m, widget.LocalRect())) return;
  const SDL_FRect dst{p.centre.x - p.width / 2, p.centre.y - p.height / 2, p.width, p.height};
  Tint(texture, ToSdl(d.color));
  SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, p.angle, nullptr,
                    p.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

}  // namespace platform

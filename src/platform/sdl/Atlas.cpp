#include "platform/sdl/Atlas.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/sdl/ProceduralArt.h"

namespace platform {

namespace {
// Calls f(it, latest) on every entry, latest being the last frame any size
// of its sprite was drawn in. The cache is ordered by name first, so one
// sprite's sizes stand together: one pass finds each name's latest use,
// with no lookups.
template <class Cache, class F>
void ForEachWithLatest(Cache& cache, F f) {
  for (auto run = cache.begin(); run != cache.end();) {
    const std::string& name = std::get<0>(run->first);
    std::uint64_t latest = 0;
    auto end = run;
    for (; end != cache.end() && std::get<0>(end->first) == name; ++end)
      latest = std::max(latest, end->second.lastUsed);
    for (auto it = run; it != end; ++it) f(it, latest);
    run = end;
  }
}

// Whether the renderer keeps textures of format as they are (no staging
// copy of a streaming one).
bool NativeFormat(const SDL_RendererInfo& info, Uint32 format) {
  for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
    if (info.texture_formats[i] == format) return true;
  }
  return false;
}
}  // namespace

Atlas::Atlas(SDL_Renderer* renderer) : renderer_(renderer) {
  // A software renderer's streaming textures are plain surfaces whose pixels
  // can be read where the renderer blends them itself; other renderers
  // would keep a second copy of each.
  SDL_RendererInfo info{};
  readable_ = SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr &&
              std::string_view(info.name) == "software";
  opaqueNative_ = NativeFormat(info, opaqueFormat_);
}

Atlas::~Atlas() { Clear(); }

void Atlas::SetOutputFormat(Uint32 format) {
  // Only a layout that reads the same bytes as ARGB8888 with the alpha
  // ignored can take the drawn pixels as they are.
  const Uint32 opaque =
      format == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
  if (opaque == opaqueFormat_) return;
  opaqueFormat_ = opaque;
  SDL_RendererInfo info{};
  opaqueNative_ = SDL_GetRendererInfo(renderer_, &info) == 0 && NativeFormat(info, opaque);
  Clear();
}

SDL_Texture* Atlas::Get(const std::string& name, int width, int height) {
  width = std::min(width, kMaxSide);
  height = std::min(height, kMaxSide);
  return GetRegion(name, width, height, SDL_Rect{0, 0, width, height});
}

SDL_Texture* Atlas::GetRegion(const std::string& name, int width, int height, SDL_Rect region) {
  if (width < 1 || height < 1 || width > kMaxDrawnSide || height > kMaxDrawnSide) return nullptr;
  const SDL_Rect whole{0, 0, width, height};
  if (!SDL_IntersectRect(&region, &whole, &region)) return nullptr;
  region.w = std::min(region.w, kMaxSide);
  region.h = std::min(region.h, kMaxSide);
  const KeyView key(name, width, height, region.x, region.y, region.w, region.h);
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (it->second.lastUsed != frame_) {
      ++it->second.framesDrawn;
      it->second.lastUsed = frame_;
      NoteUse(it);
    }
    return it->second.texture;
  }
  // Coarse art is drawn smaller, to be stretched when drawn.
  const int coarse = ProceduralArt::Coarseness(name);
  const int tw = (region.w + coarse - 1) / coarse, th = (region.h + coarse - 1) / coarse;
  MakeRoom(name, static_cast<std::size_t>(tw) * th * 4);
  bool opaque = true;
  SDL_Texture* texture = Make(name, width, height, region, coarse, tw, th, &opaque);
  if (texture == nullptr) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  const std::size_t bytes = static_cast<std::size_t>(tw) * th * 4;
  // A size freed as passing and asked for again counts as kept.
  const std::uint32_t frames = passed_.contains(HashOf(key)) ? 2 : 1;
  NoteUse(cache_.emplace(Key(key), Entry{texture, frame_, bytes, frames}).first);
  if (opaque) opaque_.insert(texture);
  bytes_ += bytes;
  return texture;
}

SDL_Texture* Atlas::Make(const std::string& name, int width, int height, const SDL_Rect& region,
                         int coarse, int tw, int th, bool* opaque) {
  // The software renderer keeps a texture's pixels in memory it lets us
  // write: the art is drawn there, with no second full-size buffer to
  // convert from (a full-screen sprite is megabytes).
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, tw);
  SDL_Texture* texture = nullptr;
  void* pixels = nullptr;
  // Art that came out opaque last time is drawn straight into a texture of
  // the opaque layout, sparing the copy into a second one (two full-size
  // buffers at once for a backdrop).
  const bool guessOpaque = readable_ && opaqueNative_ && opaqueNames_.contains(name);
  const Uint32 drawFormat =
      guessOpaque ? opaqueFormat_ : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  if (readable_) {
    texture = SDL_CreateTexture(renderer_, drawFormat, SDL_TEXTUREACCESS_STREAMING, tw, th);
    int pitch = 0;
    if (texture != nullptr && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0 &&
        pitch != stride)
      SDL_UnlockTexture(texture);
    if (texture != nullptr && (pixels == nullptr || pitch != stride)) {
      SDL_DestroyTexture(texture);
      texture = nullptr;
      pixels = nullptr;
    }
  }
  cairo_surface_t* surface =
      pixels != nullptr ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                              CAIRO_FORMAT_ARGB32, tw, th, stride)
                        : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tw, th);
  if (pixels != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    // Cleared as cairo clears, so that cairo knows it starts from nothing
    // as on a surface of its own, and blends the first shapes the same way.
    cairo_t* clear = cairo_create(surface);
    cairo_set_operator(clear, CAIRO_OPERATOR_CLEAR);
    cairo_paint(clear);
    cairo_destroy(clear);
  }
  auto fail = [&]() -> SDL_Texture* {
    cairo_surface_destroy(surface);
    if (texture != nullptr) {
      SDL_UnlockTexture(texture);
      SDL_DestroyTexture(texture);
    }
    return nullptr;
  };
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return fail();
  cairo_t* cr = cairo_create(surface);
  if (coarse > 1)
    cairo_scale(cr, static_cast<double>(tw) / region.w, static_cast<double>(th) / region.h);
  cairo_translate(cr, -region.x, -region.y);
  ProceduralArt::Draw(cr, name, width, height);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  std::uint8_t* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < th; ++y) {
    std::uint8_t* row = data + static_cast<std::size_t>(y) * stride;
    if (*opaque) {
      const auto* px = reinterpret_cast<const std::uint32_t*>(row);
      for (int x = 0; x < tw && *opaque; ++x) *opaque = (px[x] >> 24) == 255;
    }
    UnpremultiplyInto(row, stride, tw, 1, reinterpret_cast<std::uint32_t*>(row));
  }
  if (*opaque)
    opaqueNames_.insert(name);
  else
    opaqueNames_.erase(name);
  // Opaque art in the output's own layout is copied without conversion.
  const Uint32 format = *opaque ? opaqueFormat_ : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
  // Art with see-through pixels is kept where it can be read back (the
  // texture it was drawn in); opaque art is copied by SDL as it always was
  // (the renderer does not blend it itself), from the texture it was drawn
  // in when that has the opaque layout.
  if (texture != nullptr && drawFormat == format) {
    SDL_UnlockTexture(texture);
    cairo_surface_destroy(surface);
    return texture;
  }
  SDL_Texture* made = SDL_CreateTexture(
      renderer_, format,
      readable_ && !*opaque ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, tw, th);
  if (made != nullptr) SDL_UpdateTexture(made, nullptr, data, stride);
  fail();
  return made;
}

std::size_t Atlas::HashOf(const KeyView& key) {
  std::size_t h = std::hash<std::string_view>{}(std::get<0>(key));
  const int parts[] = {std::get<1>(key), std::get<2>(key), std::get<3>(key),
                       std::get<4>(key), std::get<5>(key), std::get<6>(key)};
  for (const int p : parts) h = (h ^ static_cast<std::size_t>(p)) * 1099511628211ULL;
  return h;
}

void Atlas::NoteUse(Cache::iterator it) {
  const std::string& name = std::get<0>(it->first);
  auto note = [this](Cache::iterator s) {
    Entry& e = s->second;
    if (e.candidate || e.framesDrawn != 1 || e.lastUsed >= frame_) return;
    e.candidate = true;
    candidates_.push_back(s);
  };
  for (auto s = it; s != cache_.begin();) {
    if (std::get<0>((--s)->first) != name) break;
    note(s);
  }
  for (auto s = std::next(it); s != cache_.end() && std::get<0>(s->first) == name; ++s) note(s);
}

void Atlas::Evict(Cache::iterator it) {
  if (it->second.candidate) std::erase(candidates_, it);
  opaque_.erase(it->second.texture);
  SDL_DestroyTexture(it->second.texture);
  bytes_ -= it->second.bytes;
  cache_.erase(it);
}

void Atlas::MakeRoom(std::string_view making, std::size_t bytes) {
  // A new screen's first picture would otherwise hold the art of the
  // screen before it (or of what lies in the kept layer under a new
  // window) beside its own until the next frame: megabytes at the peak.
  if (bytes_ + bytes <= kMaxBytes) return;
  // Drawn in this frame, a texture may be drawn again in it; drawn lately
  // (a picture takes up to two frames here, its kept layer's and its
  // own), it is most likely still on show, unless everything is drawn now.
  const std::uint64_t keepFrom =
      wholePicture_ ? frame_ : frame_ - std::min<std::uint64_t>(frame_, 2);
  // As in BeginFrame, the sizes a sprite has left behind go before a
  // sprite at its one size, oldest first.
  std::vector<std::pair<bool, Cache::iterator>> idle;
  ForEachWithLatest(cache_, [&](Cache::iterator it, std::uint64_t latest) {
    // The size being made is the newest of its sprite.
    const bool alone = latest <= it->second.lastUsed && std::get<0>(it->first) != making;
    // A size left behind for a newer one is not on show once this frame
    // has not drawn it.
    if (it->second.lastUsed < (alone ? keepFrom : frame_)) idle.emplace_back(alone, it);
  });
  std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return !a.first;
    return a.second->second.lastUsed < b.second->second.lastUsed;
  });
  for (const auto& [alone, it] : idle) {
    if (bytes_ + bytes <= kMaxBytes) return;
    Evict(it);
  }
  if (bytes_ + bytes > kMaxBytes && onOverLimit_) onOverLimit_();
}

void Atlas::BeginFrame(bool wholePicture) {
  ++frame_;
  wholePicture_ = wholePicture;
  // The sizes a sprite has left behind after one frame go at once, whatever
  // the budget: a growing star's in-between sizes are not seen again. Only
  // the candidates can be such sizes.
  std::vector<Cache::iterator> passing;
  std::erase_if(candidates_, [this, &passing](Cache::iterator it) {
    Entry& e = it->second;
    if (e.framesDrawn == 1 && e.lastUsed + 1 >= frame_) return false;
    e.candidate = false;
    if (e.framesDrawn != 1) return true;
    // Still left behind: a size freed since may have been the later one.
    const std::string& name = std::get<0>(it->first);
    bool later = false;
    for (auto s = it; s != cache_.begin() && !later;) {
      if (std::get<0>((--s)->first) != name) break;
      later = s->second.lastUsed > e.lastUsed;
    }
    for (auto s = std::next(it); s != cache_.end() && !later && std::get<0>(s->first) == name; ++s)
      later = s->second.lastUsed > e.lastUsed;
    if (later) passing.push_back(it);
    return true;
  });
  if (passed_.size() + passing.size() > kMaxPassed) passed_.clear();
  for (auto it : passing) {
    passed_.insert(HashOf(KeyLess::View(it->first)));
    Evict(it);
  }
  if (bytes_ > kBudgetBytes) FreeOverBudget();
}

void Atlas::FreeOverBudget() {
  // Over the budget, the sizes a sprite has left behind go first (a scale
  // tween's in-between sizes), oldest first. A sprite not drawn lately at
  // its one size is most likely still on show in the renderer's kept layer:
  // freeing it would only have it drawn again, megabytes at a time, when
  // that layer is mended. Those go only beyond kMaxBytes, or when the
  // picture settles.
  std::vector<Cache::iterator> left, alone;
  ForEachWithLatest(cache_, [&](Cache::iterator it, std::uint64_t latest) {
    if (it->second.lastUsed + 1 >= frame_) return;
    if (latest <= it->second.lastUsed)
      alone.push_back(it);
    else
      left.push_back(it);
  });
  auto oldestFirst = [](const auto& a, const auto& b) {
    return a->second.lastUsed < b->second.lastUsed;
  };
  std::sort(left.begin(), left.end(), oldestFirst);
  for (auto it : left) {
    if (bytes_ <= kBudgetBytes) return;
    Evict(it);
  }
  if (bytes_ <= kMaxBytes) return;
  std::sort(alone.begin(), alone.end(), oldestFirst);
  for (auto it : alone) {
    if (bytes_ <= kMaxBytes) return;
    Evict(it);
  }
}

void Atlas::ReleaseUnused() {
  // What stays was drawn in the latest frame: no size of its sprite can
  // have come after it.
  for (Cache::iterator it : candidates_) it->second.candidate = false;
  candidates_.clear();
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.lastUsed < frame_) {
      opaque_.erase(it->second.texture);
      SDL_DestroyTexture(it->second.texture);
      bytes_ -= it->second.bytes;
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void Atlas::Clear() {
  for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.texture);
  cache_.clear();
  candidates_.clear();
  opaque_.clear();
  bytes_ = 0;
}

}  // namespace platform

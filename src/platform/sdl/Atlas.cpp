#include "platform/sdl/Atlas.h"

#include <algorithm>

#include "platform/sdl/ProceduralArt.h"

namespace platform {

namespace {
constexpr std::size_t kTrimAbove = 384;
constexpr std::uint64_t kKeepFrames = 90;
}  // namespace

Atlas::Atlas(SDL_Renderer* renderer) : renderer_(renderer) {}

Atlas::~Atlas() { Clear(); }

SDL_Texture* Atlas::Get(const std::string& name, int width, int height) {
  if (width < 1 || height < 1) return nullptr;
  width = std::min(width, kMaxSide);
  height = std::min(height, kMaxSide);
  auto key = std::make_tuple(name, width, height);
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  Pixmap pixmap = ProceduralArt::Render(name, width, height);
  if (pixmap.pixels.empty()) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixmap.pixels.data(), width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  cache_[key] = Entry{texture, frame_};
  return texture;
}

void Atlas::BeginFrame() {
  ++frame_;
  if (cache_.size() <= kTrimAbove) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

void Atlas::Clear() {
  for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.texture);
  cache_.clear();
}

}  // namespace platform

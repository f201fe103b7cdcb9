#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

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
  SDL_Texture* Get(const std::string& name, int width, int height);

  // Marks the start of a frame; textures unused for a while are freed once
  // the cache grows, so tweened sizes do not pile up.
  void BeginFrame();
  void Clear();
  std::size_t Size() const { return cache_.size(); }

  static constexpr int kMaxSide = 4096;

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  SDL_Renderer* renderer_;
  std::map<std::tuple<std::string, int, int>, Entry> cache_;
  std::uint64_t frame_ = 0;
};

}  // namespace platform

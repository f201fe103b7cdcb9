// Damaged rectangles of a picture that comes back: kept once finished, and
// copied on its returns.
#include <algorithm>
#include <cstring>

#include "platform/sdl/Renderer.h"

namespace platform {

namespace {
// Keys drawn lately that are remembered, to know a picture that comes back.
constexpr std::size_t kRepeatSeen = 256;
// A kept rectangle not copied for this many pictures makes room for others.
constexpr std::uint64_t kRepeatStalePictures = 240;

void MixInto(std::uint64_t& h, std::uint64_t v) {
  h = (h ^ v) * 1099511628211ULL;
  h ^= h >> 29;
}
}  // namespace

void Renderer::KeepRepeats(bool keep) {
  keepRepeats_ = keep;
  if (!keep) DropRepeats();
}

void Renderer::DropRepeats() {
  for (auto& [key, r] : repeats_) SDL_DestroyTexture(r.texture);
  repeats_.clear();
  repeatSeen_.clear();
  repeatBytes_ = 0;
  std::vector<std::uint8_t>().swap(repeatPixels_);
}

void Renderer::ForgetRepeats() {
  // A pulse comes back well within kRepeatStalePictures: what has not is
  // of a picture gone (the screen before, a window closed), let go now
  // rather than when room is wanted.
  for (auto it = repeats_.begin(); it != repeats_.end();) {
    if (it->second.lastUsed + kRepeatStalePictures < repeatFrame_) {
      SDL_DestroyTexture(it->second.texture);
      repeatBytes_ -= it->second.bytes;
      it = repeats_.erase(it);
    } else {
      ++it;
    }
  }
}

std::uint64_t Renderer::RepeatKey(std::uint64_t listHash, const SDL_Rect& r) const {
  // The view is that of the picture painted: DrawChanges draws everything
  // anew, and drops what is kept, when it changes.
  std::uint64_t h = 14695981039346656037ULL;
  MixInto(h, listHash);
  MixInto(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x)) << 32) |
                 static_cast<std::uint32_t>(r.y));
  MixInto(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.w)) << 32) |
                 static_cast<std::uint32_t>(r.h));
  MixInto(h, outputFormat_);
  return h;
}

bool Renderer::ServeRepeat(std::uint64_t key, const SDL_Rect& r) {
  const auto it = repeats_.find(key);
  if (it == repeats_.end() || !SDL_RectEquals(&it->second.rect, &r)) return false;
  it->second.lastUsed = repeatFrame_;
  SDL_RenderSetClipRect(renderer_, &r);
  if (SDL_RenderCopy(renderer_, it->second.texture, nullptr, &r) != 0) return false;
  ++repeatsServed_;
  return true;
}

void Renderer::NoteRepeat(std::uint64_t key, const SDL_Rect& r) {
  const auto seen = std::find(repeatSeen_.begin(), repeatSeen_.end(), key);
  if (seen == repeatSeen_.end()) {
    // First time: only remembered. Pictures that never come back (play)
    // cost no pixels.
    if (repeatSeen_.size() >= kRepeatSeen) repeatSeen_.erase(repeatSeen_.begin());
    repeatSeen_.push_back(key);
    return;
  }
  if (repeats_.count(key) != 0) return;
  const std::size_t bytes = static_cast<std::size_t>(r.w) * r.h * 4;
  if (bytes == 0 || bytes > kRepeatMaxRectBytes) return;
  if (repeatBytes_ + bytes > kRepeatBudgetBytes) {
    // Room is made only from what has not come back lately: a cycle longer
    // than the budget keeps the part it has, not a part that moves round.
    ForgetRepeats();
    if (repeatBytes_ + bytes > kRepeatBudgetBytes) return;
  }
  const int pitch = r.w * 4;
  repeatPixels_.resize(bytes);
  if (SDL_RenderReadPixels(renderer_, &r, outputFormat_, repeatPixels_.data(), pitch) != 0) return;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, outputFormat_, SDL_TEXTUREACCESS_STATIC, r.w, r.h);
  if (texture == nullptr) return;
  if (SDL_UpdateTexture(texture, nullptr, repeatPixels_.data(), pitch) != 0) {
    SDL_DestroyTexture(texture);
    return;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  repeats_[key] = Repeat{texture, r, repeatFrame_, bytes};
  repeatBytes_ += bytes;
}

}  // namespace platform

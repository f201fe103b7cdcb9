/*
 * Copies byte ranges between vectors, shortening the count to what both can hold.
 */
#include "player/BufferTool.h"

#include <algorithm>

BufferTool* BufferTool::GetInstance() {
  static BufferTool instance;
  return &instance;
}

int BufferTool::CopyMemory(std::vector<std::uint8_t>& dest, int destPos,
                           const std::vector<std::uint8_t>& src, int srcPos, int count) {
  if (count <= 0 || destPos < 0 || srcPos < 0) return 0;
  // Signed and wide, so a position past the end gives negative room, which the clamp turns into 0.
  const long long room = std::min<long long>(static_cast<long long>(dest.size()) - destPos,
                                             static_cast<long long>(src.size()) - srcPos);
  const int n = static_cast<int>(std::clamp<long long>(room, 0, count));
  for (int i = 0; i < n; ++i) dest[destPos + i] = src[srcPos + i];
  return n;
}

#pragma once

#include <cstdint>
#include <vector>

// Byte copier of the records.
class BufferTool {
 public:
  static BufferTool* GetInstance();

  // Copies count bytes from src at srcPos to dest at destPos and returns the
  // number copied: 0 for a count of 0 or less, and never past either array.
  static int CopyMemory(std::vector<std::uint8_t>& dest, int destPos,
                        const std::vector<std::uint8_t>& src, int srcPos, int count);
};

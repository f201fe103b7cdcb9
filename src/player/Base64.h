#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
class Base64 {
 public:
  static std::string Encode(const std::vector<std::uint8_t>& data);
  // Strict: returns nothing for any character outside the alphabet, a length
  // that is not a multiple of four, or misplaced padding.
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

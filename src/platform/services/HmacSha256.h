#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// SHA-256 and HMAC-SHA-256 (FIPS 180-4, RFC 2104), for checking the
// signature of a store's purchase record without a crypto library.
class HmacSha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  static Digest Sha256(std::string_view data);
  static Digest Mac(std::string_view key, std::string_view message);
  // Compares without stopping at the first difference.
  static bool Equal(std::string_view a, std::string_view b);
};

}  // namespace platform

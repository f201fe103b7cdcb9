#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Little-endian fields of the byte records. Callers keep offsets inside the
// array; the records are fixed-size and checked for length before reading.
class ByteRecord {
 public:
  static std::int32_t GetInt32(const std::vector<std::uint8_t>& data, std::size_t offset);
  static std::int16_t GetInt16(const std::vector<std::uint8_t>& data, std::size_t offset);
  // A bool byte reads as true when it is not 0.
  static bool GetBool(const std::vector<std::uint8_t>& data, std::size_t offset);

  static void PutInt32(std::vector<std::uint8_t>& data, std::size_t offset, std::int32_t v);
  static void PutInt16(std::vector<std::uint8_t>& data, std::size_t offset, std::int16_t v);
  static void PutBool(std::vector<std::uint8_t>& data, std::size_t offset, bool v);

  // Text of a fixed-width field: up to the first zero byte, without a
  // trailing partial UTF-8 character.
  static std::string TextFromField(const std::vector<std::uint8_t>& data, std::size_t offset,
                                   std::size_t width);
  // Writes at most width bytes of text, never splitting a UTF-8 character;
  // the rest of the field is set to 0.
  static void TextToField(std::vector<std::uint8_t>& data, std::size_t offset, std::size_t width,
                          std::string_view text);

  // The longest prefix of at most maxBytes bytes that ends on a character
  // boundary.
  static std::string Utf8Prefix(std::string_view text, std::size_t maxBytes);
  // The first maxChars characters (code points).
  static std::string Utf8FirstChars(std::string_view text, std::size_t maxChars);
};

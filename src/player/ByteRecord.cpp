/*
 * Reads and writes numbers, flags and fixed-width text at byte offsets in a record, low byte
 * first. The accessors do not check offsets, so the caller must keep the whole field inside data.
 * Text passes through Utf8Prefix both ways, so a character cut by the field's end is dropped.
 */
#include "player/ByteRecord.h"

namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Bytes of the character that starts with c; 1 for a stray byte.
std::size_t SequenceLength(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::int32_t ByteRecord::GetInt32(const std::vector<std::uint8_t>& data, std::size_t offset) {
  // Each byte is widened before its shift, as a high byte shifted by 24 would not fit a signed
  // int.
  std::uint32_t v = static_cast<std::uint32_t>(data[offset]) |
                    (static_cast<std::uint32_t>(data[offset + 1]) << 8) |
                    (static_cast<std::uint32_t>(data[offset + 2]) << 16) |
                    (static_cast<std::uint32_t>(data[offset + 3]) << 24);
  return static_cast<std::int32_t>(v);
}

std::int16_t ByteRecord::GetInt16(const std::vector<std::uint8_t>& data, std::size_t offset) {
  std::uint16_t v = static_cast<std::uint16_t>(data[offset] | (data[offset + 1] << 8));
  return static_cast<std::int16_t>(v);
}

bool ByteRecord::GetBool(const std::vector<std::uint8_t>& data, std::size_t offset) {
  return data[offset] != 0;
}

void ByteRecord::PutInt32(std::vector<std::uint8_t>& data, std::size_t offset, std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  // 0x12345678 is stored as 78 56 34 12.
  for (int i = 0; i < 4; ++i) data[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void ByteRecord::PutInt16(std::vector<std::uint8_t>& data, std::size_t offset, std::int16_t v) {
  auto u = static_cast<std::uint16_t>(v);
  data[offset] = static_cast<std::uint8_t>(u);
  data[offset + 1] = static_cast<std::uint8_t>(u >> 8);
}

void ByteRecord::PutBool(std::vector<std::uint8_t>& data, std::size_t offset, bool v) {
  data[offset] = v ? 1 : 0;
}

std::string ByteRecord::TextFromField(const std::vector<std::uint8_t>& data, std::size_t offset,
                                      std::size_t width) {
  std::string text;
  // Text that fills the field has no closing zero, so the width ends it too.
  for (std::size_t i = 0; i < width && data[offset + i] != 0; ++i) {
    text += static_cast<char>(data[offset + i]);
  }
  // The limit is the full length, so only an incomplete last character is trimmed: "abc" followed
  // by a lone C3 gives "abc".
  return Utf8Prefix(text, text.size());
}

void ByteRecord::TextToField(std::vector<std::uint8_t>& data, std::size_t offset, std::size_t width,
                             std::string_view text) {
  std::string fit = Utf8Prefix(text, width);
  for (std::size_t i = 0; i < width; ++i) {
    // The rest is zeroed, so no bytes of a longer earlier text remain.
    data[offset + i] = i < fit.size() ? static_cast<std::uint8_t>(fit[i]) : 0;
  }
}

// Steps over whole characters and stops before the one that would pass maxBytes: 'a' followed by
// C3 A9 with a limit of 2 gives just "a".
std::string ByteRecord::Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    std::size_t len = SequenceLength(static_cast<unsigned char>(text[end]));
    std::size_t have = 1;
    while (have < len && end + have < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[end + have]))) {
      ++have;
    }
    if (have < len) {
      // A broken sequence: keep what is whole before it.
      if (end + have >= text.size()) break;
      // Broken off mid-text, the bytes seen so far count as one unit: E2 82 41 passes as 2 bytes
      // and then 1.
      len = have;
    }
    if (end + len > maxBytes) break;
    end += len;
  }
  return std::string(text.substr(0, end));
}

std::string ByteRecord::Utf8FirstChars(std::string_view text, std::size_t maxChars) {
  std::size_t end = 0;
  std::size_t chars = 0;
  while (end < text.size() && chars < maxChars) {
    // The first byte is taken whatever it is, so the loop always advances.
    ++end;
    while (end < text.size() && IsContinuation(static_cast<unsigned char>(text[end]))) ++end;
    ++chars;
  }
  return std::string(text.substr(0, end));
}

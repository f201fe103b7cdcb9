#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// A label's text built on the stack and written only when it differs: the
// banner and screen labels rebuild theirs every frame, and most frames it is
// the same text.
class LabelText {
 public:
  LabelText& operator<<(std::string_view s) {
    if (spilled_ || s.size() > kSize - size_) {
      Spill();
      long_ += s;
    } else {
      std::memcpy(buf_ + size_, s.data(), s.size());
      size_ += s.size();
    }
    return *this;
  }
  LabelText& operator<<(char c) { return *this << std::string_view(&c, 1); }
  // A number in decimal, as std::to_string writes it.
  LabelText& Num(long long v) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
  }

  std::string_view view() const {
    return spilled_ ? std::string_view(long_) : std::string_view(buf_, size_);
  }
  void WriteTo(std::string& text) const {
    if (text != view()) text.assign(view());
  }

 private:
  void Spill() {
    if (spilled_) return;
    long_.assign(buf_, size_);
    spilled_ = true;
  }

  static constexpr std::size_t kSize = 48;
  char buf_[kSize];
  std::size_t size_ = 0;
  bool spilled_ = false;
  std::string long_;  // a text too long for the buffer
};

/*
 * Edits the value of the one focused field from each frame's input and copies it to the label. The
 * focus is a single static pointer, which a field clears when it is destroyed.
 */
#include "platform/widgets/TextInput.h"

#include "platform/input/Input.h"
#include "platform/widgets/Label.h"

namespace platform {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Appends whole characters of `typed` while `count` stays within `limit`.
void AppendWithin(std::string& value, const std::string& typed, std::size_t limit) {
  std::size_t count = TextInput::CharacterCount(value);
  std::size_t i = 0;
  while (i < typed.size()) {
    std::size_t end = i + 1;
    while (end < typed.size() && IsContinuation(typed[end])) ++end;
    // A limit of 0 means none; a character is added whole or not at all.
    if (limit != 0 && count >= limit) break;
    value.append(typed, i, end - i);
    ++count;
    i = end;
  }
}

void RemoveLastCharacter(std::string& value) {
  while (!value.empty() && IsContinuation(value.back())) value.pop_back();
  // The lead byte goes last: for C3 A9 the line above drops A9 and this one C3.
  if (!value.empty()) value.pop_back();
}

}  // namespace

TextInput* TextInput::focused_ = nullptr;

TextInput::~TextInput() {
  if (focused_ == this) focused_ = nullptr;
}

void TextInput::OnDestroy() {
  if (focused_ == this) focused_ = nullptr;
}

std::size_t TextInput::CharacterCount(const std::string& utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // A stray continuation byte at the very start still counts as a character.
    if (i == 0 || !IsContinuation(utf8[i])) ++n;
  }
  return n;
}

void TextInput::Update() {
  if (HasFocus()) {
    AppendWithin(value, Input::TypedText(),
                 maxLength > 0 ? static_cast<std::size_t>(maxLength) : 0);
    // Runs after the typed text, so Backspace in the same frame removes the newest character.
    if (Input::GetKeyDown(Key::Backspace)) RemoveLastCharacter(value);
    if (Input::GetKeyDown(Key::Return)) focused_ = nullptr;
  }
  if (auto* label = GetComponent<Label>()) label->text = value;
}

}  // namespace platform

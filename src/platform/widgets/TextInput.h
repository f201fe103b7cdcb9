#pragma once

#include <cstddef>
#include <string>

#include "platform/scene/Behaviour.h"

namespace platform {

// A one-line text field shown by the Label on its object. A click gives it
// the focus (one field at a time); while focused it takes the frame's
// typed text, Backspace removes the last character and Return lets the
// focus go. Lengths count UTF-8 characters, never bytes.
class TextInput : public Behaviour {
 public:
  std::string value;
  int maxLength = 16;  // 0: no limit

  ~TextInput() override;

  void OnClick() override { Focus(); }
  void Update() override;
  // Typing arrives as input, which runs frames of its own.
  double NextUpdateIn() const override { return kAtRest; }
  void OnDestroy() override;

  void Focus() { focused_ = this; }
  bool HasFocus() const { return focused_ == this; }
  static TextInput* Focused() { return focused_; }

  // Characters in a UTF-8 text; continuation bytes belong to the character
  // before them.
  static std::size_t CharacterCount(const std::string& utf8);

 private:
  static TextInput* focused_;
};

}  // namespace platform

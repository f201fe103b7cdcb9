#pragma once

namespace platform {
class GameObject;
}  // namespace platform

class MessageWindow;

// The window templates of the window manager, built under an inactive
// holder: every popup has the cover, background, title and close button the
// popup animation looks for, and "Delay" items for its content.
class WindowTemplates {
 public:
  static void Build(platform::GameObject* holder, MessageWindow& manager);
};

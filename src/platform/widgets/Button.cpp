#include "platform/widgets/Button.h"

#include "platform/widgets/Widget.h"

namespace platform {

Widget* Button::Target() const {
  if (Widget* w = tweenTarget.get()) return w;
  return GetComponent<Widget>();
}

void Button::Update() {
  // Nothing to tint until isEnabled or useTint change, which wake it.
  if (!useTint || isEnabled) {
    Sleep();
    return;
  }
  if (Widget* w = Target()) w->color = disabledColor;
}

void Button::OnPress(bool pressed) {
  pressed_ = pressed;
  if (!useTint || !isEnabled) return;
  if (Widget* w = Target()) w->color = pressed ? pressedColor : defaultColor;
}

void Button::OnClick() {
  if (!isEnabled) return;
  // A copy: a handler may change the list.
  auto handlers = onClick;
  for (auto& h : handlers) {
    if (h) h();
  }
}

void Button::OnCloned(const CloneMap& map) { tweenTarget = map.Remap(tweenTarget); }

}  // namespace platform

#pragma once

#include <functional>
#include <vector>

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/WakeOnChange.h"

namespace platform {

class Widget;

// A pointer target (no BoxCollider needed) that calls its onClick list on
// a click while isEnabled. A disabled button still catches the pointer, so
// nothing below it is hit, but calls nothing and skips its tint. The tint,
// when useTint is set, colours tweenTarget (or the widget on this object):
// pressedColor while held, defaultColor when released, disabledColor while
// disabled.
class Button : public Behaviour {
 public:
  // Each change wakes the tint.
  WakeOnChange<bool> isEnabled{this, true};
  std::vector<std::function<void()>> onClick;

  WakeOnChange<bool> useTint{this, false};
  Ref<Widget> tweenTarget;
  Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.7f, 0.7f, 0.7f, 1.0f};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};

  void Update() override;
  // The tint only follows isEnabled.
  double NextUpdateIn() const override { return kAtRest; }
  void OnPress(bool pressed) override;
  void OnClick() override;
  void OnCloned(const CloneMap& map) override;

 private:
  Widget* Target() const;
  bool pressed_ = false;
};

}  // namespace platform

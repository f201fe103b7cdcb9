#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class Sprite;
}

// Scripts that size a unit-sized sprite to the screen, whatever its shape:
// s x W by s x H design units, with s the UI camera's size and W x H the
// screen in pixels.

// The whole screen, every frame.
class SpriteFillScreenSize : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  // Follows the screen's size, which changes only with the window.
  double NextUpdateIn() const override { return kAtRest; }
  platform::Ref<platform::Sprite> _sprite;
};

// The screen and one unit more on each side, on the first frame only.
class UISPriteSizeAutoFill : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  double NextUpdateIn() const override { return _initFlag ? kAtRest : 0.0; }
  platform::Ref<platform::Sprite> _sprite;
  bool _initFlag = false;
};

// The screen's width, once, when made; height and depth stay.
class SpriteWidthAutoFill : public platform::Behaviour {
 public:
  void Start() override;
  platform::Ref<platform::Sprite> _sprite;
};

class UISpriteWidthAutoFill : public platform::Behaviour {
 public:
  void Start() override;
  platform::Ref<platform::Sprite> _sprite;
};

// Keeps its object a fixed distance inside the top or bottom edge of the
// screen, wherever its parents stand (bars of the map, the game screen's
// buttons).
class ScreenEdgePin : public platform::Behaviour {
 public:
  enum class Edge { Top, Bottom };
  ScreenEdgePin(Edge edge, float margin) : edge(edge), margin(margin) {}
  void Update() override;
  // Follows the screen and its parents, which other code moves.
  double NextUpdateIn() const override { return kAtRest; }
  Edge edge;
  float margin;
};

// A unit-sized sprite that covers the whole screen, unturned, however its
// parent (a window swinging in and out) moves and turns: it takes back the
// parent's motion after the frame's tweens have run.
class ScreenCover : public platform::Behaviour {
 public:
  void Start() override;
  void Fit();
  // Design units beyond the screen on each side.
  float margin = 2.0f;
};

// A screen size that tests once set; nothing reads it.
class ScreenSizeTestDef {
 public:
  static int ScreenWidth;
  static int ScreenHeight;
};

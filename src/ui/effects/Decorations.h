#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class ClipPanel;
class Label;
class Sprite;
}  // namespace platform

// Small scripts that keep decorations moving. None is called by other code.

// Drifts about its place: eases 0.5 % of the way a frame towards a target
// within 40 units, drawn anew every 200 frames.
class CloudFloat : public platform::Behaviour {
 public:
  static constexpr int FLOAT_FRAME_COUNT = 200;
  static constexpr int X_MAX = 40;
  static constexpr int Y_MAX = 40;

  void Start() override;
  void Update() override;

  platform::Vec3 orignalPosition;
  platform::Vec3 targetPosition;
  platform::Vec3 moveAmt;
  int frameIndex = 0;

 private:
  void NewTarget();
};

// Rises and sinks between -1900 and 1900 at 16 units a second.
class GameBackgroundSpriteMove : public platform::Behaviour {
 public:
  static constexpr float SPRITE_MOVE_SPEED = 16.0f;
  static constexpr float SPRITE_MOVE_MAX = 1900.0f;

  void Start() override;
  void Update() override;
  void OnDisable() override { _lastFrame = -1; }
  // Off the picture its course is worked out ahead: it rests until it
  // would come back in sight, and the frames left out are caught up in
  // order when it runs again.
  double NextUpdateIn() const override;

  platform::Ref<platform::Sprite> _sprite;
  bool _spriteMoveFlag = true;

 private:
  // One frame of the course.
  static void Move(float& y, bool& up);
  std::int64_t _lastFrame = -1;  // the frame Update last ran in, -1 while off
  // The course last worked out ahead, asked again every frame while it rests.
  struct Course {
    float y = 0.0f, parentY = 0.0f, reach = -1.0f, step = 0.0f;
    bool up = false;
    int moves = 0;
  };
  mutable Course _course;
};

// Turns clockwise on the screen, speed degrees a second.
class RotateMyself : public platform::Behaviour {
 public:
  void Update() override;
  int speed = 30;
};

// Turns about its upright axis, speed degrees a second.
class RotateMyselfZ : public platform::Behaviour {
 public:
  void Update() override;
  int speed = 360;
};

// A text that scrolls up through its parent's clipping panel, the window
// staying in place on the screen, until its parent reaches scrollYLevel.
class AutoScrollLabel : public platform::Behaviour {
 public:
  static AutoScrollLabel* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void Start() override;
  void Update() override;
  double NextUpdateIn() const override { return scrolling ? 0.0 : kAtRest; }
  void OnDestroy() override;
  void ScrollFromStart();

  float scrollSpeed = 20.0f;
  float scrollYLevel = 2624.0f;
  bool scrolling = false;
  platform::Vec3 _panelOrigPosition;
  platform::Ref<platform::ClipPanel> _panel;
  float _origClipY = 0.0f;
  float _yGap = 0.0f;

 private:
  static AutoScrollLabel* _instance;
};

// "fps:" and the mean frame rate over the last half second.
class FpsDisplayOnLabel : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;

  platform::Ref<platform::Label> _label;
  float updateInterval = 0.5f;
  float accum = 0.0f;
  float frames = 0.0f;
  float timeleft = 0.0f;
};

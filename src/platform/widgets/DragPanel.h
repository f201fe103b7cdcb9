#pragma once

#include "platform/draw/Math.h"
#include "platform/scene/Behaviour.h"

namespace platform {

// A scroll view on an object with a ClipPanel: drags on pointer targets
// below it move this object (keeping the clip window fixed on screen),
// within the bounds, and leave momentum that decays to a stop. The momentum
// is the drag's speed over its last frames (a drag that stopped before the
// release carries nothing on), capped, and slowed by friction each frame.
//
// contentBounds is the content's extent in this object's local units
// before any scrolling; when empty it is taken from the widgets below. The
// content may not be dragged past the clip window's edges
// (restrictWithinPanel).
class DragPanel : public Behaviour {
 public:
  enum class Movement { Horizontal, Vertical, Unrestricted };

  Movement movement = Movement::Vertical;
  bool restrictWithinPanel = true;
  float momentumAmount = 35.0f;  // how much of the drag speed carries on
  float dampening = 0.94f;       // per frame, below 1: the fling's friction
  // The fastest a fling starts, in local units a frame: a quick flick goes a
  // screen or two (maxFling / (1 - dampening) at most), not across the map.
  float maxFling = 60.0f;
  // Screen pixels one notch of a mouse wheel scrolls.
  float wheelStep = 90.0f;
  Rect contentBounds;

  // Called by the input system for drags below this panel.
  void Press(bool pressed);
  void Drag(Vec2 screenDelta);
  // A mouse wheel over the panel: notches > 0 away from the user (the
  // content moves down, showing what lies above).
  void Wheel(float notches);

  // Moves the content by a local offset, keeping the clip window in place.
  void MoveRelative(Vec2 offset);
  // The current scroll (how far the content has been moved).
  Vec2 scroll() const { return scroll_; }
  bool isDragging() const { return pressed_; }
  Vec2 momentum() const { return momentum_; }

  void Update() override;
  // Frames while it glides on after a drag.
  double NextUpdateIn() const override;

 private:
  Vec2 Restrict(Vec2 offset) const;
  Rect Bounds() const;
  Vec2 ScreenToLocal(Vec2 screenDelta) const;

  bool pressed_ = false;
  Vec2 momentum_;
  Vec2 scroll_;
  // The drag's speed, from frame to frame while held, and this frame's part.
  Vec2 velocity_;
  Vec2 frameDrag_;
};

}  // namespace platform

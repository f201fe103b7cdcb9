#pragma once

#include <cstdint>

#include "platform/draw/Math.h"
#include "platform/scene/Component.h"

namespace platform {

enum class WidgetKind { Sprite, Label, Texture };

// Which point of the widget's rectangle sits on its object's origin.
enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Something the renderer draws: a rectangle of width x height local units
// around the object's origin (by pivot), transformed by the object's world
// matrix. Width and height default to 1, so a widget whose object is scaled
// to (68, 68, 1) is 68 units square; either way of sizing works. The drawn
// colour is the object's tint in the hierarchy times this colour. Depth is
// the object's depth.
class Widget : public Component {
 public:
  Color color;
  Pivot pivot = Pivot::Center;
  float width = 1.0f;
  float height = 1.0f;

  virtual WidgetKind kind() const = 0;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  int depth() const;
  void SetDepth(int depth);

  // The rectangle in the object's local units.
  Rect LocalRect() const { return PivotRect(pivot, width, height); }
  static Rect PivotRect(Pivot pivot, float width, float height);
  // Folds what the renderer draws into a hash, to tell frames apart.
  virtual void HashInto(std::uint64_t& h) const;

 protected:
  static void HashBytes(std::uint64_t& h, const void* data, std::size_t size);
};

}  // namespace platform

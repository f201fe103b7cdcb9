#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/draw/Math.h"

namespace platform {

class ClipPanel;
class GameObject;
class Scene;
class Widget;

// One widget to draw, with everything the renderer needs.
struct Drawable {
  const Widget* widget = nullptr;
  const GameObject* object = nullptr;
  Affine2 matrix;              // widget local units to world units
  Vec3 worldPosition;          // of the object
  Vec2 worldScale;             // product of scales up the tree
  float worldRotation = 0.0f;  // degrees about z
  Color color;                 // tint chain x panel alpha x widget colour
  bool clipped = false;
  Rect clip;  // world rectangle, when clipped
  int depth = 0;
  // DrawList::HashOf, as Collect found it (0: not worked out).
  std::uint64_t key = 0;
};

// A pointer target, in the same order as drawing.
struct HitTarget {
  GameObject* object = nullptr;
  Affine2 matrix;  // object local units to world units
  Rect localRect;  // area in object local units
  bool clipped = false;
  Rect clip;
};

// Walks the active tree. Order: by depth, ties by tree (pre)order; the
// last entry is drawn on top.
class DrawList {
 public:
  static std::vector<Drawable> Collect(const Scene& scene);
  // The same list into *out, reusing its room and the walk's own from the
  // call before: a window that collects every frame faults in no fresh
  // pages for it.
  static void Collect(const Scene& scene, std::vector<Drawable>* out);
  static std::vector<HitTarget> CollectHitTargets(const Scene& scene);
  // Changes whenever anything drawn changes.
  static std::uint64_t Hash(const std::vector<Drawable>& drawables);
  // Hash in parts, for a list that changes in a few places: the sum of each
  // key's part at its place, finished with the count.
  static std::uint64_t HashPart(std::uint64_t key, std::size_t at);
  static std::uint64_t HashSum(const std::vector<Drawable>& drawables);
  static std::uint64_t HashFinish(std::uint64_t sum, std::size_t count);
  // Changes whenever anything about this one drawable changes (its widget
  // included), whatever else is drawn.
  static std::uint64_t HashOf(const Drawable& d);
  // The key Collect worked out, else HashOf.
  static std::uint64_t KeyOf(const Drawable& d) { return d.key != 0 ? d.key : HashOf(d); }

  // Brings a list Collect made up to date where only the objects named and
  // those under them may have changed, and only in how they look; changed
  // gets the places of the drawables that differ. False, with the list
  // left partly updated, when they no longer fit the places they had
  // (widgets come or gone, depths moved): collect again.
  //
  // sum, when given, is the list's HashSum, kept up to date with it.
  // places, when given, keeps where each object's drawables were found, so
  // that refreshing the same list again looks them up instead of scanning
  // the list; empty it whenever the list is collected anew.
  struct Places {
    std::vector<std::pair<const GameObject*, std::vector<std::size_t>>> known;
  };
  static bool Refresh(std::vector<Drawable>& drawables,
                      const std::vector<const GameObject*>& objects,
                      std::vector<std::size_t>* changed, Places* places = nullptr,
                      std::uint64_t* sum = nullptr);

  // The widgets and the clip panel of one object, without a search.
  static std::span<Widget* const> WidgetsOf(const GameObject* o);
  static const ClipPanel* ClipOf(const GameObject* o);
  static const std::vector<std::shared_ptr<GameObject>>& ChildrenOf(const GameObject* o);
};

}  // namespace platform

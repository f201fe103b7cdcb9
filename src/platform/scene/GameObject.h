#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/draw/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/InlineList.h"
#include "platform/scene/Object.h"
#include "platform/scene/PoolAllocator.h"

namespace platform {

class ClipPanel;
class Scene;
class Widget;

// A node of the scene tree. Made by Scene::CreateObject or Instantiate;
// owned by the scene. Rotation is Euler degrees; only z turns the 2D
// picture, x and y are kept for the game to read back. The colour is a
// tint that multiplies down the tree, so fading a parent fades its
// children. Depth orders drawing (and hit tests): higher is drawn later,
// ties go by tree order.
class GameObject final : public Object {
 public:
  // Only the scene makes objects; the key lets it do so in one allocation
  // with their shared count.
  class Key {
    Key() = default;
    friend class Scene;
  };
  GameObject(Key, Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }

  // --- tree ---
  GameObject* parent() const { return parent_; }
  // Keeps local values unless worldPositionStays, which keeps the world
  // position (not rotation or scale). nullptr makes it a root.
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const GameObject* ancestor) const;  // true for itself too

  // Direct child by name; a path "a/b/c" walks down from here.
  GameObject* FindChild(std::string_view nameOrPath) const;
  // First match in a depth-first, child-order search of the descendants.
  GameObject* FindDescendant(std::string_view name) const;

  // --- state ---
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Behaviours below get Awake (the first time) and OnEnable when this
  // makes them active, OnDisable when it makes them inactive.
  void SetActive(bool active);

  // --- transform ---
  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s) { localScale_ = s; }
  const Vec3& localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(const Vec3& e) { localEuler_ = e; }

  Affine2 LocalMatrix() const;
  Affine2 WorldMatrix() const;  // local units to world units
  Vec3 WorldPosition() const;
  void SetWorldPosition(const Vec3& p);
  Vec3 WorldScale() const;  // product of the scales up the tree
  float WorldRotationZ() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;

  // --- look ---
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  Color TintInHierarchy() const;  // product of the colours up to the root
  int depth() const { return depth_; }
  void SetDepth(int depth) { depth_ = depth; }

  // --- components ---
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;
  // This object first, then descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // GetComponent<Widget>(), from the list of widgets kept for drawing.
  Widget* FirstWidget() const;

  int componentCount() const { return static_cast<int>(components_.size()); }
  // How many colliders and buttons were ever added here and below (those on
  // objects that left the subtree not counted): none means a hit test has
  // nothing to find in this subtree.
  int hitTargetsBelow() const { return hitTargetsBelow_; }
  // Whether a collider or button was ever added to this object itself.
  bool hasOwnHitTarget() const { return ownHitTarget_; }
  Component* GetComponentAt(int index) const;

 private:
  friend class DrawList;
  friend class Scene;
  friend class TweenManager;
  void AttachComponent(std::shared_ptr<Component> c, bool awake);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;
  // Brings activeInHierarchy_ up to date after this object's flag or parent
  // changed; the subtree below is walked only where the answer changes.
  void RecomputeActiveInHierarchy();
  // Adds n to the hit target counts of this object and its ancestors.
  void CountHitTargets(int n);

  Scene* scene_;
  std::string name_;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  InlineList<std::shared_ptr<Component>, 2> components_;
  InlineList<int, 2> componentTypes_;  // each one's type id, side by side
  // The drawing walk's view of components_, kept as components are added.
  InlineList<Widget*, 1> widgets_;
  ClipPanel* clipPanel_ = nullptr;
  bool active_ = true;
  bool activeInHierarchy_ = true;  // active_ here and on every ancestor
  Vec3 localPosition_;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  Vec3 localEuler_;
  Color color_;
  int depth_ = 0;
  // Tweens made on this object and not yet given back: none means no tween
  // of it to look for.
  int tweenCount_ = 0;
  // The pool slot (plus one) of the newest tween made of each property;
  // the tween there may since have ended, or the slot gone to another.
  std::uint32_t tweenSlot_[5] = {};
  int hitTargetsBelow_ = 0;
  bool ownHitTarget_ = false;
};

// Maps objects of an instantiated template to their clones.
class CloneMap {
 public:
  GameObject* Map(const GameObject* original) const;
  // A handle into the template's tree becomes the same object, or the
  // component at the same place, in the clone; others are returned as-is.
  template <class T>
  Ref<T> Remap(const Ref<T>& ref) const;

 private:
  friend class Scene;
  std::unordered_map<const GameObject*, GameObject*> pairs_;
};

// ---- template definitions ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
  auto c = std::allocate_shared<T>(PoolAllocator<T>{}, std::forward<Args>(args)...);
  T* raw = c.get();
  static const int typeId = ComponentTypeId(typeid(T));
  static_cast<Component*>(raw)->typeId_ = typeId;
  if constexpr (std::is_copy_constructible_v<T>) {
    static_cast<Component*>(raw)->cloner_ = [](const Component& src) -> std::shared_ptr<Component> {
      return std::allocate_shared<T>(PoolAllocator<T>{}, static_cast<const T&>(src));
    };
  }
  AttachComponent(std::move(c), true);
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  if constexpr (std::is_final_v<T> && requires(Component * c) { static_cast<T*>(c); }) {
    // Nothing derives from T: compare the ids kept here, and look at a
    // component itself only when its type matches.
    static const int own = ComponentTypeId(typeid(T));
    for (std::size_t i = 0; i < componentTypes_.size(); ++i) {
      if (componentTypes_[i] == own && components_[i]->IsAlive())
        return static_cast<T*>(components_[i].get());
    }
    return nullptr;
  } else {
    for (const auto& c : components_) {
      if (!c->IsAlive()) continue;
      if (auto* t = CastComponent<T>(c.get())) return t;
    }
    return nullptr;
  }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (auto* t = CastComponent<T>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (T* t = o->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (const auto& child : children_) {
    if (!includeInactive && !child->active_) continue;
    if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  CollectInChildren(out, includeInactive);
  return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& c : components_) {
    if (!c->IsAlive()) continue;
    if (auto* t = CastComponent<T>(c.get())) out.push_back(t);
  }
  for (const auto& child : children_) {
    if (!includeInactive && !child->active_) continue;
    child->CollectInChildren(out, includeInactive);
  }
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

template <class T>
Ref<T> CloneMap::Remap(const Ref<T>& ref) const {
  T* p = ref.get();
  if (p == nullptr) return ref;
  if constexpr (std::is_base_of_v<GameObject, T>) {
    GameObject* m = Map(p);
    return m ? Ref<T>(static_cast<T*>(m)) : ref;
  } else {
    GameObject* owner = static_cast<Component*>(p)->gameObject();
    GameObject* m = Map(owner);
    if (m == nullptr) return ref;
    for (int i = 0; i < owner->componentCount() && i < m->componentCount(); ++i) {
      if (owner->GetComponentAt(i) == p) return Ref<T>(CastComponent<T>(m->GetComponentAt(i)));
    }
    return ref;
  }
}

}  // namespace platform

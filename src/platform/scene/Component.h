#pragma once

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/Object.h"

namespace platform {

class CloneMap;
class GameObject;

// A part attached to a game object. Components are copied by Instantiate
// through their copy constructor: Ref fields are copied as they stand (they
// still point into the template) unless OnCloned remaps them.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return gameObject_; }

  // Shorthands for the same calls on gameObject().
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs on a clone once Instantiate has built the whole copied tree;
  // map.Remap() turns handles into the template's tree into handles into the
  // clone's tree.
  virtual void OnCloned(const CloneMap& map) { (void)map; }

 protected:
  Component() = default;
  Component(const Component&) = default;
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Scene;
  using Cloner = std::shared_ptr<Component> (*)(const Component&);

  template <class T>
  friend T* CastComponent(Component* c);

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  // Dense id of the dynamic type (copies keep it), for cheap lookups by type.
  int typeId_ = -1;
  bool behaviour_ = false;
  // The object's activeInHierarchy(), kept here so that the frame loops
  // need not look at the object.
  bool objectActive_ = true;
};

// Dense id of a component's dynamic type, the same for every object of it.
int ComponentTypeId(const std::type_info& type);

// dynamic_cast<T*>(c), with the answer for c's dynamic type remembered, so a
// lookup by type costs an index instead of a walk of the class tree.
template <class T>
T* CastComponent(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else if constexpr (std::is_final_v<T> && requires { static_cast<T*>(c); }) {
    // Nothing derives from T: it is a T exactly when its type is T's.
    static const int own = ComponentTypeId(typeid(T));
    if (c->typeId_ == own) return static_cast<T*>(c);
    return c->typeId_ < 0 ? dynamic_cast<T*>(c) : nullptr;
  } else {
    const int id = c->typeId_;
    if (id < 0) return dynamic_cast<T*>(c);
    // 0 not yet known, 1 it is a T, -1 it is not.
    thread_local std::vector<signed char> known;
    const auto at = static_cast<std::size_t>(id);
    if (at >= known.size()) known.resize(at + 1, 0);
    const signed char k = known[at];
    if (k < 0) return nullptr;
    if (k == 0) {
      T* t = dynamic_cast<T*>(c);
      known[at] = t != nullptr ? 1 : -1;
      return t;
    }
    if constexpr (requires { static_cast<T*>(c); }) {
      return static_cast<T*>(c);
    } else {
      return dynamic_cast<T*>(c);
    }
  }
}

}  // namespace platform

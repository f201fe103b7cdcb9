#pragma once

#include <memory>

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

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
};

}  // namespace platform

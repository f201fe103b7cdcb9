/*
 * Keeps the object tree: parent links, sibling order, activity, transforms and attached
 * components. Transforms are stored as local values, and world values are worked out on demand by
 * walking the parents, so moving an ancestor needs no update below it. Activity is the opposite:
 * it is cached on objects and components and pushed down the tree when it changes.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Widget.h"

namespace platform {

GameObject::~GameObject() = default;

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A parent inside our own subtree would make a loop.
  if (parent != nullptr && parent->IsChildOf(this)) return;
  // Read before Detach, while the old parents still count. Only the position is kept; rotation and
  // scale follow the new parent.
  Vec3 world = worldPositionStays ? WorldPosition() : Vec3{};
  std::shared_ptr<GameObject> self = scene_->Detach(this);
  scene_->Attach(self, parent);
  if (worldPositionStays) SetWorldPosition(world);
  scene_->Refresh(this);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index].get();
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int from = siblingIndex();
  if (from < 0) return;
  // The upper bound is the last index, which after the erase means the end: in A B C D, moving A
  // to 2 gives B C A D, and 9 is cut to 3, giving B C D A.
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto self = list[from];
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

// Follows the first child that matches each part and does not go back to try a namesake. Empty
// parts are skipped, so "a//b/" finds the same as "a/b"; a path with no names gives nullptr, not
// this object.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    at = next;
    if (at == nullptr) return nullptr;
  }
  return at == this ? nullptr : const_cast<GameObject*>(at);
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match can
// win over a shallower one.
GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (GameObject* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

void GameObject::RecomputeActiveInHierarchy() {
  const bool now = active_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // the subtree already agrees
  // Stored before the recursion, since each child reads its parent's flag.
  activeInHierarchy_ = now;
  if (now && !components_.empty()) scene_->mayStart_ = true;
  for (const auto& c : components_) c->objectActive_ = now;
  for (const auto& c : children_) c->RecomputeActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  bool was = active_;
  active_ = active;
  if (active == was) return;
  RecomputeActiveInHierarchy();
  scene_->Refresh(this);
}

Affine2 GameObject::LocalMatrix() const {
  return Affine2::FromTRS(localPosition_.xy(), localEuler_.z, {localScale_.x, localScale_.y});
}

Affine2 GameObject::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  // Each parent's matrix goes on the left, so a point passes through the object's own transform
  // first and the root's last.
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) m = o->LocalMatrix() * m;
  return m;
}

namespace {
// World z and the z scale that applies to a child's local z.
void WorldZ(const GameObject* o, float& z, float& zScale) {
  z = 0.0f;
  zScale = 1.0f;
  std::vector<const GameObject*> chain;
  for (; o != nullptr; o = o->parent()) chain.push_back(o);
  // Root first, because a scale applies to what lies below it: a root at z 10 with z scale 2 and a
  // child at z 3 give 10 + 2 * 3 = 16.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    z += zScale * (*it)->localPosition().z;
    zScale *= (*it)->localScale().z;
  }
}
}  // namespace

Vec3 GameObject::WorldPosition() const {
  Affine2 m = WorldMatrix();
  float z, zs;
  WorldZ(this, z, zs);
  return {m.tx, m.ty, z};
}

void GameObject::SetWorldPosition(const Vec3& p) {
  if (parent_ == nullptr) {
    localPosition_ = p;
    return;
  }
  Vec2 local = parent_->WorldMatrix().Inverse().Apply(p.xy());
  float z, zs;
  WorldZ(parent_, z, zs);
  // Undoes WorldZ: under a parent at z 10 with z scale 2, world z 16 becomes (16 - 10) / 2 = 3. A
  // z scale of 0 cannot be undone, so the local z becomes 0.
  localPosition_ = {local.x, local.y, zs != 0.0f ? (p.z - z) / zs : 0.0f};
}

Vec3 GameObject::WorldScale() const {
  Vec3 s = localScale_;
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) s = s.Scaled(o->localScale_);
  return s;
}

float GameObject::WorldRotationZ() const {
  // A plain sum, not wrapped: 350 under 20 gives 370.
  float r = 0.0f;
  for (const GameObject* o = this; o != nullptr; o = o->parent_) r += o->localEuler_.z;
  return r;
}

Vec3 GameObject::TransformPoint(const Vec3& local) const {
  Vec2 p = WorldMatrix().Apply(local.xy());
  float z, zs;
  WorldZ(this, z, zs);
  return {p.x, p.y, z + zs * local.z};
}

Vec3 GameObject::InverseTransformPoint(const Vec3& world) const {
  Vec2 p = WorldMatrix().Inverse().Apply(world.xy());
  float z, zs;
  WorldZ(this, z, zs);
  return {p.x, p.y, zs != 0.0f ? (world.z - z) / zs : 0.0f};
}

Color GameObject::TintInHierarchy() const {
  Color c = color_;
  for (const GameObject* o = parent_; o != nullptr; o = o->parent_) c = c * o->color_;
  return c;
}

Widget* GameObject::FirstWidget() const {
  for (Widget* w : widgets_) {
    if (w->IsAlive()) return w;
  }
  return nullptr;
}

Component* GameObject::GetComponentAt(int index) const {
  if (index < 0 || index >= componentCount()) return nullptr;
  return components_[index].get();
}

void GameObject::AttachComponent(std::shared_ptr<Component> c, bool awake) {
  c->gameObject_ = this;
  c->self_ = c;
  // The id is set before the casts below, which look their answer up by it; a copy already carries
  // its template's.
  if (c->typeId_ < 0) {
    const Component& dynamic = *c;
    c->typeId_ = ComponentTypeId(typeid(dynamic));
  }
  c->objectActive_ = activeInHierarchy_;
  components_.push_back(c);
  componentTypes_.push_back(c->typeId_);
  if (auto* w = CastComponent<Widget>(c.get())) widgets_.push_back(w);
  if (auto* p = CastComponent<ClipPanel>(c.get()); p && clipPanel_ == nullptr) clipPanel_ = p;
  if (auto* cam = CastComponent<Camera>(c.get())) scene_->cameras_.emplace_back(cam);
  if (CastComponent<BoxCollider>(c.get()) != nullptr || CastComponent<Button>(c.get()) != nullptr) {
    ownHitTarget_ = true;
    // Counted per component, so a collider and a button on one object add 2 here and to every
    // ancestor.
    CountHitTargets(1);
  }
  if (auto* b = CastComponent<Behaviour>(c.get())) {
    c->behaviour_ = true;
    scene_->RegisterBehaviour(b);
    // With awake false the behaviour is only registered here; a clone's Awake waits until the
    // whole clone is built.
    if (awake) scene_->Refresh(b);
  }
}

void GameObject::CountHitTargets(int n) {
  for (GameObject* o = this; o != nullptr; o = o->parent_) o->hitTargetsBelow_ += n;
}

GameObject* CloneMap::Map(const GameObject* original) const {
  auto it = pairs_.find(original);
  return it == pairs_.end() ? nullptr : it->second;
}

}  // namespace platform

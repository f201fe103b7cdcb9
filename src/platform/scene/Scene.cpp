#include "platform/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "platform/motion/TweenManager.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/PoolAllocator.h"
#include "platform/services/Log.h"
#include "platform/widgets/Camera.h"

namespace platform {

Scene::Scene() : tweens_(std::make_unique<TweenManager>()) {}

Scene::~Scene() {
  destroying_ = true;
  while (!roots_.empty()) DestroyImmediate(roots_.back().get());
  for (auto& e : routines_) {
    if (e->handle) e->handle.destroy();
  }
  routines_.clear();
  tweens_.reset();
  auto dead = std::move(graveyard_);
  dead.clear();
}

std::shared_ptr<GameObject> Scene::MakeObject(std::string name) {
  auto o = std::allocate_shared<GameObject>(PoolAllocator<GameObject>{}, GameObject::Key{}, this,
                                            std::move(name));
  o->self_ = o;
  return o;
}

void Scene::Attach(const std::shared_ptr<GameObject>& object, GameObject* parent, int index) {
  object->parent_ = parent;
  auto& list = parent ? parent->children_ : roots_;
  if (index < 0 || index > static_cast<int>(list.size())) {
    list.push_back(object);
  } else {
    list.insert(list.begin() + index, object);
  }
  if (parent != nullptr && object->hitTargetsBelow_ != 0)
    parent->CountHitTargets(object->hitTargetsBelow_);
  object->RecomputeActiveInHierarchy();
}

std::shared_ptr<GameObject> Scene::Detach(GameObject* object) {
  auto& list = object->parent_ ? object->parent_->children_ : roots_;
  std::shared_ptr<GameObject> keep;
  // From the back: the short-lived objects (bursts, flying texts) are the
  // newest children of their panels.
  for (auto it = list.end(); it != list.begin();) {
    --it;
    if (it->get() == object) {
      keep = std::move(*it);
      list.erase(it);
      break;
    }
  }
  if (object->parent_ != nullptr && object->hitTargetsBelow_ != 0)
    object->parent_->CountHitTargets(-object->hitTargetsBelow_);
  object->parent_ = nullptr;
  object->RecomputeActiveInHierarchy();
  return keep;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  if (parent != nullptr && !parent->IsAlive()) parent = nullptr;
  auto o = MakeObject(std::move(name));
  Attach(o, parent);
  return o.get();
}

std::shared_ptr<GameObject> Scene::CloneTree(const GameObject* src, CloneMap& map) {
  auto o = MakeObject(src->name_);
  o->active_ = src->active_;
  o->activeInHierarchy_ = o->active_;  // a root until it is attached
  o->localPosition_ = src->localPosition_;
  o->localScale_ = src->localScale_;
  o->localEuler_ = src->localEuler_;
  o->color_ = src->color_;
  o->depth_ = src->depth_;
  map.pairs_[src] = o.get();
  for (const auto& c : src->components_) {
    if (!c->IsAlive()) continue;
    if (c->cloner_ == nullptr) {
      const Component& dynamic = *c;
      Log::Warn("Scene", "Instantiate leaves out a component that cannot be copied (" +
                             std::string(typeid(dynamic).name()) + " on " + src->name_ + ")");
      continue;
    }
    o->AttachComponent(c->cloner_(*c), false);
  }
  for (const auto& child : src->children_) {
    if (!child->IsAlive()) continue;
    Attach(CloneTree(child.get(), map), o.get());
  }
  return o;
}

GameObject* Scene::Instantiate(const GameObject* original, GameObject* parent) {
  if (original == nullptr || !original->IsAlive()) return nullptr;
  if (parent != nullptr && !parent->IsAlive()) parent = nullptr;
  CloneMap map;
  auto root = CloneTree(original, map);
  root->name_ += "(Clone)";
  Attach(root, parent);
  // Remap first so that Awake sees handles into the clone.
  std::vector<GameObject*> order;
  std::vector<GameObject*> stack{root.get()};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  for (GameObject* o : order) {
    for (const auto& c : o->components_) c->OnCloned(map);
  }
  Ref<GameObject> keep(root.get());
  Refresh(root.get());
  return keep.get();
}

void Scene::Destroy(GameObject* object) {
  if (object == nullptr || !object->IsAlive()) return;
  pendingDestroy_.emplace_back(object);
}

void Scene::DestroyImmediate(GameObject* object) {
  if (object == nullptr || !object->IsAlive()) return;
  // Flag the whole subtree first so that OnDestroy cannot destroy it twice.
  // The outermost call keeps its lists from one destroy to the next; one
  // made from an OnDestroy has lists of its own.
  std::vector<std::shared_ptr<GameObject>> ownSubtree;
  const bool outermost = !destroyListsInUse_;
  std::vector<std::shared_ptr<GameObject>>& subtree = outermost ? destroySubtree_ : ownSubtree;
  destroyListsInUse_ = true;
  std::vector<GameObject*>& stack = destroyStack_;  // no handler runs while it is walked
  stack.clear();
  stack.push_back(object);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Already being destroyed (an OnDestroy destroying an ancestor): its
    // own call handles it.
    if (o != object && o->destroyed_) continue;
    subtree.push_back(std::static_pointer_cast<GameObject>(o->self_.lock()));
    o->destroyed_ = true;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  for (const auto& o : subtree) {
    // By index, over those there now: components only ever join the list,
    // and it holds them while the object lives.
    const std::size_t count = o->components_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component* c = o->components_[i].get();
      if (c->destroyed_ || !c->behaviour_) continue;
      auto* b = static_cast<Behaviour*>(c);
      if (!b->awoken_) continue;
      if (b->live_) {
        b->live_ = false;
        b->OnDisable();
      }
      b->OnDestroy();
    }
  }
  for (const auto& o : subtree) {
    for (const auto& c : o->components_) {
      // Only behaviours and cameras sit in the lists EndFrame sweeps.
      if (!c->destroyed_ && (c->behaviour_ || CastComponent<Camera>(c.get()) != nullptr))
        ++deadComponents_;
      c->destroyed_ = true;
    }
  }
  StopRoutines(nullptr);
  std::shared_ptr<GameObject> root = Detach(object);
  if (root) graveyard_.push_back(std::move(root));
  subtree.clear();
  if (outermost) destroyListsInUse_ = false;
}

GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  if (slash != std::string_view::npos) {
    std::string_view rootName = path.substr(0, slash);
    for (const auto& r : roots_) {
      if (r->name_ != rootName) continue;
      if (GameObject* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
  }
  for (const auto& r : roots_) {
    if (r->name_ == path) return r.get();
    if (GameObject* found = r->FindDescendant(path)) return found;
  }
  return nullptr;
}

GameObject* Scene::GetRoot(int index) const {
  if (index < 0 || index >= rootCount()) return nullptr;
  return roots_[index].get();
}

namespace {

// Whether a comes before b in tree order (depth-first, children in order,
// components in order on one object); both are alive and in the tree.
bool TreeOrderBefore(const Component* a, const Component* b,
                     const std::vector<std::shared_ptr<GameObject>>& roots) {
  const GameObject* oa = a->gameObject();
  const GameObject* ob = b->gameObject();
  if (oa == ob) {
    for (int i = 0; i < oa->componentCount(); ++i) {
      const Component* c = oa->GetComponentAt(i);
      if (c == a) return true;
      if (c == b) return false;
    }
    return false;
  }
  std::vector<const GameObject*> pa, pb;  // root first
  for (const GameObject* o = oa; o != nullptr; o = o->parent()) pa.insert(pa.begin(), o);
  for (const GameObject* o = ob; o != nullptr; o = o->parent()) pb.insert(pb.begin(), o);
  std::size_t i = 0;
  while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
  if (i == pa.size()) return true;  // a's object is an ancestor of b's
  if (i == pb.size()) return false;
  const GameObject* parent = i == 0 ? nullptr : pa[i - 1];
  auto at = [&](const GameObject* child) {
    if (parent == nullptr) {
      for (std::size_t k = 0; k < roots.size(); ++k)
        if (roots[k].get() == child) return k;
      return roots.size();
    }
    for (int k = 0; k < parent->childCount(); ++k)
      if (parent->GetChild(k) == child) return static_cast<std::size_t>(k);
    return static_cast<std::size_t>(parent->childCount());
  };
  return at(pa[i]) < at(pb[i]);
}

}  // namespace

Camera* Scene::MainCamera() const {
  // Cameras are few: pick the first usable one in tree order from the list
  // rather than walking the whole tree.
  Camera* best = nullptr;
  for (const auto& r : cameras_) {
    Camera* cam = r.get();
    if (cam == nullptr || !cam->enabled || !cam->gameObject()->activeInHierarchy()) continue;
    if (best == nullptr || TreeOrderBefore(cam, best, roots_)) best = cam;
  }
  return best;
}

void Scene::RegisterBehaviour(Behaviour* b) {
  behaviours_.emplace_back(b);
  unstarted_.emplace_back(b);
  mayStart_ = true;
  b->order_ = nextOrder_++;
  updaters_.push_back({Ref<Behaviour>(b), b->order_});
}

void Scene::Relist(Behaviour* b) {
  if (b->listed_) return;  // fell asleep and woke within one phase
  b->listed_ = true;
  auto at = std::lower_bound(updaters_.begin(), updaters_.end(), b->order_,
                             [](const Updater& u, std::uint64_t order) { return u.order < order; });
  const auto p = static_cast<std::size_t>(at - updaters_.begin());
  updaters_.insert(at, {Ref<Behaviour>(b), b->order_});
  if (!updating_) return;
  if (p <= updateAt_) ++updateAt_;
  ++updateEnd_;
}

void Scene::Wake(Behaviour* b) {
  if (b->awoken_ || !b->IsAlive()) return;
  b->awoken_ = true;
  b->Awake();
}

void Scene::Refresh(Behaviour* b) {
  if (b == nullptr || !b->IsAlive() || b->gameObject() == nullptr) return;
  bool active = b->gameObject()->IsAlive() && b->gameObject()->activeInHierarchy();
  if (active && !b->awoken_) {
    Wake(b);
    if (!b->IsAlive()) return;
    active = b->gameObject()->activeInHierarchy();
  }
  bool live = active && b->awoken_ && b->enabled_;
  if (live == b->live_) return;
  b->live_ = live;
  if (live) {
    b->OnEnable();
  } else {
    b->OnDisable();
  }
}

void Scene::Refresh(GameObject* root) {
  // Tree order; a handler may change the tree, so everything is held by
  // handle and each state is read afresh.
  std::vector<Ref<GameObject>> stack{Ref<GameObject>(root)};
  while (!stack.empty()) {
    GameObject* o = stack.back().get();
    stack.pop_back();
    if (o == nullptr) continue;
    const bool anyBehaviour = std::any_of(o->components_.begin(), o->components_.end(),
                                          [](const auto& c) { return c->behaviour_; });
    if (anyBehaviour) {
      std::vector<Ref<Behaviour>> list;
      for (const auto& c : o->components_) {
        if (c->behaviour_) list.emplace_back(static_cast<Behaviour*>(c.get()));
      }
      for (auto& r : list) Refresh(r.get());
    }
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.emplace_back(it->get());
  }
}

void Scene::RunStartPhase() {
  // Nothing made, enabled or activated since the last walk: every
  // behaviour still waiting is still disabled or inactive.
  if (!mayStart_) return;
  mayStart_ = false;
  // Index loop: behaviours added by a Start also start this frame.
  bool anyGone = false;
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Behaviour* b = unstarted_[i].get();
    if (b == nullptr || b->started_) {
      anyGone = true;
      continue;
    }
    if (!b->enabled_ || !b->objectActive_) continue;
    Refresh(b);
    anyGone = true;
    if (!b->IsAlive() || b->started_) continue;
    b->started_ = true;
    b->Start();
  }
  if (anyGone) {
    std::erase_if(unstarted_, [](const Ref<Behaviour>& r) {
      const Behaviour* b = r.get();
      return b == nullptr || b->started_;
    });
  }
}

void Scene::RunUpdatePhase() {
  // Those added during this phase wait for the next frame.
  updateEnd_ = updaters_.size();
  updating_ = true;
  bool anyIdle = false;
  for (updateAt_ = 0; updateAt_ < updateEnd_; ++updateAt_) {
    Behaviour* b = updaters_[updateAt_].behaviour.get();
    if (b == nullptr) continue;
    if (b->noUpdate_) {
      anyIdle = true;
      continue;
    }
    if (b->asleep_ || !b->objectActive_ || !b->started_ || !b->enabled_) continue;
    b->Update();
  }
  updating_ = false;
  // Most behaviours have no Update of their own: once that is known they
  // leave the list for good (a class's Update stays what it is). Sleepers
  // leave it until woken.
  if (anyIdle || anyAsleep_) {
    anyAsleep_ = false;
    std::erase_if(updaters_, [](const Updater& u) {
      Behaviour* b = u.behaviour.get();
      if (b == nullptr) return false;
      if (b->asleep_) b->listed_ = false;
      return b->noUpdate_ || b->asleep_;
    });
  }
}

void Scene::AdvanceTweens() { tweens_->Advance(kFrameSeconds); }

void Scene::StartRoutine(Object* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (owner == nullptr || !owner->IsAlive() || destroying_) {
    h.destroy();
    return;
  }
  auto entry = std::make_unique<RoutineEntry>();
  entry->owner = Ref<Object>(owner);
  entry->handle = h;
  RoutineEntry* e = entry.get();
  routines_.push_back(std::move(entry));
  e->running = true;
  Routine::Begin(h, this);
  e->running = false;
  if (h.done()) e->cancelled = true;
}

void Scene::StopRoutines(const Object* owner) {
  // nullptr: only those whose owner has died.
  for (auto& e : routines_) {
    Object* o = e->owner.get();
    if (owner == nullptr ? o == nullptr : o == owner) e->cancelled = true;
  }
}

int Scene::runningRoutineCount() const {
  int n = 0;
  for (const auto& e : routines_) {
    if (!e->cancelled && e->owner) ++n;
  }
  return n;
}

void Scene::RunRoutines() {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry* e = routines_[i].get();
    if (e->cancelled) continue;
    if (!e->owner) {
      e->cancelled = true;
      continue;
    }
    e->running = true;
    bool done = Routine::Tick(e->handle, frame_, e->owner.get());
    e->running = false;
    if (done) e->cancelled = true;
  }
  CompactRoutines();
}

void Scene::CompactRoutines() {
  const bool anyDone = std::any_of(routines_.begin(), routines_.end(), [](const auto& e) {
    return !e->running && (e->cancelled || !e->owner);
  });
  if (!anyDone) return;
  std::vector<Routine::Handle> dead;
  std::vector<std::unique_ptr<RoutineEntry>> kept;
  kept.reserve(routines_.size());
  for (auto& e : routines_) {
    if (!e->running && !e->owner) e->cancelled = true;
    if (e->cancelled && !e->running) {
      dead.push_back(e->handle);
    } else {
      kept.push_back(std::move(e));
    }
  }
  routines_ = std::move(kept);
  // Destroying a frame runs destructors of its locals; do it last.
  for (auto h : dead) {
    if (h) h.destroy();
  }
}

void Scene::EndFrame() {
  // The lists trade places rather than move, so that both keep their room.
  for (int guard = 0; guard < 64 && !pendingDestroy_.empty(); ++guard) {
    std::vector<Ref<GameObject>>& list = destroyingNow_;
    list.swap(pendingDestroy_);
    for (auto& r : list) DestroyImmediate(r.get());
    list.clear();
  }
  CompactRoutines();
  if (deadComponents_ > 0) {
    // The list of every behaviour is long, and its loops pass dead entries
    // by: it is swept once they could be a quarter of it.
    deadSinceSweep_ += deadComponents_;
    if (deadSinceSweep_ * 4 >= behaviours_.size()) {
      std::erase_if(behaviours_, [](const Ref<Behaviour>& r) { return !r; });
      deadSinceSweep_ = 0;
    }
    std::erase_if(unstarted_, [](const Ref<Behaviour>& r) { return !r; });
    std::erase_if(updaters_, [](const Updater& u) { return !u.behaviour; });
    std::erase_if(cameras_, [](const Ref<Camera>& r) { return !r; });
    deadComponents_ = 0;
  }
  // Freeing may destroy more; those wait in graveyard_ for the next frame.
  std::vector<std::shared_ptr<Object>>& dead = freeingNow_;
  dead.swap(graveyard_);
  dead.clear();
  ++frame_;
}

void Scene::Step() {
  RunStartPhase();
  RunUpdatePhase();
  AdvanceTweens();
  RunRoutines();
  EndFrame();
}

std::int64_t Scene::QuietFrames(std::int64_t behind) const {
  if (!pendingDestroy_.empty() || tweens_->runningCount() > 0) return 0;
  std::int64_t quiet = kQuietForever;
  for (const auto& e : routines_) {
    if (e->cancelled || !e->owner) continue;
    quiet = std::min(quiet, Routine::FramesUntilDue(e->handle, frame_));
    if (quiet == 0) return 0;
  }
  // Only the update list can ask: the rest have no Update of their own or
  // sleep until something else wakes them (not started ones are in it too).
  for (const Updater& u : updaters_) {
    const Behaviour* b = u.behaviour.get();
    if (b == nullptr || b->noUpdate_ || b->asleep_ || !b->enabled_ || !b->objectActive_) continue;
    if (!b->started_) return 0;
    const double seconds = b->NextUpdateIn();
    if (!(seconds > 0.0)) return 0;
    if (std::isinf(seconds)) continue;
    // The frame that starts at or after the moment asked for runs.
    const double frames = std::floor(seconds * 60.0 + 1e-9) + static_cast<double>(behind);
    if (frames < 1.0) return 0;
    quiet = std::min(quiet, frames >= 1e15 ? kQuietForever : static_cast<std::int64_t>(frames));
  }
  return quiet;
}

void Scene::SkipFrames(std::int64_t n) {
  if (n > 0) frame_ += n;
}

bool Scene::Seen(const GameObject* object) const {
  return object != nullptr && object->IsAlive() && (!sight_ || sight_(object));
}

void Scene::BroadcastApplicationPause(bool paused) {
  const size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i].get();
    if (b == nullptr || !b->enabled_ || !b->gameObject()->activeInHierarchy()) continue;
    b->OnApplicationPause(paused);
  }
}

std::vector<Behaviour*> Scene::Behaviours() const {
  std::vector<Behaviour*> out;
  for (const auto& r : behaviours_) {
    if (Behaviour* b = r.get()) out.push_back(b);
  }
  return out;
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  return original ? original->scene().Instantiate(original, parent) : nullptr;
}

void Destroy(GameObject* object) {
  if (object) object->scene().Destroy(object);
}

void DestroyImmediate(GameObject* object) {
  if (object) object->scene().DestroyImmediate(object);
}

}  // namespace platform

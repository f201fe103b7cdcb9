#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/motion/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

namespace platform {

class Behaviour;
class Camera;
class TweenManager;

// The tree of game objects and what runs on it each frame. Engine::Step
// calls the phases in order; tests may call Step() here for the scene part
// alone.
class Scene {
 public:
  // Game time advances by exactly this much per frame.
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  Scene();
  ~Scene();  // destroys every object (OnDestroy runs), then the routines
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

  // Deep copy of a template (its components, children, local values and
  // active flags), named "<name>(Clone)"; children keep their names. The
  // copies' Awake runs once the whole copy is built (if it is active).
  GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);

  // Flags the object (and its subtree) for destruction at the end of the
  // frame; it works normally until then.
  void Destroy(GameObject* object);
  // Destroys at once, children with it: every handle to them reads absent,
  // OnDisable and OnDestroy run on their (awoken) behaviours, parent before
  // child, they leave the tree, and their tweens and routines die unrun.
  void DestroyImmediate(GameObject* object);

  // First object, active or not, with this name (tree order), or a path
  // "root/child/grandchild" starting at a root.
  GameObject* Find(std::string_view nameOrPath) const;

  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* GetRoot(int index) const;

  TweenManager& tweens() { return *tweens_; }

  // The first enabled camera on an active object, in tree order.
  Camera* MainCamera() const;

  // The frame being run (or the next one, between steps).
  std::int64_t frameCount() const { return frame_; }
  // Game time at the start of this frame: frameCount() / 60.
  double time() const { return static_cast<double>(frame_) / 60.0; }

  // ---- frame phases, in this order ----
  void RunStartPhase();
  void RunUpdatePhase();
  void AdvanceTweens();
  void RunRoutines();
  // Applies deferred destroys, frees destroyed objects, counts the frame.
  void EndFrame();
  // All of the above.
  void Step();

  void BroadcastApplicationPause(bool paused);

  // Routines owned by an object or a component; dropped when it dies.
  void StartRoutine(Object* owner, Routine routine);
  void StopRoutines(const Object* owner);
  int runningRoutineCount() const;

  // ---- frames a window may leave out ----
  static constexpr std::int64_t kQuietForever = std::numeric_limits<std::int64_t>::max();
  // How many of the coming frames are sure to change nothing, so that a
  // window may count them without running them: 0 while a behaviour waits
  // to start, an object to be destroyed, a tween to run, a routine to be
  // resumed (or its condition checked) or a behaviour with its own Update
  // asks for frames (Behaviour::NextUpdateIn); kQuietForever when nothing
  // would ever change by itself. `behind`: how many frames the next one
  // lags the moment of asking (a loop catching up after a sleep), which
  // moves a behaviour's due time, given in seconds from now, that much
  // further off.
  std::int64_t QuietFrames(std::int64_t behind = 0) const;
  // Counts n frames as run without running them; only for frames that
  // QuietFrames() says change nothing.
  void SkipFrames(std::int64_t n);

  // ---- frames that only change how a few objects look ----
  // QuietFrames(behind), and, when that is 0, whether the coming frame is
  // still sure to change nothing but how the objects of the behaviours
  // asking for it are drawn (Behaviour::DrawsOnlyItsObject), which are put
  // in `objects`. Nothing is started, destroyed, tweened or resumed in it.
  std::int64_t QuietFrames(std::int64_t behind, bool* onlyDrawing,
                           std::vector<const GameObject*>* objects) const;
  // Whether what an object and its children draw can be seen at all (not
  // wholly hidden under something opaque, not transparent, not off the
  // picture), as far as the backend that shows the scene knows. Without a
  // test installed, everything counts as seen.
  using SightTest = std::function<bool(const GameObject*)>;
  void SetSightTest(SightTest test) { sight_ = std::move(test); }
  bool Seen(const GameObject* object) const;

  // Behaviours in creation order (alive ones), for the engine's dispatch.
  std::vector<Behaviour*> Behaviours() const;

 private:
  friend class Behaviour;
  friend class GameObject;

  struct RoutineEntry {
    Ref<Object> owner;
    Routine::Handle handle;
    bool running = false;    // inside resume right now
    bool cancelled = false;  // free once it is no longer running
  };

  std::shared_ptr<GameObject> MakeObject(std::string name);
  void Attach(const std::shared_ptr<GameObject>& object, GameObject* parent, int index = -1);
  std::shared_ptr<GameObject> Detach(GameObject* object);
  void RegisterBehaviour(Behaviour* b);
  void Wake(Behaviour* b);
  // Brings Awake / OnEnable / OnDisable up to date with the active and
  // enabled state, for one behaviour or a whole subtree.
  void Refresh(Behaviour* b);
  void Refresh(GameObject* root);
  std::shared_ptr<GameObject> CloneTree(const GameObject* src, CloneMap& map);
  void CompactRoutines();

  std::vector<std::shared_ptr<GameObject>> roots_;
  // The frame's lists hold handles, not plain pointers: a behaviour's memory
  // may go before a list is swept (an object freed outside the end-of-frame
  // sweep, one destroyed before it ever started), and a handle then reads as
  // absent instead of pointing at freed memory.
  std::vector<Ref<Behaviour>> behaviours_;
  // Behaviours not started yet, in creation order: the start phase's list.
  std::vector<Ref<Behaviour>> unstarted_;
  // Some behaviour was made, enabled or had its object activated since the
  // start phase last walked the list: one of them may start.
  bool mayStart_ = false;
  // Behaviours that may have an Update of their own and are not asleep, in
  // creation order: the update phase's list.
  struct Updater {
    Ref<Behaviour> behaviour;
    std::uint64_t order;
  };
  std::vector<Updater> updaters_;
  // ---- sleeping behaviours ----
  // Puts a woken behaviour back in its place in the update list; during the
  // update phase one placed after the running behaviour still runs this
  // frame, as it would have had it never slept.
  void Relist(Behaviour* b);
  std::uint64_t nextOrder_ = 0;
  bool anyAsleep_ = false;  // some listed behaviour fell asleep
  bool updating_ = false;
  std::size_t updateAt_ = 0;   // the entry being updated
  std::size_t updateEnd_ = 0;  // the end of this frame's part of the list
  // Every camera ever added; dead ones are dropped at the end of a frame.
  std::vector<Ref<Camera>> cameras_;
  // Behaviours and cameras destroyed since the frame lists were last swept.
  std::size_t deadComponents_ = 0;
  std::size_t deadSinceSweep_ = 0;  // of those, since behaviours_ was swept
  std::vector<Ref<GameObject>> pendingDestroy_;
  // DestroyImmediate's lists, kept for their room.
  std::vector<std::shared_ptr<GameObject>> destroySubtree_;
  std::vector<GameObject*> destroyStack_;
  bool destroyListsInUse_ = false;
  std::vector<std::shared_ptr<Object>> graveyard_;
  // EndFrame's lists of the moment, kept for their room.
  std::vector<Ref<GameObject>> destroyingNow_;
  std::vector<std::shared_ptr<Object>> freeingNow_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  std::unique_ptr<TweenManager> tweens_;
  std::int64_t frame_ = 0;
  bool destroying_ = false;
  SightTest sight_;
};

// Shorthands on the object's own scene.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
void Destroy(GameObject* object);
void DestroyImmediate(GameObject* object);

}  // namespace platform

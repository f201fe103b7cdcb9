/*
 * Flattens the scene tree into drawables and pointer targets, both ordered by depth with ties in
 * tree order. A walk from the roots hands each object the state gathered from its ancestors, and
 * its widgets become drawables from that state. Each drawable carries a hash key, and the keys
 * mixed with their places add up to a hash of the list. Refresh uses this to replace the drawables
 * of a few objects and correct the sum, without walking the whole scene.
 */
#include "platform/draw/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"

namespace platform {
namespace {

// The state an object hands down to its children. Depth, scale and rotation are kept beside the 2D
// matrix so they need not be recovered from it; clip means something only while clipped is true.
struct Frame {
  Affine2 matrix;
  float z = 0.0f;
  float zScale = 1.0f;
  Vec2 scale{1.0f, 1.0f};
  float rotation = 0.0f;
  Color tint;
  float panelAlpha = 1.0f;
  bool clipped = false;
  Rect clip;
};

// The accumulated state of o, under its parent's.
Frame Enter(const GameObject* o, const Frame& parent) {
  Frame f;
  f.matrix = parent.matrix * o->LocalMatrix();
  const Vec3& lp = o->localPosition();
  const Vec3& ls = o->localScale();
  // The local z is scaled by the ancestors' z scale, not by the object's own: at parent z 10 and z
  // scale 2, a local z of 3 gives 16.
  f.z = parent.z + parent.zScale * lp.z;
  f.zScale = parent.zScale * ls.z;
  f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
  f.rotation = parent.rotation + o->localEulerAngles().z;
  f.tint = parent.tint * o->color();
  f.panelAlpha = parent.panelAlpha;
  f.clipped = parent.clipped;
  f.clip = parent.clip;
  if (const ClipPanel* panel = DrawList::ClipOf(o)) {
    // Nested panels multiply: 0.5 inside 0.5 gives 0.25.
    f.panelAlpha *= panel->alpha;
    if (panel->clips()) {
      Vec2 c = f.matrix.Apply({panel->clipRange.x, panel->clipRange.y});
      // A mirrored object has a negative scale; fabs keeps the clip size positive. Rotation does
      // not enter the size, so the clip stays an upright rectangle.
      Vec2 size{std::fabs(panel->clipRange.z * f.scale.x),
                std::fabs(panel->clipRange.w * f.scale.y)};
      Rect r = Rect::FromCenter(c, size);
      // An inner panel can only narrow the clip of an outer one. The first panel sets it outright,
      // since the default rectangle is no real limit.
      f.clip = f.clipped ? f.clip.Intersect(r) : r;
      f.clipped = true;
    }
  }
  return f;
}

// Visits active objects in tree order with their accumulated state.
template <class Fn>
void Walk(const GameObject* o, const Frame& parent, int& order, Fn& fn) {
  // Stopping here hides the whole subtree, even children that are active themselves.
  if (!o->activeSelf() || !o->IsAlive()) return;
  const Frame f = Enter(o, parent);
  fn(o, f, order++);
  for (const auto& child : DrawList::ChildrenOf(o)) Walk(child.get(), f, order, fn);
}

template <class Fn>
void WalkScene(const Scene& scene, Fn fn) {
  Frame root;
  int order = 0;
  for (int i = 0; i < scene.rootCount(); ++i) Walk(scene.GetRoot(i), root, order, fn);
}

// Mixes eight bytes at a time, then the rest singly. memcpy lets the data start at any address,
// and the shift brings high bits down, because a multiplication carries changes only upwards.
void Mix(std::uint64_t& h, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ULL;
    h ^= h >> 29;
  }
  for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ULL;
}

}  // namespace

std::span<Widget* const> DrawList::WidgetsOf(const GameObject* o) { return o->widgets_.view(); }

const std::vector<std::shared_ptr<GameObject>>& DrawList::ChildrenOf(const GameObject* o) {
  return o->children_;
}

const ClipPanel* DrawList::ClipOf(const GameObject* o) {
  // A panel no longer alive stops clipping and fading at once, even while the object still points
  // to it.
  return o->clipPanel_ != nullptr && o->clipPanel_->IsAlive() ? o->clipPanel_ : nullptr;
}

namespace {

// The drawables of one object's widgets, in their order.
void AddDrawables(const GameObject* o, const Frame& f, std::vector<Drawable>& out) {
  for (const Widget* w : DrawList::WidgetsOf(o)) {
    if (!w->IsAlive()) continue;
    // Every field that HashOf reads has to be filled in before the key is taken.
    Drawable d;
    d.widget = w;
    d.object = o;
    d.matrix = f.matrix;
    d.worldPosition = {f.matrix.tx, f.matrix.ty, f.z};
    d.worldScale = f.scale;
    d.worldRotation = f.rotation;
    Color c = f.tint * w->color;
    // Panel alpha fades only the alpha channel, while the tint multiplies the whole colour.
    c.a *= f.panelAlpha;
    d.color = c;
    d.clipped = f.clipped;
    d.clip = f.clip;
    d.depth = o->depth();
    // Worked out once here: both the change hash and the renderer's
    // matching of drawables read it.
    d.key = DrawList::HashOf(d);
    out.push_back(d);
  }
}

}  // namespace

std::vector<Drawable> DrawList::Collect(const Scene& scene) {
  std::vector<Drawable> out;
  Collect(scene, &out);
  return out;
}

void DrawList::Collect(const Scene& scene, std::vector<Drawable>* out) {
  // The walk's list and the sort's keys, kept between calls: their room is
  // that of the largest scene drawn lately.
  thread_local std::vector<Drawable> walked;
  thread_local std::vector<std::size_t> start;
  thread_local std::vector<std::pair<int, int>> keys;
  walked.clear();
  walked.reserve(256);
  WalkScene(scene,
            [](const GameObject* o, const Frame& f, int) { AddDrawables(o, f, walked); });
  // By depth, ties in walk order; sorting keys moves less than drawables.
  auto byDepth = [](const Drawable& a, const Drawable& b) { return a.depth < b.depth; };
  out->clear();
  if (std::is_sorted(walked.begin(), walked.end(), byDepth)) {
    // The swap avoids copying drawables and keeps the caller's old storage for the next walk. An
    // empty list counts as sorted and leaves here too, so lo and hi below point at real elements.
    out->swap(walked);
    return;
  }
  // Depths are small numbers: counted into place, walk order kept within
  // each, as the sort below does.
  const auto [lo, hi] = std::minmax_element(walked.begin(), walked.end(), byDepth);
  const long span = static_cast<long>(hi->depth) - lo->depth + 1;
  // The limit bounds the counter table when a few depths lie far apart.
  if (span <= 4096) {
    start.assign(static_cast<std::size_t>(span) + 1, 0);
    // Counts go one slot up, so that the running sum turns them into first places. Depths 5, 3, 5
    // give counts 0, 1, 0, 2 and sums 0, 1, 1, 3: depth 3 starts at place 0, depth 5 at place 1.
    for (const Drawable& d : walked) ++start[static_cast<std::size_t>(d.depth - lo->depth) + 1];
    for (std::size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    out->resize(walked.size());
    const int base = lo->depth;
    // The slot moves on after each use, which keeps equal depths in walk order.
    for (const Drawable& d : walked) (*out)[start[static_cast<std::size_t>(d.depth - base)]++] = d;
    return;
  }
  keys.resize(walked.size());
  // The index is the second sort key, so equal depths stay in walk order although std::sort is not
  // stable.
  for (size_t i = 0; i < walked.size(); ++i) keys[i] = {walked[i].depth, static_cast<int>(i)};
  std::sort(keys.begin(), keys.end());
  out->reserve(walked.size());
  for (const auto& k : keys) out->push_back(walked[k.second]);
}

std::vector<HitTarget> DrawList::CollectHitTargets(const Scene& scene) {
  struct Entry {
    HitTarget target;
    int depth;
  };
  std::vector<Entry> entries;
  WalkScene(scene, [&entries](const GameObject* o, const Frame& f, int) {
    const BoxCollider* box = o->GetComponent<BoxCollider>();
    // A disabled box counts as missing, so its size is ignored even if an enabled button keeps the
    // object a target.
    if (box != nullptr && !box->enabled) box = nullptr;
    const Button* button = o->GetComponent<Button>();
    if (button != nullptr && !button->enabled()) button = nullptr;
    if (box == nullptr && button == nullptr) return;
    HitTarget t;
    t.object = const_cast<GameObject*>(o);
    t.matrix = f.matrix;
    // One non-zero side is enough for the box's own size to be used.
    if (box != nullptr && (box->size.x != 0.0f || box->size.y != 0.0f)) {
      t.localRect = Rect::FromCenter(box->center, box->size);
    } else if (const Widget* w = o->GetComponent<Widget>()) {
      t.localRect = w->LocalRect();
      // An unsized label is as large as its text.
      const auto* label = dynamic_cast<const Label*>(w);
      if (t.localRect.Empty() && label != nullptr) {
        Vec2 size = label->MeasuredSize();
        t.localRect = Widget::PivotRect(label->pivot, size.x, size.y);
      }
    } else {
      t.localRect = Rect::FromCenter({}, {1.0f, 1.0f});
    }
    t.clipped = f.clipped;
    t.clip = f.clip;
    entries.push_back({t, o->depth()});
  });
  // Stable, so targets of equal depth keep tree order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
  std::vector<HitTarget> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.target);
  return out;
}

std::uint64_t DrawList::HashOf(const Drawable& d) {
  std::uint64_t h = 14695981039346656037ULL;
  // The address tells apart two widgets that look alike, so keys are comparable only within one
  // run.
  Mix(h, &d.widget, sizeof d.widget);
  // Copied into a plain array so that no padding bytes are hashed. The closing zero makes 18
  // floats, 72 bytes, which Mix takes as nine whole words. An unused clip is written as zeros, so
  // a leftover rectangle cannot change the key.
  const float fields[] = {d.matrix.a,
                          d.matrix.b,
                          d.matrix.c,
                          d.matrix.d,
                          d.matrix.tx,
                          d.matrix.ty,
                          d.worldPosition.z,
                          d.color.r,
                          d.color.g,
                          d.color.b,
                          d.color.a,
                          static_cast<float>(d.depth),
                          d.clipped ? 1.0f : 0.0f,
                          d.clipped ? d.clip.xMin : 0.0f,
                          d.clipped ? d.clip.yMin : 0.0f,
                          d.clipped ? d.clip.xMax : 0.0f,
                          d.clipped ? d.clip.yMax : 0.0f,
                          0.0f};
  Mix(h, fields, sizeof fields);
  d.widget->HashInto(h);
  return h;
}

std::uint64_t DrawList::HashPart(std::uint64_t key, std::size_t at) {
  // The place is mixed in with the key, so the order matters as well as
  // each one; the parts add up, so one place can be changed alone.
  std::uint64_t h = key ^ (static_cast<std::uint64_t>(at) * 0x9E3779B97F4A7C15ULL);
  // Alternating shifts and multiplications spread each input bit over the word, so that similar
  // keys do not give similar parts to the sum.
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ULL;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBULL;
  return h ^ (h >> 31);
}

std::uint64_t DrawList::HashSum(const std::vector<Drawable>& drawables) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < drawables.size(); ++i) sum += HashPart(KeyOf(drawables[i]), i);
  return sum;
}

std::uint64_t DrawList::HashFinish(std::uint64_t sum, std::size_t count) {
  std::uint64_t h = 14695981039346656037ULL;
  Mix(h, &sum, sizeof sum);
  // The length is mixed in, so lists of different length differ even where their sums agree.
  Mix(h, &count, sizeof count);
  return h;
}

// Split in two so that a caller who keeps the sum can let Refresh correct it and finish it again
// without visiting each drawable.
std::uint64_t DrawList::Hash(const std::vector<Drawable>& drawables) {
  return HashFinish(HashSum(drawables), drawables.size());
}

// Rebuilds the drawables of the given objects and their subtrees and writes them over their old
// places. False means the list no longer matches the tree and has to be collected again; objects
// handled earlier in the call may already have altered the list, changed and sum, so those must be
// discarded as well.
bool DrawList::Refresh(std::vector<Drawable>& drawables,
                       const std::vector<const GameObject*>& objects,
                       std::vector<std::size_t>* changed, Places* places, std::uint64_t* sum) {
  changed->clear();
  std::vector<Drawable> fresh;
  std::vector<std::size_t> at;
  std::vector<const GameObject*> subtree;
  for (const GameObject* o : objects) {
    if (o == nullptr) return false;
    // The state o's parent hands down, from the root.
    std::vector<const GameObject*> chain;
    for (const GameObject* g = o->parent(); g != nullptr; g = g->parent()) chain.push_back(g);
    Frame f;
    bool shown = o->activeSelf() && o->IsAlive();
    // The chain was gathered from the parent upwards, so it is read backwards to apply the root
    // first. One hidden ancestor hides the object, leaving fresh empty.
    for (std::size_t k = chain.size(); shown && k-- > 0;) {
      if (!chain[k]->activeSelf() || !chain[k]->IsAlive()) {
        shown = false;
        break;
      }
      f = Enter(chain[k], f);
    }
    fresh.clear();
    if (shown) {
      int order = 0;
      auto add = [&fresh](const GameObject* g, const Frame& gf, int) { AddDrawables(g, gf, fresh); };
      Walk(o, f, order, add);
    }
    // The same order as in Collect, so that fresh[k] corresponds to the drawable at place at[k].
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const Drawable& a, const Drawable& b) { return a.depth < b.depth; });
    // Where the subtree's drawables stand in the list: the same places, in
    // the same order, while nothing but how they look has changed.
    std::vector<std::size_t>* kept = nullptr;
    if (places != nullptr) {
      for (auto& [object, where] : places->known) {
        if (object == o) kept = &where;
      }
    }
    if (kept != nullptr) {
      // Remembered places save the scan of the list; the checks below test them before anything is
      // written.
      at = *kept;
    } else {
      subtree.clear();
      std::vector<const GameObject*> open{o};
      while (!open.empty()) {
        const GameObject* g = open.back();
        open.pop_back();
        subtree.push_back(g);
        // Children are taken whether active or not: the old drawables of one just hidden must be
        // found, so that the counts differ and the refresh fails.
        for (int c = 0; c < g->childCount(); ++c) open.push_back(g->GetChild(c));
      }
      // Sorted by address for the binary search below.
      std::sort(subtree.begin(), subtree.end());
      at.clear();
      for (std::size_t i = 0; i < drawables.size(); ++i) {
        if (std::binary_search(subtree.begin(), subtree.end(), drawables[i].object))
          at.push_back(i);
      }
      // A few objects at most refresh a list: more would be a busy screen.
      if (places != nullptr && places->known.size() < 16) places->known.emplace_back(o, at);
    }
    if (at.size() != fresh.size()) return false;
    // Places are in ascending order, so testing the last one covers them all.
    if (!at.empty() && at.back() >= drawables.size()) return false;
    // Checked in full before the writing loop, so a mismatch leaves this object's own places
    // untouched.
    for (std::size_t k = 0; k < at.size(); ++k) {
      const Drawable& was = drawables[at[k]];
      if (was.widget != fresh[k].widget || was.object != fresh[k].object ||
          was.depth != fresh[k].depth)
        return false;
    }
    for (std::size_t k = 0; k < at.size(); ++k) {
      // The old part is taken out and the new one put in, which has to happen before the drawable
      // is overwritten. Unsigned arithmetic wraps, so a negative difference still gives the right
      // sum.
      if (sum != nullptr)
        *sum += HashPart(KeyOf(fresh[k]), at[k]) - HashPart(KeyOf(drawables[at[k]]), at[k]);
      // Only places whose key differs are reported, though each one is rewritten.
      if (drawables[at[k]].key != fresh[k].key) changed->push_back(at[k]);
      drawables[at[k]] = fresh[k];
    }
  }
  // Objects may come in any order; the caller gets ascending places, each listed once.
  std::sort(changed->begin(), changed->end());
  changed->erase(std::unique(changed->begin(), changed->end()), changed->end());
  return true;
}

}  // namespace platform

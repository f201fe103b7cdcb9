#include "platform/motion/Routine.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/services/Http.h"
#include "platform/services/Log.h"

namespace platform {
namespace {

std::int64_t Now(const Routine::promise_type& p) { return p.scene ? p.scene->frameCount() : 0; }

bool Ready(const Routine::Wait& w, std::int64_t frame) {
  switch (w.kind) {
    case Routine::Wait::Kind::None:
      return true;
    case Routine::Wait::Kind::Frames:
      return frame >= w.resumeAt;
    case Routine::Wait::Kind::Until:
      return frame > w.since && (!w.predicate || w.predicate());
    case Routine::Wait::Kind::Request:
      return frame > w.since && (!w.request || w.request->IsDone());
  }
  return true;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the frame loop goes on.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Warn("Routine", std::string("stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Warn("Routine", "stopped by an exception");
  }
}

std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
  wait = {};
  wait.kind = Wait::Kind::Frames;
  wait.since = Now(*this);
  wait.resumeAt = wait.since + (w.frames < 1 ? 1 : w.frames);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitNextRunFrame) {
  wait = {};
  wait.kind = Wait::Kind::Frames;
  wait.since = Now(*this);
  wait.resumeAt = wait.since + 1;
  wait.follows = true;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitAfterTweens) {
  // Due in the frame it began in: a routine begun before the routine phase
  // is ticked in it; one waiting from inside that phase is next ticked in
  // the frame after, as the phase ticks each routine once.
  wait = {};
  wait.kind = Wait::Kind::Frames;
  wait.since = Now(*this);
  wait.resumeAt = wait.since;
  wait.follows = true;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  // Whole frames of game time; the small margin absorbs float error in
  // values such as 1.5f * 60.
  double frames = std::ceil(static_cast<double>(w.seconds) * 60.0 - 1e-4);
  std::int64_t n = frames < 1.0 ? 1 : static_cast<std::int64_t>(frames);
  wait = {};
  wait.kind = Wait::Kind::Frames;
  wait.since = Now(*this);
  wait.resumeAt = wait.since + n;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = {};
  wait.kind = Wait::Kind::Until;
  wait.since = Now(*this);
  wait.predicate = std::move(w.predicate);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForRequest w) {
  wait = {};
  wait.kind = Wait::Kind::Request;
  wait.since = Now(*this);
  wait.request = std::move(w.request);
  return {};
}

bool Routine::promise_type::NestedAwaiter::await_suspend(Handle parent) {
  child.promise().scene = parent.promise().scene;
  child.resume();
  if (child.done()) return false;  // finished without waiting: go on at once
  parent.promise().child = std::exchange(child, {});
  return true;
}

void Routine::Begin(Handle h, Scene* scene) {
  h.promise().scene = scene;
  h.resume();
}

std::int64_t Routine::FramesUntilDue(Handle h, std::int64_t frame) {
  if (!h || h.done()) return 0;
  const auto& p = h.promise();
  if (p.child) return FramesUntilDue(p.child, frame);
  if (p.wait.kind != Wait::Kind::Frames) return 0;
  if (p.wait.follows) return std::numeric_limits<std::int64_t>::max();
  return p.wait.resumeAt > frame ? p.wait.resumeAt - frame : 0;
}

bool Routine::Tick(Handle h, std::int64_t frame, const Object* owner) {
  if (!h || h.done()) return true;
  auto& p = h.promise();
  if (p.child) {
    if (!Tick(p.child, frame, owner)) return false;
    p.child.destroy();
    p.child = {};
    // The awaited routine may have destroyed the owner on its way out.
    if (owner != nullptr && !owner->IsAlive()) return false;
    h.resume();
    return h.done();
  }
  if (!Ready(p.wait, frame)) return false;
  p.wait = {};
  h.resume();
  return h.done();
}

}  // namespace platform

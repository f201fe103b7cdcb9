#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "platform/scene/Object.h"

namespace platform {

class HttpRequest;
class Scene;

// Waits a routine can co_await. Frames are numbered from 0 (the first
// Engine::Step); code that runs between steps belongs to the frame that
// comes next. A wait begun in frame F lasts at least until frame F + 1.
//
// These have constructors on purpose: GCC 12 destroys a brace-initialised
// aggregate temporary inside a co_await expression twice.
struct WaitFrames {
  explicit WaitFrames(int n = 1) : frames(n) {}
  int frames;  // resumes in frame F + frames (values below 1 count as 1)
};
// The next frame that runs, for a routine that only follows what other
// code moves: it never asks for a frame itself, so a window that leaves
// quiet frames out resumes it in the first frame it runs.
struct WaitNextRunFrame {
  WaitNextRunFrame() = default;
};
// This frame's routine phase, after its tweens have run, when that phase is
// still to come; else the next frame that runs. Like WaitNextRunFrame it asks
// for no frame of its own. For what must follow a tween from the first frame
// it shows.
struct WaitAfterTweens {
  WaitAfterTweens() = default;
};
struct WaitSeconds {
  explicit WaitSeconds(float s) : seconds(s) {}
  float seconds;  // game time: resumes in frame F + ceil(seconds * 60), at least F + 1
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;  // checked once per frame from frame F + 1
};
struct WaitForRequest {
  explicit WaitForRequest(std::shared_ptr<HttpRequest> r) : request(std::move(r)) {}
  std::shared_ptr<HttpRequest> request;  // resumes in the first frame after F that sees it done
};

// A routine: a coroutine resumed by the scene once per frame, in the
// routine phase, until it finishes. It may also co_await another Routine,
// which runs at once up to its first wait and then in place of its caller
// until it ends. Move only; a Routine that never runs frees its frame.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Wait {
    enum class Kind { None, Frames, Until, Request };
    Kind kind = Kind::None;
    std::int64_t since = 0;     // the frame the wait began in
    std::int64_t resumeAt = 0;  // Frames: the frame to resume in
    bool follows = false;       // Frames: asks for no frame of its own
    std::function<bool()> predicate;
    std::shared_ptr<HttpRequest> request;
  };

  struct promise_type {
    Scene* scene = nullptr;
    Wait wait;
    Handle child;  // a nested routine being awaited (owned)

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type() {
      if (child) child.destroy();
    }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::suspend_always await_transform(WaitFrames w);
    std::suspend_always await_transform(WaitNextRunFrame w);
    std::suspend_always await_transform(WaitAfterTweens w);
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitForRequest w);

    struct NestedAwaiter {
      explicit NestedAwaiter(Handle h) : child(h) {}
      NestedAwaiter(const NestedAwaiter&) = delete;
      NestedAwaiter& operator=(const NestedAwaiter&) = delete;
      Handle child;
      bool await_ready() const noexcept { return !child || child.done(); }
      bool await_suspend(Handle parent);
      void await_resume() const noexcept {}
      ~NestedAwaiter() {
        if (child) child.destroy();
      }
    };
    NestedAwaiter await_transform(Routine r) { return NestedAwaiter(r.Release()); }
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }

  // Takes the coroutine out; the caller owns (and destroys) it.
  Handle Release() { return std::exchange(handle_, {}); }

  // The scheduler's step: resumes the routine (or the routine it awaits)
  // when its wait is over in frame `frame`, unless owner has died. Returns
  // true once it has ended.
  static bool Tick(Handle h, std::int64_t frame, const Object* owner);
  // How many frames from `frame` on may pass without h (or the routine it
  // awaits) resuming: 0 when it may resume in `frame` itself, or when its
  // wait is a condition that has to be checked every frame; the largest
  // value for a routine that only follows (WaitNextRunFrame).
  static std::int64_t FramesUntilDue(Handle h, std::int64_t frame);
  // Resumes h for the first time; it runs up to its first wait.
  static void Begin(Handle h, Scene* scene);

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace platform

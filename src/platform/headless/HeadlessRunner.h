#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/draw/Math.h"
#include "platform/input/Input.h"
#include "platform/services/Audio.h"
#include "platform/services/Log.h"

namespace platform {

class Engine;

// Runs an engine without a window, frame after frame as fast as the machine
// goes. Pointer and key events are scripted for a frame (the engine's frame
// count) and reach the engine just before that frame steps. Log lines are
// captured while the runner lives (and still written to the previous sink);
// sound cues are the mixer's play records.
class HeadlessRunner {
 public:
  static constexpr int kScreenWidth = 640;
  static constexpr int kScreenHeight = 960;

  explicit HeadlessRunner(Engine& engine);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  // Screen pixels, origin top-left, y down, on a 640 x 960 screen.
  void PointerDown(std::int64_t frame, Vec2 position);
  void PointerMove(std::int64_t frame, Vec2 position);
  void PointerUp(std::int64_t frame, Vec2 position);
  // Down at frame, up at the next one.
  void Click(std::int64_t frame, Vec2 position);
  // Down at frame, moves in `steps` frames to `to`, up one frame later.
  void Drag(std::int64_t frame, Vec2 from, Vec2 to, int steps = 4);
  void KeyEvent(std::int64_t frame, Key key, bool down);
  // Mouse wheel notches at a screen point (> 0: away from the user).
  void Wheel(std::int64_t frame, Vec2 position, float notches);
  // UTF-8 text typed at frame.
  void TypeText(std::int64_t frame, const std::string& utf8);

  // Steps n frames.
  void Run(int frames);
  // Steps until predicate() holds (checked after each frame) or maxFrames
  // ran; true when it held.
  template <class Predicate>
  bool RunUntil(Predicate predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      StepOnce();
      if (predicate()) return true;
    }
    return false;
  }

  std::vector<AudioMixer::PlayRecord> Cues() const;
  const std::vector<std::string>& LogLines() const { return logLines_; }
  void ClearLog() { logLines_.clear(); }

  // Draws the current scene with the software renderer at 640 x 960 and
  // writes it as PNG. The same scene gives the same file.
  bool Screenshot(const std::string& path);

  Engine& engine() { return engine_; }

 private:
  struct Event {
    enum class Type { Down, Move, Up, Key, Text, Wheel } type;
    Vec2 position;
    Key key = Key::Other;
    bool down = false;
    std::string text{};
    float notches = 0.0f;
  };
  void Queue(std::int64_t frame, Event e);
  void StepOnce();

  Engine& engine_;
  std::multimap<std::int64_t, Event> script_;
  std::vector<std::string> logLines_;
  Log::Sink previousSink_;
};

}  // namespace platform

/*
 * Drives an engine from a script: events are stored by frame number, and each step moves the due
 * ones into the engine's input queue before the engine steps. The scripting calls only fill the
 * multimap, which keeps frames sorted and events of one frame in the order they were added. The
 * engine is held by reference and has to outlive the runner.
 */
#include "platform/headless/HeadlessRunner.h"

#include <iostream>

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/widgets/DragPanel.h"

namespace platform {

HeadlessRunner::HeadlessRunner(Engine& engine) : engine_(engine) {
  WidgetMeasures::Install();
  engine_.input().SetScreenSize(kScreenWidth, kScreenHeight);
  // The sink captures this, so the destructor must put the previous one back before logLines_ is
  // destroyed.
  previousSink_ = Log::SetSink([this](const std::string& line) {
    logLines_.push_back(line);
    if (previousSink_) {
      previousSink_(line);
    } else {
      std::cerr << line << '\n';
    }
  });
}

HeadlessRunner::~HeadlessRunner() { Log::SetSink(previousSink_); }

void HeadlessRunner::Queue(std::int64_t frame, Event e) { script_.emplace(frame, e); }

void HeadlessRunner::PointerDown(std::int64_t frame, Vec2 position) {
  Queue(frame, {Event::Type::Down, position});
}
void HeadlessRunner::PointerMove(std::int64_t frame, Vec2 position) {
  Queue(frame, {Event::Type::Move, position});
}
void HeadlessRunner::PointerUp(std::int64_t frame, Vec2 position) {
  Queue(frame, {Event::Type::Up, position});
}

void HeadlessRunner::Click(std::int64_t frame, Vec2 position) {
  PointerDown(frame, position);
  PointerUp(frame + 1, position);
}

// Fewer than 1 step counts as 1. From x 0 to 100 at frame 10 in 4 steps: down at 10, moves to 25,
// 50, 75 and 100 at frames 11 to 14, up at 15.
void HeadlessRunner::Drag(std::int64_t frame, Vec2 from, Vec2 to, int steps) {
  steps = std::max(1, steps);
  PointerDown(frame, from);
  for (int i = 1; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    PointerMove(frame + i, from + (to - from) * t);
  }
  PointerUp(frame + steps + 1, to);
}

void HeadlessRunner::KeyEvent(std::int64_t frame, Key key, bool down) {
  Event e{Event::Type::Key, {}};
  e.key = key;
  e.down = down;
  Queue(frame, e);
}

void HeadlessRunner::Wheel(std::int64_t frame, Vec2 position, float notches) {
  Event e{Event::Type::Wheel, position};
  e.notches = notches;
  Queue(frame, e);
}

void HeadlessRunner::TypeText(std::int64_t frame, const std::string& utf8) {
  Event e{Event::Type::Text, {}};
  e.text = utf8;
  Queue(frame, std::move(e));
}

void HeadlessRunner::StepOnce() {
  const std::int64_t frame = engine_.frameCount();
  // Events scripted for a frame already past are delivered now, in order.
  InputSystem& input = engine_.input();
  // With == in place of <=, one event for a past frame would stay at the front and hold back all
  // those behind it.
  while (!script_.empty() && script_.begin()->first <= frame) {
    // e refers into the map's node, so the erase has to wait until the switch is done with it.
    const Event& e = script_.begin()->second;
    switch (e.type) {
      case Event::Type::Down:
        input.QueuePointerDown(e.position);
        break;
      case Event::Type::Move:
        input.QueuePointerMove(e.position);
        break;
      case Event::Type::Up:
        input.QueuePointerUp(e.position);
        break;
      case Event::Type::Key:
        input.QueueKey(e.key, e.down);
        break;
      case Event::Type::Text:
        input.QueueText(e.text);
        break;
      case Event::Type::Wheel:
        input.QueueWheel(e.position, e.notches);
        break;
    }
    script_.erase(script_.begin());
  }
  engine_.Step();
}

void HeadlessRunner::Run(int frames) {
  for (int i = 0; i < frames; ++i) StepOnce();
}

std::vector<AudioMixer::PlayRecord> HeadlessRunner::Cues() const {
  return engine_.audio().Played();
}

// Builds a fresh target and renderer for each picture and does not step the engine; false if the
// target is not usable.
bool HeadlessRunner::Screenshot(const std::string& path) {
  SoftwareTarget target(kScreenWidth, kScreenHeight);
  if (!target.Ok()) return false;
  Renderer renderer(target.renderer());
  renderer.DrawScene(engine_.scene());
  return target.WritePng(path);
}

}  // namespace platform

/*
 * Replays a session record without a window and reports whether it ran to its end. ReplayFile
 * parses the file and passes the record to Replay, which sets the clock, creates the game with the
 * recorded seed and store, builds the stage or the full scene, and then alternates between
 * applying a frame's entries and stepping the engine. Time comes from the record's clock entries,
 * not from the system. Afterwards the store is saved and, if asked for, a picture is drawn. Any
 * failure returns early with the reason in error and ok still false.
 */
#include "app/SessionPlay.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/Game.h"
#include "app/GameScene.h"
#include "app/StageScene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/services/Audio.h"
#include "platform/services/SettingsStore.h"
#include "stages/StageManager.h"

namespace {

// Clock entries move the clock, which the engine reads through its options. Pointer, key and text
// entries are queued for the coming step, while screen size and pause are set directly.
void Apply(platform::Engine& engine, SampledClock& clock, const SessionRecord::Entry& e) {
  if (e.clock) {
    clock.Set(platform::WallClock::time_point(std::chrono::milliseconds(e.millis)));
    return;
  }
  platform::InputSystem& input = engine.input();
  const platform::TappedInput& t = e.input;
  switch (t.type) {
    case platform::TappedInput::Type::Down:
      input.QueuePointerDown(t.position);
      break;
    case platform::TappedInput::Type::Move:
      input.QueuePointerMove(t.position);
      break;
    case platform::TappedInput::Type::Up:
      input.QueuePointerUp(t.position);
      break;
    case platform::TappedInput::Type::Key:
      input.QueueKey(t.key, t.down);
      break;
    case platform::TappedInput::Type::Text:
      input.QueueText(t.text);
      break;
    case platform::TappedInput::Type::Screen:
      input.SetScreenSize(t.width, t.height);
      break;
    case platform::TappedInput::Type::Pause:
      engine.SetApplicationPause(t.down);
      break;
  }
}

}  // namespace

SessionPlay::Result SessionPlay::Replay(const SessionRecord& record,
                                        const std::filesystem::path& dataDir,
                                        const std::string& screenshot,
                                        const std::function<void(platform::Engine&)>& afterStep) {
  Result result;
  const SessionRecord::Start& start = record.start;
  // The record's reader accepts stage numbers up to 100000, so the real limit is checked here,
  // before a game is made.
  if (start.stage && (*start.stage < 1 || *start.stage > StageManager::STAGE_NUM)) {
    result.error = "the session starts at stage " + std::to_string(*start.stage) +
                   ", which is not one of the 1 to " + std::to_string(StageManager::STAGE_NUM);
    return result;
  }
  SampledClock clock;
  // The clock as the session's game first read it.
  for (const SessionRecord::Entry& e : record.entries) {
    // Entries are in frame order, so the first one past frame 0 ends the search. The frame loop
    // applies these same entries again when it starts.
    if (e.frame > 0) break;
    if (e.clock) clock.Set(platform::WallClock::time_point(std::chrono::milliseconds(e.millis)));
  }

  platform::Engine::Options options;
  options.seed = start.seed;
  options.dataDir = dataDir;
  // The engine keeps a pointer to this local. The clock is declared before the game and is
  // therefore destroyed after it.
  options.clock = &clock;
  options.reproducible = true;
  options.initialSettings = start.store;
  Game game(options);
  platform::Engine& engine = game.engine();
  // The recorded game's store had what it starts with saved (its install
  // id at least): the same commit here keeps a fresh folder's file the
  // same, byte for byte.
  if (!start.store.empty()) engine.settings().Save();
  if (start.mute) engine.audio().SetMasterMute(true);
  platform::WidgetMeasures::Install();
  if (start.stage)
    StageScene::Build(engine.scene(), *start.stage);
  else
    GameScene::Build(engine.scene(), [] {});

  const std::int64_t last = record.LastFrame();
  std::size_t next = 0;
  for (std::int64_t frame = 0;; ++frame) {
    // Matches the frame exactly, so the entries must be sorted: one with an earlier frame than its
    // predecessor would hold up all that follow. SessionRecord::Read refuses such files.
    while (next < record.entries.size() && record.entries[next].frame == frame)
      Apply(engine, clock, record.entries[next++]);
    // Leaves after applying the last frame's entries but before stepping. With a last frame of 3
    // the engine steps for frames 0, 1 and 2, and entries at 3 are applied without a further step.
    if (frame >= last) break;
    engine.Step();
    if (afterStep) afterStep(engine);
  }
  result.frames = engine.frameCount();
  if (!engine.settings().Save()) {
    result.error = "the replay's store could not be saved";
    return result;
  }
  if (!screenshot.empty()) {
    // Drawn at the headless runner's size, not the recorded window's. The store has been saved by
    // now, so a picture that fails to write does not lose it.
    platform::SoftwareTarget target(platform::HeadlessRunner::kScreenWidth,
                                    platform::HeadlessRunner::kScreenHeight);
    platform::Renderer renderer(target.renderer());
    renderer.DrawScene(engine.scene());
    if (!target.WritePng(screenshot)) {
      result.error = "cannot write " + screenshot;
      return result;
    }
  }
  result.ok = true;
  return result;
}

SessionPlay::Result SessionPlay::ReplayFile(const std::string& path,
                                            const std::filesystem::path& dataDir,
                                            const std::string& screenshot,
                                            const std::function<void(platform::Engine&)>& afterStep) {
  Result result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "cannot read the replay " + path + ": " + std::strerror(errno);
    return result;
  }
  SessionRecord record;
  std::string why;
  if (!SessionRecord::Read(in, record, &why)) {
    result.error = "the replay " + path + " cannot be used (" + why + ")";
    return result;
  }
  return Replay(record, dataDir, screenshot, afterStep);
}

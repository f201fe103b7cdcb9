/*
 * Checks the runner that plays scripted input into an engine and records its log lines, sound cues
 * and screenshots. Tests queue pointer or key events for given frames and call Run; Recorder
 * components then write down what reached them and in which frame. Frames count from 0 and go on
 * across calls to Run, so the frame numbers in the expected strings depend on everything run
 * before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Audio.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Sprite.h"
#include "support/TempDir.h"

using namespace platform;

namespace {

// Writes down every pointer event it gets, with the frame it came in.
class Recorder : public Behaviour {
 public:
  // Not owned, and must be set before the first event; AddTarget points it at the fixture's shared
  // list.
  std::vector<std::string>* events = nullptr;
  Vec2 dragged;
  void OnPress(bool pressed) override { Note(pressed ? "press" : "release"); }
  void OnClick() override { Note("click"); }
  void OnDrag(Vec2 delta) override {
    dragged += delta;
    Note("drag");
  }
  // Keys are polled rather than delivered, so each Recorder in the scene notes the press for
  // itself.
  void Update() override {
    if (Input::GetKeyDown(Key::Escape)) Note("escape");
  }

 private:
  void Note(const std::string& what) {
    events->push_back(what + "@" + std::to_string(gameObject()->scene().frameCount()));
  }
};

class HeadlessRunnerTest : public ::testing::Test {
 protected:
  // A 100 x 100 target at world (x, y).
  Recorder* AddTarget(const std::string& name, float x, float y, int depth) {
    GameObject* o = engine_.scene().CreateObject(name);
    o->SetLocalPosition({x, y, 0});
    o->SetDepth(depth);
    auto* sprite = o->AddComponent<Sprite>();
    sprite->spriteName = name;
    sprite->width = sprite->height = 100;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = {100, 100};
    auto* r = o->AddComponent<Recorder>();
    r->events = &events_;
    return r;
  }

  Engine engine_;
  std::vector<std::string> events_;
};

TEST_F(HeadlessRunnerTest, ScriptedClickReachesTheTopTargetOnItsFrames) {
  AddTarget("below", 0, 0, 1);
  std::vector<std::string> topEvents;
  Recorder* top = AddTarget("top", 0, 0, 2);
  // The top target gets its own list, so events_ holds only what the lower one hears.
  top->events = &topEvents;
  HeadlessRunner runner(engine_);
  // World (0, 0) is the middle of the 640 x 960 screen.
  runner.Click(5, {320, 480});
  runner.Run(10);
  EXPECT_EQ(topEvents, (std::vector<std::string>{"press@5", "release@6", "click@6"}));
  EXPECT_TRUE(events_.empty()) << "nothing below the top target hears the pointer";
}

TEST_F(HeadlessRunnerTest, ScriptedDragDeliversItsDeltasYUp) {
  Recorder* r = AddTarget("piece", -100, 200, 1);
  HeadlessRunner runner(engine_);
  // Screen (220, 280) is world (-100, 200); drag 60 px right and 40 px down.
  runner.Drag(2, {220, 280}, {280, 320}, 4);
  runner.Run(10);
  EXPECT_FLOAT_EQ(r->dragged.x, 60);
  // Screen y grows downward and world y upward, so 280 to 320 on screen arrives as -40.
  EXPECT_FLOAT_EQ(r->dragged.y, -40);
  EXPECT_EQ(events_.front(), "press@2");
  // Press on frame 2, four frames of movement, then release on 2 + 4 + 1 = 7.
  EXPECT_EQ(events_.back(), "release@7");
  EXPECT_EQ(std::count(events_.begin(), events_.end(), "click@7"), 0) << "a drag is no click";
}

TEST_F(HeadlessRunnerTest, KeysAndLateScriptsArriveInOrder) {
  AddTarget("any", 0, 0, 1);
  HeadlessRunner runner(engine_);
  runner.Run(3);
  runner.KeyEvent(1, Key::Escape, true);  // already past: delivered on the next frame
  runner.KeyEvent(4, Key::Escape, false);
  // Frames 0 to 2 are done, so this runs 3 to 5: the late press comes on 3 and the release on 4,
  // which Recorder does not note.
  runner.Run(3);
  EXPECT_EQ(events_, (std::vector<std::string>{"escape@3"}));
}

TEST_F(HeadlessRunnerTest, CapturesLogLinesAndSoundCuesAndRestoresTheLog) {
  std::vector<std::string> outer;
  auto previous = Log::SetSink([&](const std::string& line) { outer.push_back(line); });
  {
    // The runner puts its own log sink in front of the current one and passes lines on. The inner
    // block ends its life before the "after" line, which must then reach only the outer sink.
    HeadlessRunner runner(engine_);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "pop";
    clip->SetSamples(std::vector<float>(100, 0.5f));
    auto source = engine_.audio().CreateSource();
    source->SetClip(clip);
    source->SetVolume(0.4f);
    source->Play();
    Log::Write("Test", "during");
    runner.Run(1);
    ASSERT_EQ(runner.Cues().size(), 1u);
    EXPECT_EQ(runner.Cues()[0].clip, "pop");
    EXPECT_FLOAT_EQ(runner.Cues()[0].volume, 0.4f);
    ASSERT_EQ(runner.LogLines().size(), 1u);
    EXPECT_NE(runner.LogLines()[0].find("during"), std::string::npos);
  }
  Log::Write("Test", "after");
  // The sink refers to the local list outer, so it must be taken out before the test returns.
  Log::SetSink(previous);
  ASSERT_EQ(outer.size(), 2u) << "lines still reach the previous sink";
  EXPECT_NE(outer[1].find("after"), std::string::npos);
}

TEST_F(HeadlessRunnerTest, ScreenshotsOfOneSceneAreIdenticalFiles) {
  AddTarget("panel_a", -100, 0, 1);
  AddTarget("panel_b", 100, 100, 2);
  testing_support::TempDir dir;
  HeadlessRunner runner(engine_);
  runner.Run(2);
  const auto a = dir.path() / "a.png", b = dir.path() / "b.png";
  ASSERT_TRUE(runner.Screenshot(a.string()));
  // No frame runs between the two shots, so the files must match byte for byte.
  ASSERT_TRUE(runner.Screenshot(b.string()));
  auto read = [](const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Rules out two empty files, which would also compare equal.
  EXPECT_GT(read(a).size(), 100u);
  EXPECT_EQ(read(a), read(b));
  // The folder does not exist, and the runner reports failure instead of creating it.
  EXPECT_FALSE(runner.Screenshot((dir.path() / "missing" / "c.png").string()));
}

}  // namespace

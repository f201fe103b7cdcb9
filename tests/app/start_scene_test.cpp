/*
 * Builds the start scene in a fresh engine and checks it by what comes out: log lines, sound cues
 * and hashes of the collected drawables. Frames pass when the headless runner is told to run them,
 * so a click is queued first and takes effect during a later Run. One test clicks the play button
 * before and after it has grown; the other takes hashes during and after the intro.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/StartScene.h"
#include "platform/draw/DrawList.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

// Matches part of a line, so text around the message does not matter.
bool Logged(const platform::HeadlessRunner& runner, const std::string& part) {
  const auto& lines = runner.LogLines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The play button sits at world (0, -260), 260 x 92: screen (320, 740).
// Aim a little off its centre, where only the grown button reaches.
constexpr platform::Vec2 kPlay{400, 760};

TEST(StartScene, PlayButtonAnswersAClickWithASoundOnceItHasGrownIn) {
  platform::Engine engine;
  StartScene::Build(engine.scene());
  platform::HeadlessRunner runner(engine);
  runner.Click(1, kPlay);  // still a speck: nothing to hit yet
  runner.Run(10);
  EXPECT_FALSE(Logged(runner, "play pressed"));
  EXPECT_TRUE(runner.Cues().empty());

  runner.Click(150, kPlay);
  runner.Run(150);
  EXPECT_TRUE(Logged(runner, "play pressed"));
  // The size is asserted first because the next line reads element 0.
  ASSERT_EQ(runner.Cues().size(), 1u);
  EXPECT_EQ(runner.Cues()[0].clip, "button_click");

  runner.Click(200, {320, 900});  // the empty backdrop
  runner.Run(10);
  EXPECT_EQ(runner.Cues().size(), 1u);
}

TEST(StartScene, SettlesSoAnIdleWindowHasNothingToRedraw) {
  platform::Engine engine;
  StartScene::Build(engine.scene());
  platform::HeadlessRunner runner(engine);
  runner.Run(1);
  const auto early = platform::DrawList::Hash(platform::DrawList::Collect(engine.scene()));
  runner.Run(180);
  const auto settled = platform::DrawList::Hash(platform::DrawList::Collect(engine.scene()));
  runner.Run(60);
  EXPECT_NE(early, settled) << "the intro moves";
  // Equal hashes 60 frames apart mean the drawables have stopped changing.
  EXPECT_EQ(settled, platform::DrawList::Hash(platform::DrawList::Collect(engine.scene())));
  EXPECT_NE(engine.scene().Find("StartScene"), nullptr);
}

}  // namespace

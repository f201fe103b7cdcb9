#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "board/MovesFixture.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

namespace {

TEST(AutoPlayer, SameStageAndSeedGiveTheSameLine) {
  const AutoPlayer::Outcome a = AutoPlayer::Play(5, 7);
  const AutoPlayer::Outcome b = AutoPlayer::Play(5, 7);
  EXPECT_EQ(a.Line(), b.Line());
  EXPECT_EQ(a.gridHash, b.gridHash);
  EXPECT_GT(a.moves, 0);
  EXPECT_GT(a.score, 0);
  EXPECT_EQ(a.Line().rfind("stage 5 seed 7: ", 0), 0u) << a.Line();
}

TEST(AutoPlayer, ReplayOfARecordReachesTheSameBoard) {
  std::vector<AutoPlayer::PointerEvent> events;
  const AutoPlayer::Outcome played = AutoPlayer::Play(20, 3, &events);
  ASSERT_FALSE(events.empty());
  std::stringstream file;
  ASSERT_TRUE(AutoPlayer::WriteRecord(file, played, events));
  int stage = 0;
  std::uint64_t seed = 0;
  std::int64_t frames = 0;
  std::vector<AutoPlayer::PointerEvent> read;
  ASSERT_TRUE(AutoPlayer::ReadRecord(file, stage, seed, frames, read));
  EXPECT_EQ(stage, 20);
  EXPECT_EQ(seed, 3u);
  EXPECT_EQ(read.size(), events.size());
  const AutoPlayer::Outcome replayed = AutoPlayer::Replay(stage, seed, read, frames);
  EXPECT_EQ(replayed.gridHash, played.gridHash);
  EXPECT_EQ(replayed.score, played.score);
  EXPECT_EQ(replayed.moves, played.moves);
  EXPECT_EQ(replayed.frames, played.frames);
}

TEST(AutoPlayer, MalformedRecordsAreRefused) {
  for (const char* text :
       {"", "brimvale-replay stage x seed 1 frames 3\n", "other stage 1 seed 1 frames 3\n",
        "brimvale-replay stage 0 seed 1 frames 3\n",
        "brimvale-replay stage 1 seed 1 frames 3\n5 q 1 2\n",
        "brimvale-replay stage 1 seed 1 frames 3\n5 d 1\n",
        "brimvale-replay stage 1 seed 1 frames 3\n-5 d 1 2\n"}) {
    std::istringstream in(text);
    int stage = 0;
    std::uint64_t seed = 0;
    std::int64_t frames = 0;
    std::vector<AutoPlayer::PointerEvent> events;
    EXPECT_FALSE(AutoPlayer::ReadRecord(in, stage, seed, frames, events)) << text;
  }
}

TEST(AutoPlayer, CommandLineFlags) {
  auto r = CommandLine::Parse(std::vector<std::string>{"--headless", "--stage", "4", "--autoplay",
                                                       "--seed", "9", "--record", "out.rec"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.record, "out.rec");
  r = CommandLine::Parse(std::vector<std::string>{"--replay=in.rec"});
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.options.replay, "in.rec");
  EXPECT_FALSE(CommandLine::Parse(std::vector<std::string>{"--autoplay=1"}).ok);
  EXPECT_FALSE(CommandLine::Parse(std::vector<std::string>{"--record"}).ok);
}

// Pointer events through the headless runner, at the pieces' screen spots.
class PointerSwapTest : public MovesFixture {
 protected:
  platform::Vec2 Spot(int x, int y) {
    const platform::Vec3 w = board_->CubeAt(x, y)->gameObject()->WorldPosition();
    const platform::Vec2 s = platform::Input::WorldToScreen({w.x, w.y});
    return {s.x, static_cast<float>(platform::Input::ScreenHeight()) - s.y};
  }
};

TEST_F(PointerSwapTest, OnlyAnAcceptedPressStartsADrag) {
  OpenPlain();
  platform::HeadlessRunner runner(*engine_);
  const std::int64_t f = engine_->frameCount();
  // Pressed while the board destroys: the release later swaps nothing.
  board_->destroyingCubesFlag = true;
  runner.PointerDown(f, Spot(4, 3));
  runner.Run(1);
  board_->destroyingCubesFlag = false;
  runner.PointerMove(f + 1, Spot(4, 4));
  runner.PointerUp(f + 2, Spot(4, 4));
  runner.Run(3);
  EXPECT_EQ(board_->acceptedSwaps, 0);
  // The same gesture on a quiet board swaps.
  const std::int64_t g = engine_->frameCount();
  runner.PointerDown(g, Spot(4, 3));
  runner.PointerMove(g + 1, Spot(4, 4));
  runner.PointerUp(g + 2, Spot(4, 4));
  runner.Run(3);
  EXPECT_EQ(board_->acceptedSwaps, 1);
}

}  // namespace

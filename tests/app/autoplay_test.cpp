#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "board/MovesFixture.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "ui/game/GameBottomViewBanner.h"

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

// Stage 64, where purple cases come in, runs on a five-minute clock that the
// bot, on this seed, uses up: with props it buys time from the bar as the
// clock runs low and so plays on past the limit; without, it never touches
// the bar.
TEST(AutoPlayer, WithPropsTheBotBuysTimeOnATimedStage) {
  constexpr int kFrames = 60 * 60 * 5 + 600;
  bool bought = false;
  auto watch = [&bought](GameEngine&) {
    const GameBottomViewBanner* bar = GameBottomViewBanner::GetInstance();
    bought = bought || (bar != nullptr && bar->ReservedCorns() > 0);
    return true;
  };
  const AutoPlayer::Outcome plain = AutoPlayer::Play(64, 1, nullptr, kFrames, {}, watch);
  EXPECT_FALSE(bought);
  const AutoPlayer::Outcome props =
      AutoPlayer::Play(64, 1, nullptr, kFrames, {}, watch, {}, /*connect=*/false, /*props=*/true);
  EXPECT_TRUE(bought);
  EXPECT_GT(props.frames, plain.frames);
}

// Stage 101 is given cell for cell: the row under its black holes and
// mushrooms and the columns under its case and walls never refill, so
// those cells are gilded only by pieces slid into them, the lines those
// slides complete, and props. With a new player's purse the bot wins it
// within the first seeds (it did on none of twenty when it bought its way
// through and took no slide that completes a line).
TEST(AutoPlayer, WithPropsANewPlayerWinsTheGivenStage101) {
  bool won = false;
  std::string lines;
  for (std::uint64_t seed = 1; seed <= 10 && !won; ++seed) {
    const AutoPlayer::Outcome out = AutoPlayer::Play(101, seed, nullptr, AutoPlayer::kMaxFrames, {},
                                                     {}, {}, /*connect=*/false, /*props=*/true);
    won = out.won;
    lines += out.Line() + "\n";
  }
  EXPECT_TRUE(won) << lines;
}

// The play-test may start the bot with the purse a player has by a late
// stage: the bar starts from that purse, not from a new player's.
TEST(AutoPlayer, AGivenPurseIsWhatTheBarStartsWith) {
  for (const int coins : {0, 12345}) {
    int shown = -1;
    auto watch = [&](GameEngine&) {
      const GameBottomViewBanner* bar = GameBottomViewBanner::GetInstance();
      if (bar != nullptr && shown < 0) shown = bar->AvailableCorns();
      return true;
    };
    AutoPlayer::Play(78, 1, nullptr, 120, {}, watch, {}, false, /*props=*/true, coins);
    EXPECT_EQ(shown, coins);
  }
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

bool Read(const std::string& text, std::string* error,
          std::vector<AutoPlayer::PointerEvent>* events = nullptr) {
  std::istringstream in(text);
  int stage = 0;
  std::uint64_t seed = 0;
  std::int64_t frames = 0;
  std::vector<AutoPlayer::PointerEvent> read;
  const bool ok = AutoPlayer::ReadRecord(in, stage, seed, frames, events ? *events : read, error);
  return ok;
}

// Every bound of a replay file, and the line that names what is wrong.
TEST(AutoPlayer, MalformedRecordsAreRefused) {
  const std::string head = "brimvale-replay stage 1 seed 1 frames 30\n";
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "empty file"},
      {"brimvale-replay stage x seed 1 frames 3\n", "line 1: the stage is from 1 to 300, not 'x'"},
      {"other stage 1 seed 1 frames 3\n", "line 1: not a replay file"},
      {"brimvale-replay stage 1 seed 1\n", "line 1: the header is"},
      {"brimvale-replay stage 0 seed 1 frames 3\n", "the stage is from 1 to 300, not '0'"},
      {"brimvale-replay stage 301 seed 1 frames 3\n", "the stage is from 1 to 300, not '301'"},
      {"brimvale-replay stage 1 seed -1 frames 3\n", "the seed is a whole number from 0"},
      {"brimvale-replay stage 1 seed 1 frames 9223372036854775807\n",
       "the frame count is from 0 to 216000"},
      {"brimvale-replay stage 1 seed 1 frames 216001\n", "the frame count is from 0 to 216000"},
      {"brimvale-replay stage 1 seed 1 frames -1\n", "the frame count is from 0 to 216000"},
      {head + "5 q 1 2\n", "line 2: the event's kind is d, m or u, not 'q'"},
      {head + "5 d 1\n", "line 2: an event is 'frame kind x y'"},
      {head + "5 d 1 2 3\n", "line 2: an event is 'frame kind x y'"},
      {head + "-5 d 1 2\n", "line 2: the event's frame is from 0 to the replay's 30"},
      {head + "31 d 1 2\n", "line 2: the event's frame is from 0 to the replay's 30, not '31'"},
      {head + "5 d 1 2\n\n4 u 1 2\n", "line 4: events out of frame order (frame 4 after 5)"},
      {head + "5 d nan 2\n", "line 2: the event's position"},
      {head + "5 d 1 inf\n", "line 2: the event's position"},
      {head + "5 d 1e9 2\n", "line 2: the event's position"},
      {head + "5 d " + std::string(300, '1') + " 2\n", "line 2: longer than 200 characters"},
      {std::string(300, 'b') + "\n", "line 1: longer than 200 characters"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Read(c.text, &error)) << c.text.substr(0, 80);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text.substr(0, 80) << " -> " << error;
  }
  EXPECT_FALSE(Read("brimvale-replay stage 1 seed 1 frames 3\n5 d 1 2\n", nullptr));
}

TEST(AutoPlayer, RecordsAreCappedInEventsNotInTime) {
  const std::string head = "brimvale-replay stage 7 seed 18446744073709551615 frames 216000\n";
  std::string full = head;
  for (int i = 0; i < CommandLine::kMaxReplayEvents; ++i) full += "100 m 1.5 2.25\n";
  std::vector<AutoPlayer::PointerEvent> events;
  std::string error;
  ASSERT_TRUE(Read(full, &error, &events)) << error;
  EXPECT_EQ(events.size(), static_cast<std::size_t>(CommandLine::kMaxReplayEvents));
  EXPECT_FALSE(Read(full + "100 u 1 2\n", &error));
  EXPECT_NE(error.find("more than 200000 events"), std::string::npos) << error;
}

TEST(AutoPlayer, RecordsWrittenOnWindowsReadTheSame) {
  std::vector<AutoPlayer::PointerEvent> events;
  std::string error;
  ASSERT_TRUE(Read("brimvale-replay stage 2 seed 5 frames 9\r\n3 d 10 20\r\n\r\n4\tm 11 21\r\n",
                   &error, &events))
      << error;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].frame, 4);
  EXPECT_EQ(events[1].kind, 'm');
  EXPECT_EQ(events[1].y, 21.0f);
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

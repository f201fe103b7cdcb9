#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace platform {
class Engine;
}  // namespace platform

class GameEngine;

// Plays a stage headless through the real input path: a press on a piece,
// a drag towards its partner and a release, at the pieces' screen
// positions. It takes the swap with the largest immediate gain; ties are
// broken by its own seeded draw, so the game's random sequence is the same
// in a replay that has no bot.
class AutoPlayer {
 public:
  struct PointerEvent {
    std::int64_t frame = 0;
    char kind = 'd';  // 'd' down, 'm' move, 'u' up
    float x = 0;      // screen pixels, origin top-left, y down
    float y = 0;
  };

  struct Outcome {
    int stage = 0;
    std::uint64_t seed = 0;
    bool won = false;
    int score = 0;
    int moves = 0;
    std::int64_t frames = 0;
    // The stage clock's seconds still to go when the play ended.
    int secondsLeft = 0;
    std::uint64_t gridHash = 0;
    // How far each target slot got, as "kind got/target" words.
    std::string targets;
    // With a data folder: every save of the play reached it.
    bool kept = true;
    // The screenshot asked for was written.
    bool shot = true;
    std::string Line() const;
  };

  // Frames a play may take before it counts as lost.
  static constexpr int kMaxFrames = 60 * 60 * 10;

  // Plays `stage` on a fresh engine seeded with `seed`.
  // With a screenshot path, the last frame is written there as PNG.
  // `watch`, when given, sees the board after every frame; false stops.
  // With `connect` the board plays the line-connect mode and the bot draws
  // the line through the most pieces of one kind it finds.
  // With a data folder the game keeps its records there, and a won stage
  // goes on to the end of its victory and clearing run, as on the game
  // screen; the outcome is taken before that, the same as without a folder.
  // With `props` the bot also buys props from the bar with the player's
  // coins: a bomb (or the hammer) in the last two moves of an unmet target,
  // the time prop when a timed stage's clock runs low.
  // `coins`, when not negative, is the purse the player starts the stage
  // with, in place of a new player's: a player who got this far has earned
  // more than that.
  static Outcome Play(int stage, std::uint64_t seed, std::vector<PointerEvent>* record = nullptr,
                      int maxFrames = kMaxFrames, const std::string& screenshot = {},
                      const std::function<bool(GameEngine&)>& watch = {},
                      const std::filesystem::path& dataDir = {}, bool connect = false,
                      bool props = false, int coins = -1);
  // Feeds recorded events to a fresh engine for `frames` frames; a data
  // folder is used as by Play.
  static Outcome Replay(int stage, std::uint64_t seed, const std::vector<PointerEvent>& events,
                        std::int64_t frames, const std::filesystem::path& dataDir = {});

  // The record file: a header line "brimvale-replay stage N seed S frames F",
  // then one line per event "frame kind x y". Reading refuses a stage outside
  // 1 to 300, more than CommandLine::kMaxFrames frames, more than
  // CommandLine::kMaxReplayEvents events, events out of frame order or past
  // the last frame, and lines longer than kMaxRecordLine; `error`, when
  // given, gets one line saying where and why.
  static constexpr std::size_t kMaxRecordLine = 200;
  static bool WriteRecord(std::ostream& out, const Outcome& outcome,
                          const std::vector<PointerEvent>& events);
  static bool ReadRecord(std::istream& in, int& stage, std::uint64_t& seed, std::int64_t& frames,
                         std::vector<PointerEvent>& events, std::string* error = nullptr);

  // `brimvale --autoplay` and `--replay`: plays or replays, prints the
  // outcome line last. The exit code is 0 unless a file fails or, with
  // --data-dir, the play's records could not be kept.
  static int Main(const CommandLine::Options& options);

  // The weighing of the moves that a play makes before each move, on the
  // board as it stands (a still one): how many moves are worth something
  // and the best gain among them.
  struct Weighing {
    int moves = 0;
    int best = 0;
  };
  static Weighing Weigh(GameEngine& board);

  // A hash of the board's grids, the score and the moves left.
  static std::uint64_t GridHash(const GameEngine& board);
};

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/AutoPlayer.h"
#include "app/BotBoard.h"
#include "app/StageScene.h"
#include "board/GameEngine.h"
#include "platform/scene/Engine.h"
#include "platform/services/Clock.h"
#include "platform/services/Random.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"

namespace {

// Whole bot plays, each on a fresh game; stages across the table.
void BM_WholePlay(benchmark::State& state) {
  std::uint64_t seed = 1;
  std::int64_t frames = 0, plays = 0;
  const int stages[] = {3, 5, 20, 40, 87, 150, 250};
  for (auto _ : state) {
    const int stage = stages[plays % 7];
    const AutoPlayer::Outcome out = AutoPlayer::Play(stage, seed++);
    frames += out.frames;
    ++plays;
    benchmark::DoNotOptimize(out.gridHash);
  }
  state.counters["plays/s"] =
      benchmark::Counter(static_cast<double>(plays), benchmark::Counter::kIsRate);
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames/play"] = static_cast<double>(frames) / static_cast<double>(plays);
}
BENCHMARK(BM_WholePlay)->Unit(benchmark::kMillisecond);

// Whole bot plays of one stage: 61 is full of mushrooms, locks and cases,
// 278 a tall board of 20 rows that scrolls.
void BM_WholePlayStage(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  std::uint64_t seed = 1;
  std::int64_t frames = 0, plays = 0, wins = 0;
  for (auto _ : state) {
    const AutoPlayer::Outcome out = AutoPlayer::Play(stage, seed++);
    frames += out.frames;
    wins += out.won ? 1 : 0;
    ++plays;
    benchmark::DoNotOptimize(out.gridHash);
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["frames/play"] = static_cast<double>(frames) / static_cast<double>(plays);
  state.counters["won"] = static_cast<double>(wins) / static_cast<double>(plays);
}
BENCHMARK(BM_WholePlayStage)->Arg(61)->Arg(278)->Unit(benchmark::kMillisecond);

// A built, still board (stage 2's has 9 rows by 8 columns).
struct StillBoard {
  explicit StillBoard(int stage = 2) {
    StageManager::ResetInstance();
    UserManager::ResetInstance();
    GameEngine::ClearInstance();
    platform::Engine::Options options;
    options.clock = &clock;
    engine = std::make_unique<platform::Engine>(options);
    StageScene::Build(engine->scene(), stage);
    for (int i = 0; i < 600; ++i) engine->Step();
    board = StageScene::Engine(engine->scene());
  }
  ~StillBoard() {
    engine.reset();
    StageManager::ResetInstance();
    UserManager::ResetInstance();
    GameEngine::ClearInstance();
  }
  platform::FakeClock clock;
  std::unique_ptr<platform::Engine> engine;
  GameEngine* board = nullptr;
};

void BM_MatchScanFullBoard(benchmark::State& state) {
  StillBoard b;
  for (auto _ : state) benchmark::DoNotOptimize(b.board->CheckDisappearAll());
}
BENCHMARK(BM_MatchScanFullBoard);

void BM_NoMoveSearchFullBoard(benchmark::State& state) {
  StillBoard b;
  for (auto _ : state) benchmark::DoNotOptimize(b.board->CheckIfCanSwitch());
}
BENCHMARK(BM_NoMoveSearchFullBoard);

// The bot's choice of move alone, on a still board: every swap and slide
// weighed, played out a cascade ahead and, with no target in reach, one
// more swap ahead. 61 is full of mushrooms, locks and cases, 278 tall.
void BM_BotChoice(benchmark::State& state) {
  StillBoard b(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(AutoPlayer::Weigh(*b.board));
}
BENCHMARK(BM_BotChoice)->Arg(2)->Arg(61)->Arg(278)->Unit(benchmark::kMicrosecond);

// The best next swap on a model board of 9 rows by 8 columns with no line
// of its own: the set-up weighed for each of the likeliest moves.
void BM_BotBestNextSwap(benchmark::State& state) {
  platform::Random rng(5);
  BotBoard b(9, 8, 0, 9);
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 8; ++y) {
      BotBoard::Cell& c = b.At(x, y);
      do {
        c.type = rng.Range(1, 6);
      } while ((x >= 2 && b.At(x - 1, y).type == c.type && b.At(x - 2, y).type == c.type) ||
               (y >= 2 && b.At(x, y - 1).type == c.type && b.At(x, y - 2).type == c.type));
      c.falls = c.swappable = true;
      c.blocker = false;
      c.targetGain = rng.Range(0, 8) == 0 ? 8 : 0;
      c.clearGain = 1 + c.targetGain;
    }
  for (auto _ : state) benchmark::DoNotOptimize(b.BestFirstTargetGain());
}
BENCHMARK(BM_BotBestNextSwap);

}  // namespace

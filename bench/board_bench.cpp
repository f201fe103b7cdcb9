// Board engine costs: building a 20-row stage, and one frame of a full
// 9-row board, still and with every piece travelling.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/StageScene.h"
#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"

namespace {

// One game on a fake clock. The engine keeps the address of the clock member, so a Game must stay
// where it was built; its destructor and unique_ptr rule out implicit copies and moves.
struct Game {
  explicit Game(int stage) {
    platform::Log::SetSink([](const std::string&) {});
    StageManager::ResetInstance();
    UserManager::ResetInstance();
    platform::Engine::Options options;
    options.clock = &clock;
    engine = std::make_unique<platform::Engine>(options);
    StageScene::Build(engine->scene(), stage);
    board = StageScene::Engine(engine->scene());
  }
  ~Game() {
    // The engine goes before the singletons are reset, so the scene is torn down while they still
    // stand. From here on board dangles.
    engine.reset();
    StageManager::ResetInstance();
    UserManager::ResetInstance();
    GameEngine::ClearInstance();
  }
  void BuildAndSettle() {
    engine->Step();
    while (board->InState(GameEngine::GAME_STATE_INIT)) engine->Step();
    engine->Step();
    engine->Step();
  }
  platform::FakeClock clock;
  std::unique_ptr<platform::Engine> engine;
  GameEngine* board = nullptr;
};

// Stage 278 is 20 rows tall.
void BM_BuildStage20Rows(benchmark::State& state) {
  for (auto _ : state) {
    // Built inside the timed loop, so each iteration also pays for the scene, the first frames and
    // the teardown at the closing brace.
    Game game(278);
    game.engine->Step();
    while (game.board->InState(GameEngine::GAME_STATE_INIT)) game.engine->Step();
    benchmark::DoNotOptimize(game.board->allCubes.size());
  }
}
BENCHMARK(BM_BuildStage20Rows)->Unit(benchmark::kMicrosecond);

// Stage 5 fills its 9 x 8 board.
void BM_StepFullBoardStill(benchmark::State& state) {
  Game game(5);
  game.BuildAndSettle();
  for (auto _ : state) game.engine->Step();
  state.counters["pieces"] = static_cast<double>(game.board->allCubes.size());
}
BENCHMARK(BM_StepFullBoardStill)->Unit(benchmark::kMicrosecond);

void BM_StepFullBoardAllMoving(benchmark::State& state) {
  Game game(5);
  game.BuildAndSettle();
  auto sendAway = [&] {
    for (auto& ref : game.board->allCubes) {
      GameCube* cube = ref.get();
      // The offset is added to where the piece is now, not to its cell, so a repeated call pushes
      // it further out.
      platform::Vec3 p = cube->gameObject()->localPosition();
      // Far above, so the travel lasts for the whole measurement.
      cube->gameObject()->SetLocalPosition({p.x + 40000, p.y + 100000, 0});
      cube->StartMove(1);
    }
  };
  sendAway();
  int frames = 0;
  for (auto _ : state) {
    game.engine->Step();
    // Every 2000 frames the pieces are sent off again, however many iterations the library picks,
    // and the pause keeps that loop out of the figure.
    if (++frames == 2000) {
      state.PauseTiming();
      sendAway();
      frames = 0;
      state.ResumeTiming();
    }
  }
  // Tells only the state after the last frame: 0 means the pieces had come to rest and some frames
  // measured a still board.
  state.counters["moving"] = game.board->HaveMovingCubes() ? 1 : 0;
}
BENCHMARK(BM_StepFullBoardAllMoving)->Unit(benchmark::kMicrosecond);

}  // namespace

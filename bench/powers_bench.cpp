// A full 9 x 8 board cleared by two swapped all-of-type pieces: the beams,
// the sweep of every piece, the deaths and the refill. The figure is the
// worst single frame's logic time over the whole clearing, which must stay
// under a millisecond.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
    engine->Step();
    while (board->InState(GameEngine::GAME_STATE_INIT)) engine->Step();
    for (int i = 0; i < 600 && board->HaveMovingCubes(); ++i) engine->Step();
  }
  ~Game() {
    engine.reset();
    StageManager::ResetInstance();
    UserManager::ResetInstance();
    GameEngine::ClearInstance();
  }
  platform::FakeClock clock;
  std::unique_ptr<platform::Engine> engine;
  GameEngine* board = nullptr;
};

void BM_TwoAllOfTypePiecesClearAFullBoard(benchmark::State& state) {
  double worstOverall = 0.0;
  for (auto _ : state) {
    Game game(5);
    GameEngine* board = game.board;
    GameCube* first = board->CubeAt(4, 3);
    GameCube* second = board->CubeAt(4, 4);
    first->ChangeToPowerCube(GameCube::POWER_DESTROY_THIS_TYPE);
    second->ChangeToPowerCube(GameCube::POWER_DESTROY_THIS_TYPE);
    board->SetSuperBombTargetCube(second);
    board->_superBombTargetCubeType = second->GetCubeType();
    board->_superBombTargetPowerType = GameCube::POWER_DESTROY_THIS_TYPE;
    board->ResetBackgroundBlockFlags();
    first->DestroyMe(0);
    double worst = 0.0;
    // The clearing and its refill take a few hundred frames.
    for (int i = 0; i < 600; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      game.engine->Step();
      const auto t1 = std::chrono::steady_clock::now();
      worst = std::max(worst, std::chrono::duration<double>(t1 - t0).count());
    }
    state.SetIterationTime(worst);
    worstOverall = std::max(worstOverall, worst);
  }
  state.counters["worst_frame_ms"] = worstOverall * 1000.0;
}
BENCHMARK(BM_TwoAllOfTypePiecesClearAFullBoard)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(5);

}  // namespace

// How long the stage table takes to read, and a stage to load into the
// working grid (done at every start, replay and next stage).
#include <benchmark/benchmark.h>

#include <vector>

#include "stages/StageData.h"
#include "stages/StageManager.h"

namespace {

void BM_LoadWholeTable(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> errors;
    StageData::Table table = StageData::LoadTable(StageData::TablePath(), errors);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_LoadWholeTable)->Unit(benchmark::kMillisecond);

void BM_LoadStage(benchmark::State& state) {
  StageData* data = StageData::GetInstance();
  StageData::Grid grid{};
  int stage = 1;
  for (auto _ : state) {
    int mode, moves;
    benchmark::DoNotOptimize(data->GetStageData(stage, grid, mode, moves));
    stage = stage % StageData::STAGE_COUNT + 1;
  }
}
BENCHMARK(BM_LoadStage);

void BM_VictoryTestOnTallBoard(benchmark::State& state) {
  StageManager* stages = StageManager::GetInstance();
  stages->ReInitStageData(278);
  for (auto _ : state) benchmark::DoNotOptimize(stages->CheckVictory());
}
BENCHMARK(BM_VictoryTestOnTallBoard);

}  // namespace

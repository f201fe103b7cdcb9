// The interface's cost per frame and to build.
//
// BM_BuildGameScene: building the whole game scene (title, the map of 300
// stages, the windows) and its first frame.
// BM_MapFrame: one frame on the stage map while it scrolls, with the list of
// what is drawn; reports the number of drawables.
// BM_WindowOpenClose: opening the stage description window and playing its
// entrance and exit to the end.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameScene.h"
#include "platform/draw/DrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/widgets/DragPanel.h"
#include "ui/map/MapPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

void Quiet() {
  platform::Log::SetSink([](const std::string&) {});
}

void BM_BuildGameScene(benchmark::State& state) {
  Quiet();
  for (auto _ : state) {
    platform::Engine engine;
    GameScene::Build(engine.scene());
    engine.Step();
    benchmark::DoNotOptimize(engine.scene().rootCount());
  }
}
BENCHMARK(BM_BuildGameScene)->Unit(benchmark::kMillisecond);

void BM_MapFrame(benchmark::State& state) {
  Quiet();
  platform::Engine engine;
  GameScene::Build(engine.scene());
  engine.Step();
  UIManager::GetInstance()->ShowView(UIManager::VIEW_MAIN);
  for (int i = 0; i < 130; ++i) engine.Step();
  auto* drag = MapPanel::GetInstance()->GetComponent<platform::DragPanel>();
  std::size_t drawn = 0;
  int frame = 0;
  for (auto _ : state) {
    drag->Drag({0.0f, (frame++ / 60) % 2 == 0 ? 6.0f : -6.0f});
    engine.Step();
    drawn = platform::DrawList::Collect(engine.scene()).size();
    benchmark::DoNotOptimize(drawn);
  }
  state.counters["drawables"] = static_cast<double>(drawn);
}
BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond);

void BM_WindowOpenClose(benchmark::State& state) {
  Quiet();
  platform::Engine engine;
  GameScene::Build(engine.scene());
  engine.Step();
  MessageWindow* mw = MessageWindow::GetInstance();
  for (auto _ : state) {
    mw->ShowStageDescWindow();
    for (int i = 0; i < 60; ++i) engine.Step();
    mw->CloseStageDescWindow();
    for (int i = 0; i < 30; ++i) engine.Step();
  }
}
BENCHMARK(BM_WindowOpenClose)->Unit(benchmark::kMillisecond);

}  // namespace

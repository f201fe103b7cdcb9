// The whole game in its window on each of its screens: the title, the map,
// a window over the map, the coin shop and a stage being played idly (the
// clock and the hints running). Targets as for play: at most 0.07 of a core
// and under 30 MiB on SDL's software path without GL.
//
// BM_ScreensWindow opens the window (the real display when there is one,
// else SDL's offscreen driver), shows the screen, lets it settle, then runs
// the loop for two seconds and reports
//   cpu_per_s  CPU seconds this process used per second of running
//   rss_MiB    peak resident memory of this process (run one screen per
//              process, --benchmark_filter=.../screen:N, for its own figure)
//   presents   pictures drawn during the two seconds
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/Game.h"
#include "app/GameScene.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "player/UserManager.h"
#include "sound/SoundTool.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

double PeakResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

enum Screen { kTitle, kMap, kSettings, kCoinShop, kGame };

void Show(Screen screen) {
  UIManager* ui = UIManager::GetInstance();
  switch (screen) {
    case kTitle:
      break;
    case kMap:
    case kSettings:
    case kCoinShop:
      ui->ShowView(UIManager::VIEW_MAIN);
      break;
    case kGame:
      UserManager::GetInstance()->SetStage(1);
      ui->ShowView(UIManager::VIEW_GAME);
      break;
  }
}

void Open(Screen screen) {
  MessageWindow* mw = MessageWindow::GetInstance();
  if (screen == kSettings) mw->ShowSettingWindow();
  if (screen == kCoinShop) mw->PurchaseGoldCorns();
}

void BM_ScreensWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  auto quiet = platform::Log::SetSink([](const std::string&) {});
  const auto screen = static_cast<Screen>(state.range(0));
  const auto data =
      std::filesystem::temp_directory_path() / ("brimvale-screens-" + std::to_string(getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    SoundTool::PrepareAll();
    std::filesystem::remove_all(data);
    platform::Engine::Options options;
    options.dataDir = data;
    Game game(options);
    platform::Engine& engine = game.engine();
    platform::SdlWindow window;
    if (!window.Open({640, 960})) {
      state.SkipWithError(("no window: " + window.error()).c_str());
      break;
    }
    platform::SdlAudioDevice audio;
    audio.Open(&engine.audio());
    platform::WidgetMeasures::Install();
    GameScene::Build(engine.scene());
    window.Run(engine, 90);
    Show(screen);
    window.Run(engine, 240);  // the fade, the board's rows, the stage's start
    Open(screen);
    window.Run(engine, 150);  // the window's entrance, its items one by one
    const auto presentedBefore = window.framesPresented();
    state.ResumeTiming();

    const double cpuBefore = CpuSeconds();
    const Uint64 begin = SDL_GetPerformanceCounter();
    window.Run(engine, 120);
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - begin) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    state.counters["cpu_per_s"] = (CpuSeconds() - cpuBefore) / wall;
    state.counters["rss_MiB"] = PeakResidentMiB();
    state.counters["presents"] = static_cast<double>(window.framesPresented() - presentedBefore);
    audio.Close();
  }
  std::filesystem::remove_all(data);
  platform::Log::SetSink(quiet);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}
BENCHMARK(BM_ScreensWindow)
    ->ArgName("screen")
    ->DenseRange(kTitle, kGame)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

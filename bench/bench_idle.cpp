// The real game in its window while nothing on it changes, on SDL's software
// path without GL: the title, the stage map and a paused stage, each reached
// by clicks as a player reaches it. Targets: at most 0.005 of a core on each,
// and under 30 MiB.
//
// BM_IdleScreen builds the game's whole scene (GameScene, as the program
// does, with its sounds and an audio device, SDL's dummy one), opens the
// window at 640 x 960 (the real display when there is one, else SDL's
// offscreen driver), goes to the screen named by the argument (0 title,
// 1 map, 2 paused stage), lets it settle for three seconds, then runs the window's loop for
// three seconds and reports
//   cpu_per_s       CPU seconds the whole process used per second of running
//   main_cpu_per_s  the same for the main thread (the loop) alone
//   frames_run      engine frames run in those three seconds
//   frames_left_out frames the loop counted without running them (nothing
//                   was going on)
//   presents        pictures drawn
//   rss_MiB         resident memory afterwards; peak_MiB its high-water mark
//
// BM_ProgramMemory runs the brimvale program itself in its window for 240
// frames, on the title (argument 0) or started at stage 1 (argument 1, all
// the music made at once), and reports its peak resident memory, its
// resident memory settled, about 0.3 s before its end, and its CPU seconds.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/draw/Viewport.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/services/Log.h"
#include "sound/SoundTool.h"
#include "ui/map/MapPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

extern char** environ;

namespace {

double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == field) {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The window's frame counts, where the build has them (the same source
// measures a build from before the window could leave frames out).
template <class W>
auto FramesRun(const W& w, int) -> decltype(w.framesRun()) {
  return w.framesRun();
}
template <class W>
std::int64_t FramesRun(const W&, long) {
  return 0;
}
template <class W>
auto FramesLeftOut(const W& w, int) -> decltype(w.framesLeftOut()) {
  return w.framesLeftOut();
}
template <class W>
std::int64_t FramesLeftOut(const W&, long) {
  return 0;
}

void UseDisplayOrOffscreen() {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The window is 640 x 960, so its pixels are the screen's.
platform::Vec2 WindowPixels(platform::Engine& engine, const platform::GameObject* o) {
  const auto view = platform::Viewport::For(engine.scene(), 640, 960);
  const platform::Vec2 s = view.WorldToScreen(o->WorldPosition().xy());
  return {s.x, 960.0f - s.y};
}

void Click(platform::SdlWindow& window, platform::Engine& engine, const platform::GameObject* o) {
  if (o == nullptr) return;
  const platform::Vec2 p = WindowPixels(engine, o);
  engine.input().QueuePointerDown(p);
  window.Run(engine, 2);
  engine.input().QueuePointerUp(p);
  window.Run(engine, 2);
}

void Key(platform::SdlWindow& window, platform::Engine& engine, platform::Key key) {
  engine.input().QueueKey(key, true);
  window.Run(engine, 2);
  engine.input().QueueKey(key, false);
  window.Run(engine, 2);
}

// Goes to the screen asked for; false (having said why) when it is not
// reached.
bool GoTo(benchmark::State& state, platform::SdlWindow& window, platform::Engine& engine,
          int screen) {
  window.Run(engine, 120);  // the title's entrance
  if (screen == 0) return true;
  Click(window, engine, engine.scene().Find("UI2DRoot/Views/SplashView/PlayButton"));
  window.Run(engine, 180);
  if (UIManager::GetInstance()->CurrentView() != UIManager::VIEW_MAIN) {
    state.SkipWithError("the map did not open");
    return false;
  }
  if (screen == 1) return true;
  Click(window, engine, MapPanel::GetInstance()->stages[0].get());
  window.Run(engine, 90);
  platform::GameObject* desc = MessageWindow::GetInstance()->_stageDescWindow.get();
  if (desc == nullptr) {
    state.SkipWithError("the stage's description did not open");
    return false;
  }
  Click(window, engine, desc->FindChild("Delay-Play"));
  window.Run(engine, 600);
  Key(window, engine, platform::Key::Escape);
  window.Run(engine, 120);
  if (!MessageWindow::GetInstance()->IsPauseWindowShow()) {
    state.SkipWithError("the stage did not pause");
    return false;
  }
  return true;
}

void BM_IdleScreen(benchmark::State& state) {
  UseDisplayOrOffscreen();
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  auto quiet = platform::Log::SetSink([](const std::string&) {});
  const auto data =
      std::filesystem::temp_directory_path() / ("brimvale-idle-" + std::to_string(getpid()));
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    // As the game's main does.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    SoundTool::Prepare();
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
    GameScene::Build(engine.scene(), [&window] { window.RequestQuit(); });
    window.Present(engine);
    if (!GoTo(state, window, engine, static_cast<int>(state.range(0)))) break;
    // Settles: a pulse's pictures are known to come back from its third
    // cycle on, as on a screen a player stays on.
    window.Run(engine, 180);
    const auto presented = window.framesPresented();
    const auto run = FramesRun(window, 0);
    const auto leftOut = FramesLeftOut(window, 0);
    state.ResumeTiming();

    const double cpu = CpuSeconds(RUSAGE_SELF);
    const double mainCpu = CpuSeconds(RUSAGE_THREAD);
    const Uint64 start = SDL_GetPerformanceCounter();
    window.Run(engine, 180);
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    state.counters["cpu_per_s"] = (CpuSeconds(RUSAGE_SELF) - cpu) / wall;
    state.counters["main_cpu_per_s"] = (CpuSeconds(RUSAGE_THREAD) - mainCpu) / wall;
    state.counters["frames_run"] = static_cast<double>(FramesRun(window, 0) - run);
    state.counters["frames_left_out"] = static_cast<double>(FramesLeftOut(window, 0) - leftOut);
    state.counters["presents"] = static_cast<double>(window.framesPresented() - presented);
    state.counters["rss_MiB"] = StatusMiB("VmRSS:");
    state.counters["peak_MiB"] = StatusMiB("VmHWM:");
  }
  std::filesystem::remove_all(data);
  platform::Log::SetSink(quiet);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}
BENCHMARK(BM_IdleScreen)
    ->ArgName("screen")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ProgramMemory(benchmark::State& state) {
  UseDisplayOrOffscreen();
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  const std::string program =
      (std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "src" /
       "brimvale")
          .string();
  const auto data =
      std::filesystem::temp_directory_path() / ("brimvale-bench-" + std::to_string(getpid()));
  std::vector<std::string> args = {program, "--frames", "240", "--data-dir", data.string()};
  if (state.range(0) == 1) {
    args.push_back("--stage");
    args.push_back("1");
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the program; build it first");
      break;
    }
    // The child's own high-water mark, read while it runs: wait4's
    // ru_maxrss would start from this process's size at the spawn.
    // The settled figure is read a little before the exit, while the still
    // picture shows: the last readings may fall into the teardown.
    constexpr int kPollMicros = 20'000, kBeforeExitPolls = 15;
    double peakMiB = 0;
    std::vector<double> rss;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
      std::ifstream proc("/proc/" + std::to_string(pid) + "/status");
      std::string key;
      while (proc >> key) {
        double kib = 0;
        if (key == "VmHWM:" && proc >> kib) peakMiB = std::max(peakMiB, kib / 1024.0);
        if (key == "VmRSS:" && proc >> kib) rss.push_back(kib / 1024.0);
        proc.ignore(1 << 12, '\n');
      }
      usleep(kPollMicros);
    }
    const double lastMiB =
        rss.empty() ? 0
                    : rss[rss.size() > kBeforeExitPolls ? rss.size() - 1 - kBeforeExitPolls : 0];
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
    state.counters["program_peak_MiB"] = peakMiB;
    state.counters["program_settled_MiB"] = lastMiB;
    state.counters["program_cpu_s"] =
        static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
        static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProgramMemory)
    ->ArgName("stage")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

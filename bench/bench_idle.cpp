// The window while nothing on screen changes: resident memory (target under
// 30 MiB on SDL's software path without GL) and CPU per second of wall time
// (target: close to none).
//
// BM_IdleWindow opens the window (the real display when there is one, else
// SDL's offscreen driver), lets the start scene settle, then runs the loop
// for two seconds and reports
//   cpu_per_s  CPU seconds this process used per second of running
//   rss_MiB    resident memory of this process afterwards
//   presents   pictures drawn during the idle run (0 when idle is idle)
// The argument is SDL_FRAMEBUFFER_ACCELERATION (0: blit without GL, 1: GL).
//
// BM_ProgramMemory runs the brimvale program itself in its window for 240
// frames (the intro, then two seconds still) and reports its peak resident
// memory and its resident memory settled, about 0.3 s before its end.
#include <SDL.h>
#include <benchmark/benchmark.h>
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

#include "app/StartScene.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Log.h"

extern char** environ;

namespace {

double ResidentMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kib = 0;
      status >> kib;
      return kib / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

double ThreadCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void UseDisplayOrOffscreen() {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
}

void BM_IdleWindow(benchmark::State& state) {
  UseDisplayOrOffscreen();
  const std::string accel = std::to_string(state.range(0));
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, accel.c_str(), SDL_HINT_OVERRIDE);
  auto quiet = platform::Log::SetSink([](const std::string&) {});
  for (auto _ : state) {
    state.PauseTiming();
    platform::Engine engine;
    platform::SdlWindow window;
    if (!window.Open({})) {
      state.SkipWithError(("no window: " + window.error()).c_str());
      break;
    }
    StartScene::Build(engine.scene());
    for (int i = 0; i < 180; ++i) engine.Step();  // past the intro
    window.Present(engine);
    const auto presentedBefore = window.framesPresented();
    state.ResumeTiming();

    const double cpuBefore = ThreadCpuSeconds();
    const Uint64 start = SDL_GetPerformanceCounter();
    window.Run(engine, 120);
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                        static_cast<double>(SDL_GetPerformanceFrequency());
    state.counters["cpu_per_s"] = (ThreadCpuSeconds() - cpuBefore) / wall;
    state.counters["rss_MiB"] = ResidentMiB();
    state.counters["presents"] = static_cast<double>(window.framesPresented() - presentedBefore);
  }
  platform::Log::SetSink(quiet);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}
BENCHMARK(BM_IdleWindow)
    ->Arg(0)
    ->Arg(1)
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
        (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  std::filesystem::remove_all(data);
}
BENCHMARK(BM_ProgramMemory)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

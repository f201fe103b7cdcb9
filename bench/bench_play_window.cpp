// Stage 1 played in the window, on SDL's software path without GL: the bot's
// recorded swaps are fed to the window's loop at their frames, so the picture
// moves as in a real play (swaps, cascades, score labels).
//
// BM_PlayWindow reports
//   cpu_per_s    CPU seconds this process used per second of running
//   main_cpu_per_s  the same for the main thread (the window's loop) alone
//   rss_MiB      peak resident memory of this process
//   longest_ms   the longest time between two loop frames (pacing included)
//   over_20ms    frames that took longer than 20 ms
//   presents     pictures drawn
// The argument is the number of engine frames played. It uses the real
// display when there is one, else SDL's offscreen driver. Like the game it
// makes its sounds and music and feeds an audio device (SDL's dummy one);
// the bot plays in a child process, so none of its memory is counted.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "app/StageScene.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "sound/SoundTool.h"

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

double CpuSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The bot's swaps for a play of stage 1, worked out in a child process.
std::vector<AutoPlayer::PointerEvent> BotEvents(int frames, std::uint64_t seed) {
  std::vector<AutoPlayer::PointerEvent> events;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return events;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::vector<AutoPlayer::PointerEvent> made;
    AutoPlayer::Play(1, seed, &made, frames);
    const auto* bytes = reinterpret_cast<const char*>(made.data());
    std::size_t left = made.size() * sizeof(AutoPlayer::PointerEvent);
    while (left > 0) {
      const ssize_t n = write(pipeEnds[1], bytes, left);
      if (n <= 0) break;
      bytes += n;
      left -= static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(pipeEnds[1]);
  std::vector<char> bytes;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    bytes.insert(bytes.end(), buffer, buffer + n);
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  events.resize(bytes.size() / sizeof(AutoPlayer::PointerEvent));
  std::memcpy(events.data(), bytes.data(), events.size() * sizeof(AutoPlayer::PointerEvent));
  return events;
}

void BM_PlayWindow(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  auto quiet = platform::Log::SetSink([](const std::string&) {});
  const std::int64_t frames = state.range(0);
  constexpr std::uint64_t kSeed = 7;
  for (auto _ : state) {
    state.PauseTiming();
    const std::vector<AutoPlayer::PointerEvent> events = BotEvents(static_cast<int>(frames), kSeed);
    // As the game's main does.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    SoundTool::PrepareAll();

    platform::FakeClock clock;
    const auto start = clock.Now();
    platform::Engine::Options options;
    options.seed = kSeed;
    options.clock = &clock;
    Game game(options);
    platform::Engine& engine = game.engine();
    platform::SdlWindow window;
    if (!window.Open({640, 960})) {
      state.SkipWithError(("no window: " + window.error()).c_str());
      break;
    }
    platform::SdlAudioDevice audio;
    audio.Open(&engine.audio());
    StageScene::Build(engine.scene(), 1);
    window.Present(engine);
    const auto presentedBefore = window.framesPresented();
    state.ResumeTiming();

    std::size_t next = 0;
    double longest = 0;
    int over = 0;
    Uint64 lastTick = 0;
    const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    auto beforeStep = [&] {
      // The loop's own frame time, as seen between two steps.
      const Uint64 now = SDL_GetPerformanceCounter();
      if (lastTick != 0) {
        const double ms = static_cast<double>(now - lastTick) * tick * 1000.0;
        longest = std::max(longest, ms);
        if (ms > 20.0) ++over;
      }
      lastTick = now;
      const std::int64_t f = engine.frameCount() + 1;
      clock.Set(start + std::chrono::microseconds(f * 1000000 / 60));
      platform::InputSystem& input = engine.input();
      while (next < events.size() && events[next].frame <= engine.frameCount()) {
        const AutoPlayer::PointerEvent& ev = events[next++];
        const platform::Vec2 p{ev.x, ev.y};
        if (ev.kind == 'd')
          input.QueuePointerDown(p);
        else if (ev.kind == 'm')
          input.QueuePointerMove(p);
        else
          input.QueuePointerUp(p);
      }
    };
    const double cpuBefore = CpuSeconds();
    const double mainBefore = CpuSeconds(RUSAGE_THREAD);
    const Uint64 begin = SDL_GetPerformanceCounter();
    window.Run(engine, frames, beforeStep);
    const double wall = static_cast<double>(SDL_GetPerformanceCounter() - begin) * tick;
    state.counters["cpu_per_s"] = (CpuSeconds() - cpuBefore) / wall;
    state.counters["main_cpu_per_s"] = (CpuSeconds(RUSAGE_THREAD) - mainBefore) / wall;
    state.counters["rss_MiB"] = PeakResidentMiB();
    state.counters["longest_ms"] = longest;
    state.counters["over_20ms"] = over;
    state.counters["presents"] = static_cast<double>(window.framesPresented() - presentedBefore);
    state.counters["swaps_fed"] = static_cast<double>(next);
  }
  platform::Log::SetSink(quiet);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}
BENCHMARK(BM_PlayWindow)->Arg(1200)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

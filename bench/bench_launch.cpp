// Time from launch to the first frame on screen. Target: 100 ms.
//
// BM_ProgramFirstFrame starts the real brimvale program in its window (on
// the display, or SDL's offscreen driver without one) and waits for it to
// quit after its first frames: the whole of a launch.
// BM_ProgramHeadlessScreenshot does the same headless with a PNG written.
// BM_InProcessFirstFrame is the set-up inside this process (engine, start
// scene, software renderer, first frame drawn); BM_WindowFirstFrame opens a
// window and presents the first frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/StartScene.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/services/Log.h"

extern char** environ;

namespace {

std::filesystem::path ProgramPath() {
  // The benchmarks are built in <build>/bench, the program in <build>/src.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "src" /
         "brimvale";
}

std::filesystem::path ScratchDir() {
  auto dir =
      std::filesystem::temp_directory_path() / ("brimvale-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Starts the program with args and waits for it; false when it failed.
bool RunProgram(benchmark::State& state, std::vector<std::string> args) {
  const std::string program = ProgramPath().string();
  args.insert(args.begin(), program);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    state.SkipWithError("cannot start the program; build it first");
    return false;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    state.SkipWithError("the program failed");
    return false;
  }
  return true;
}

// The program opens its window, presents the first frame, steps one more
// paced frame (up to 1/60 s) and quits: an upper bound of launch to first
// frame on screen. Without a sound device: closing SDL's dummy one at exit
// alone waits out a 46 ms buffer, which is no part of launching.
void BM_ProgramFirstFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "none", 1);
  const auto dir = ScratchDir();
  for (auto _ : state) {
    if (!RunProgram(state, {"--frames", "1", "--data-dir", (dir / "data").string()})) break;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProgramFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Headless: one frame, drawn by the software renderer and written as PNG.
void BM_ProgramHeadlessScreenshot(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto dir = ScratchDir();
  for (auto _ : state) {
    if (!RunProgram(state, {"--headless", "--frames", "1", "--screenshot",
                            (dir / "first.png").string(), "--data-dir", (dir / "data").string()}))
      break;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProgramHeadlessScreenshot)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InProcessFirstFrame(benchmark::State& state) {
  auto quiet = platform::Log::SetSink([](const std::string&) {});
  for (auto _ : state) {
    platform::Engine engine;
    StartScene::Build(engine.scene());
    engine.Step();
    platform::SoftwareTarget target(640, 960);
    platform::Renderer renderer(target.renderer());
    renderer.DrawScene(engine.scene());
    SDL_RenderFlush(target.renderer());
    benchmark::DoNotOptimize(target.Pixel(320, 480));
  }
  platform::Log::SetSink(quiet);
}
BENCHMARK(BM_InProcessFirstFrame)->Unit(benchmark::kMillisecond);

void BM_WindowFirstFrame(benchmark::State& state) {
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (auto _ : state) {
    platform::Engine engine;
    platform::SdlWindow window;
    if (!window.Open({})) {
      state.SkipWithError(("no window: " + window.error()).c_str());
      break;
    }
    StartScene::Build(engine.scene());
    engine.Step();
    window.Present(engine);
  }
}
BENCHMARK(BM_WindowFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

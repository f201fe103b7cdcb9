// Time from launch to the first frame on screen. Target: 100 ms.
//
// BM_ProgramFirstFrame starts the real brimvale program headless, has it
// step one frame, draw it with the software renderer and write it out, and
// waits for it to exit: the whole of a launch. BM_InProcessFirstFrame does
// the same set-up inside this process (engine, start scene, renderer, first
// frame drawn); BM_WindowFirstFrame opens a window on SDL's offscreen or
// dummy driver (or the real display when there is one) and presents the
// first frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/StartScene.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareTarget.h"

extern char** environ;

namespace {

std::filesystem::path ProgramPath() {
  // The benchmarks are built in <build>/bench, the program in <build>/src.
  return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "src" /
         "brimvale";
}

std::filesystem::path ScratchDir() {
  auto dir = std::filesystem::temp_directory_path() / ("brimvale-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_ProgramFirstFrame(benchmark::State& state) {
  const std::string program = ProgramPath().string();
  const auto dir = ScratchDir();
  const std::string shot = (dir / "first.png").string();
  const std::string data = (dir / "data").string();
  std::vector<std::string> args = {program, "--headless", "--frames", "1", "--screenshot", shot,
                                   "--data-dir", data};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the program; build it first");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program failed");
      break;
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ProgramFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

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

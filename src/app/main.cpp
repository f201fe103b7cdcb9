// The desktop program: reads the command line, picks the window or the
// headless backend, builds the scene and runs it.
#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/GameScene.h"
#include "app/SessionPlay.h"
#include "app/SessionRecord.h"
#include "app/StageScene.h"
#include "app/StartScene.h"
#include "app/AdsScene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/services/Audio.h"
#include "platform/services/DataFolderLock.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/UrlOpener.h"
#include "sound/SoundTool.h"

namespace {

constexpr int kDefaultHeadlessFrames = 600;

std::filesystem::path DefaultDataDir() {
  if (char* pref = SDL_GetPrefPath("Brimvale", "Brimvale")) {
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
    return std::filesystem::path(xdg) / "brimvale";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / "brimvale";
  return {};
}

// A display is there when a window system says so, or when SDL is told
// which video driver to use (offscreen, dummy, ...).
bool DisplayConfigured() {
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

int RunHeadless(platform::Engine& engine, const CommandLine::Options& options,
                SessionRecorder* recorder) {
  platform::HeadlessRunner runner(engine);
  const int frames = options.frames.value_or(kDefaultHeadlessFrames);
  for (int i = 0; i < frames; ++i) {
    if (recorder != nullptr) recorder->BeforeStep();
    runner.Run(1);
  }
  if (!options.screenshot.empty() && !runner.Screenshot(options.screenshot)) return 1;
  return 0;
}

int RunWindow(platform::Engine& engine, platform::SdlWindow& window,
              const CommandLine::Options& options, SessionRecorder* recorder) {
  platform::SdlAudioDevice audio;
  audio.Open(&engine.audio());
  window.Present(engine);
  // --frames 0 steps nothing, as headless; no --frames runs until closed.
  std::function<void()> beforeStep;
  if (recorder != nullptr) beforeStep = [recorder] { recorder->BeforeStep(); };
  if (options.frames.value_or(-1) != 0)
    window.Run(engine, options.frames.value_or(0), beforeStep);
  audio.Close();
  if (!options.screenshot.empty()) {
    platform::SoftwareTarget target(platform::HeadlessRunner::kScreenWidth,
                                    platform::HeadlessRunner::kScreenHeight);
    platform::Renderer renderer(target.renderer());
    renderer.DrawScene(engine.scene());
    if (!target.WritePng(options.screenshot)) return 1;
  }
  return 0;
}

void SayHeadless(const std::string& why) {
  std::cerr << "brimvale: no display, running headless (" << why << ")\n";
}

// One running copy per data folder: the lock is taken before anything else
// and held until the program ends. Returns false (having said why) when
// another copy holds the folder.
bool LockDataFolder(const std::filesystem::path& dir,
                    std::unique_ptr<platform::DataFolderLock>& lock) {
  if (dir.empty()) return true;
  platform::DataFolderLock::Result taken = platform::DataFolderLock::Take(dir);
  if (taken.status == platform::DataFolderLock::Status::kHeldElsewhere) {
    std::cerr << "brimvale: Brimvale is already running with this data folder (" << dir.string()
              << (taken.detail.empty() ? "" : ", process " + taken.detail) << ")\n";
    return false;
  }
  // Any other trouble is the settings store's to tell, once, when it opens.
  lock = std::move(taken.lock);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Sprite and text pixels come and go in large blocks as sizes change; a
  // fixed threshold keeps them mapped on their own so that freeing one gives
  // the memory back instead of growing the heap.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // What a frame allocates and frees again stays in the heap rather than
  // going back to the system and faulting in anew next frame; a settled
  // picture trims the heap (Renderer::ReleaseUnused).
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif
  const CommandLine::Result parsed = CommandLine::Parse(argc, argv);
  if (!parsed.ok) {
    std::cerr << "brimvale: " << parsed.error << "\n\n" << CommandLine::Usage();
    return 2;
  }
  const CommandLine::Options& options = parsed.options;
  platform::Log::SetVerbose(options.verbose);
  if (options.help) {
    std::cout << CommandLine::Usage();
    return 0;
  }
  if (options.version) {
    std::cout << "brimvale " << BRIMVALE_VERSION << "\n";
    return 0;
  }
  // The bot and replays keep nothing unless given a folder.
  const bool bot = options.autoplay || !options.replay.empty();
  const std::filesystem::path dataDir = !options.dataDir.empty()
                                            ? std::filesystem::path(options.dataDir)
                                            : (bot ? std::filesystem::path() : DefaultDataDir());
  std::unique_ptr<platform::DataFolderLock> lock;
  if (!LockDataFolder(dataDir, lock)) return 1;
  // Every line goes to the data folder's log; the terminal gets warnings.
  if (!dataDir.empty() && !platform::Log::OpenFile(dataDir))
    platform::Log::Warn("Log", "the log file cannot be made in " + dataDir.string() +
                                   "; log lines go nowhere but warnings to the terminal");
  const bool nowhere = !bot && dataDir.empty();
  if (nowhere)
    std::cerr << "brimvale: no data folder (HOME is not set): this session keeps its progress in "
                 "memory and saves nothing; pass --data-dir DIR\n";

  // The music takes longer to make than the window to open: start at once
  // (a stage started directly needs its own music too).
  if (options.stage)
    SoundTool::PrepareAll();
  else
    SoundTool::Prepare();
  if (!options.replay.empty()) {
    std::ifstream probe(options.replay, std::ios::binary);
    if (probe && SessionRecord::LooksLikeSession(probe)) {
      probe.close();
      const SessionPlay::Result played =
          SessionPlay::ReplayFile(options.replay, dataDir, options.screenshot);
      if (!played.ok) {
        std::cerr << "brimvale: " << played.error << "\n";
        return 1;
      }
      std::cout << "replayed " << played.frames << " frames\n";
      return 0;
    }
    if (!options.screenshot.empty()) {
      std::cerr << "brimvale: --screenshot applies to a replayed session, and " << options.replay
                << (probe ? " is not one\n" : " cannot be read\n");
      return 2;
    }
  }
  if (bot) return AutoPlayer::Main(options);

  platform::SdlWindow window;
  bool headless = options.headless;
  if (!headless) {
    if (!DisplayConfigured()) {
      SayHeadless("neither DISPLAY nor WAYLAND_DISPLAY is set");
      headless = true;
    } else {
      platform::SdlWindow::Options windowOptions;
      windowOptions.width = options.windowWidth;
      windowOptions.height = options.windowHeight;
      windowOptions.fullscreen = options.fullscreen;
      if (!window.Open(windowOptions)) {
        SayHeadless(window.error());
        headless = true;
      }
    }
  }

  // A recorded session reads the recorder's clock and plays offline, so
  // that its replay meets the same answers at the same frames.
  std::unique_ptr<SessionRecorder> recorder;
  if (!options.record.empty()) recorder = std::make_unique<SessionRecorder>();

  platform::Engine::Options engineOptions;
  engineOptions.seed = options.seed;
  engineOptions.dataDir = dataDir;
  engineOptions.services = options.services;
  if (recorder) {
    engineOptions.clock = recorder->clock();
    engineOptions.reproducible = true;
  }
  // Logins and shares open the system browser; a headless run opens nothing.
  if (!headless) platform::UrlOpener::SetHandler(&platform::UrlOpener::OpenWithSdl);
  // The desktop's house-ad providers run in a window; headless runs are
  // bots and tests, with no one to close an ad.
  AdsScene::SetDesktopAdsByDefault(!headless);
  Game game(engineOptions);
  platform::Engine& engine = game.engine();
  if (options.mute) engine.audio().SetMasterMute(true);
  if (recorder) {
    SessionRecord::Start start;
    start.seed = options.seed;
    if (!headless && window.window() != nullptr) {
      SDL_GetWindowSize(window.window(), &start.windowWidth, &start.windowHeight);
    } else {
      start.windowWidth = platform::HeadlessRunner::kScreenWidth;
      start.windowHeight = platform::HeadlessRunner::kScreenHeight;
    }
    start.stage = options.stage;
    start.mute = options.mute;
    std::string why;
    if (!recorder->Begin(engine, options.record, start, &why)) {
      std::cerr << "brimvale: " << why << "\n";
      return 1;
    }
  }
  platform::WidgetMeasures::Install();
  if (options.stage)
    StageScene::Build(engine.scene(), *options.stage);
  else
    GameScene::Build(engine.scene(), [&window] { window.RequestQuit(); });

  const int status = headless ? RunHeadless(engine, options, recorder.get())
                              : RunWindow(engine, window, options, recorder.get());
  if (recorder && !recorder->Finish()) {
    std::cerr << "brimvale: the record " << options.record << " could not be written whole\n";
    if (status == 0) return 1;
  }
  // A session whose progress was not kept has failed, whatever it showed;
  // the store has said why.
  if ((!engine.settings().Save() || nowhere) && status == 0) return 1;
  return status;
}

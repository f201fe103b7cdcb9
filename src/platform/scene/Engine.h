#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <string>
#include <vector>

#include "platform/services/Http.h"

namespace platform {

class AudioMixer;
class CredentialStore;
class GameObject;
class InputSystem;
class LocalAnalyticsLog;
class ServiceSettings;
class Random;
class Scene;
class SettingsStore;
class WallClock;

// Owns one game's scene and services and installs them as the Current()
// ones while it lives (tests make a fresh Engine each). One Step() is one
// frame:
//   1. queued input events are delivered (InputSystem)
//   2. new behaviours start
//   3. active behaviours update, in creation order
//   4. tweens advance
//   5. routines resume
//   6. HttpClient::Poll() delivers finished requests
//   7. deferred destroys are applied; the frame count goes up by one
class Engine {
 public:
  struct Options {
    std::uint64_t seed = 1;
    // Folder of the settings store; empty keeps the settings in memory.
    std::filesystem::path dataDir;
    // Not owned; nullptr uses the system clock.
    WallClock* clock = nullptr;
    HttpClient::Options http;
    // Service addresses and ids over those of the data folder's services
    // file (the command line's, a test's fake servers). A "ca_file" among
    // them is the HTTP client's extra CA bundle unless http.caFile is set.
    std::map<std::string, std::string> services;
    int screenWidth = 640;
    int screenHeight = 960;
    // A session that must replay exactly (recorded or replayed): no
    // network (every request fails at once) and no stored login.
    bool reproducible = false;
    // When set, the store starts with exactly these values (a replay's
    // starting store), whatever the data folder held.
    std::optional<std::map<std::string, std::variant<int, float, std::string>>> initialSettings;
  };

  Engine();
  explicit Engine(Options options);
  ~Engine();  // destroys the scene first, then uninstalls the services
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void Step();
  // For a window that sleeps while nothing goes on: how many of the coming
  // frames are sure to change nothing (Scene::QuietFrames, and 0 while
  // there is input to deliver or an HTTP request in flight), and counting
  // such frames without running them.
  std::int64_t QuietFrames(std::int64_t behind = 0) const;
  void SkipFrames(std::int64_t n);
  // The same, and whether a frame that must run changes only how a few
  // objects look (Scene::QuietFrames with those objects); never while
  // there is input to deliver or an HTTP request in flight.
  std::int64_t QuietFrames(std::int64_t behind, bool* onlyDrawing,
                           std::vector<const GameObject*>* objects) const;
  // Calls OnApplicationPause on every active, enabled behaviour.
  void SetApplicationPause(bool paused);
  bool applicationPaused() const { return paused_; }

  Scene& scene() { return *scene_; }
  InputSystem& input() { return *input_; }
  Random& random() { return *random_; }
  SettingsStore& settings() { return *settings_; }
  HttpClient& http() { return *http_; }
  const ServiceSettings& services() const { return *services_; }
  CredentialStore& credentials() { return *credentials_; }
  LocalAnalyticsLog& analytics() { return *analytics_; }
  AudioMixer& audio() { return *audio_; }
  WallClock& clock() { return *clock_; }
  // The player's data folder; empty when the settings live in memory.
  const std::filesystem::path& dataDir() const { return options_.dataDir; }
  std::int64_t frameCount() const;

  // The engine alive now, or nullptr.
  static Engine* Current();

 private:
  Options options_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<ServiceSettings> services_;
  std::unique_ptr<CredentialStore> credentials_;
  std::unique_ptr<LocalAnalyticsLog> analytics_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<AudioMixer> audio_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<Scene> scene_;
  WallClock* clock_ = nullptr;
  Engine* previous_ = nullptr;
  bool paused_ = false;
};

}  // namespace platform

/*
 * Builds one scene with its services, publishes the services through their static Current() slots,
 * and drives everything a frame at a time. Construction order matters, because later steps read
 * what earlier ones loaded; teardown starts with the scene. Step runs a real frame, while
 * QuietFrames and SkipFrames let a caller count frames that would change nothing.
 */
#include "platform/scene/Engine.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/Scene.h"
#include "platform/services/Audio.h"
#include "platform/services/Clock.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/LocalAnalyticsLog.h"
#include "platform/services/Random.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SettingsStore.h"

namespace platform {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options) : options_(std::move(options)) {
  random_ = std::make_unique<Random>(options_.seed);
  Random::SetCurrent(random_.get());
  settings_ =
      options_.dataDir.empty() ? SettingsStore::InMemory() : SettingsStore::Open(options_.dataDir);
  if (options_.initialSettings) {
    // Set alone would leave other keys from the data folder in place, so the store is emptied
    // first; an empty map thus gives an empty store.
    settings_->DeleteAll();
    for (const auto& [key, value] : *options_.initialSettings) settings_->Set(key, value);
  }
  SettingsStore::SetCurrent(settings_.get());
  services_ =
      std::make_unique<ServiceSettings>(ServiceSettings::Load(options_.dataDir, options_.services));
  ServiceSettings::SetCurrent(services_.get());
  credentials_ = options_.dataDir.empty() || options_.reproducible
                     ? CredentialStore::InMemory()
                                          : CredentialStore::Open(options_.dataDir);
  CredentialStore::SetCurrent(credentials_.get());
  analytics_ = std::make_unique<LocalAnalyticsLog>(options_.dataDir);
  AnalyticsClient::SetCurrent(analytics_.get());
  // The client takes its options when it is made, so both adjustments come before that, and the CA
  // lookup needs services_ loaded.
  if (options_.reproducible) options_.http.offline = true;
  if (options_.http.caFile.empty()) options_.http.caFile = services_->Get("ca_file");
  http_ = std::make_unique<HttpClient>(options_.http);
  HttpClient::SetCurrent(http_.get());
  audio_ = std::make_unique<AudioMixer>();
  AudioMixer::SetCurrent(audio_.get());
  if (options_.clock != nullptr) WallClock::SetCurrent(options_.clock);
  // Without a clock in the options this is whichever clock is current already.
  clock_ = &WallClock::Current();
  input_ = std::make_unique<InputSystem>();
  input_->SetScreenSize(options_.screenWidth, options_.screenHeight);
  scene_ = std::make_unique<Scene>();
  // Until here Engine::Current() still gives the earlier engine, which is kept so that the
  // destructor can put it back.
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // The scene's OnDestroy handlers may still use the services.
  scene_.reset();
  // Each slot is cleared only while it still holds this engine's object, so one installed later by
  // another engine stays.
  if (HttpClient::Current() == http_.get()) HttpClient::SetCurrent(nullptr);
  http_.reset();
  if (SettingsStore::Current() == settings_.get()) SettingsStore::SetCurrent(nullptr);
  if (&ServiceSettings::Current() == services_.get()) ServiceSettings::SetCurrent(nullptr);
  if (CredentialStore::Current() == credentials_.get()) CredentialStore::SetCurrent(nullptr);
  if (AnalyticsClient::Current() == analytics_.get()) AnalyticsClient::SetCurrent(nullptr);
  if (AudioMixer::Current() == audio_.get()) AudioMixer::SetCurrent(nullptr);
  if (options_.clock != nullptr && &WallClock::Current() == options_.clock) {
    WallClock::SetCurrent(nullptr);
  }
  if (&Random::Current() == random_.get()) Random::SetCurrent(nullptr);
  if (g_current == this) g_current = previous_;
}

void Engine::Step() {
  input_->Dispatch(*scene_);
  scene_->RunStartPhase();
  scene_->RunUpdatePhase();
  scene_->AdvanceTweens();
  scene_->RunRoutines();
  // Replies arrive after this frame's updates and routines, so an Update first sees their effect
  // in the next frame.
  http_->Poll();
  scene_->EndFrame();
}

std::int64_t Engine::QuietFrames(std::int64_t behind) const {
  if (!input_->Quiet() || http_->Pending() > 0) return 0;
  return scene_->QuietFrames(behind);
}

void Engine::SkipFrames(std::int64_t n) { scene_->SkipFrames(n); }

void Engine::SetApplicationPause(bool paused) {
  // Set before the broadcast, so a handler that asks applicationPaused() gets the new value.
  paused_ = paused;
  input_->NotePause(paused);
  scene_->BroadcastApplicationPause(paused);
}

std::int64_t Engine::frameCount() const { return scene_->frameCount(); }

Engine* Engine::Current() { return g_current; }

}  // namespace platform

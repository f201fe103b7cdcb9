#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string>

#include "platform/services/Audio.h"
#include "platform/services/Log.h"

namespace {

// ALSA's library prints its own errors on stderr, a dozen lines when there
// is no card, before SDL can say anything. Its error handler is replaced
// with one that says nothing: the one line below tells the player.
extern "C" void SilentAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
  static const bool done = [] {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // Kept open: SDL opens the same library, and the handler lives in it.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return false;
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(&SilentAlsaError);
    return true;
  }();
  (void)done;
}

}  // namespace

namespace platform {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(AudioMixer* mixer, int sampleRate) {
  Close();
  if (mixer == nullptr) return false;
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("Audio", std::string("no sound device, playing silently: ") + SDL_GetError());
    return false;
  }
  ownsSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  mixer_ = mixer;
  // No allowed changes: SDL converts to whatever the card takes (s16 and so
  // on), so the callback always sees float stereo.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    Log::Warn("Audio", std::string("no sound device, playing silently: ") + SDL_GetError());
    mixer_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return false;
  }
  sampleRate_ = have.freq;
  channels_ = have.channels;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  mixer_ = nullptr;
  if (ownsSubsystem_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
  }
}

void SdlAudioDevice::Callback(void* userdata, std::uint8_t* stream, int len) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  const int channels = self->channels_ > 0 ? self->channels_ : 2;
  const int frames = len / static_cast<int>(sizeof(float) * channels);
  if (self->mixer_ == nullptr) {
    SDL_memset(stream, 0, static_cast<std::size_t>(len));
    return;
  }
  self->mixer_->Mix(reinterpret_cast<float*>(stream), frames, channels, self->sampleRate_);
}

}  // namespace platform

#pragma once

#include <cstdint>

namespace platform {

class AudioMixer;

// The sound card, fed from an AudioMixer on SDL's audio thread. When no
// device can be opened it logs one line and the game plays silently.
class SdlAudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Starts pulling from mixer (not owned; it must outlive Close()).
  bool Open(AudioMixer* mixer, int sampleRate = 44100);
  void Close();
  bool IsOpen() const { return device_ != 0; }
  int SampleRate() const { return sampleRate_; }

 private:
  static void Callback(void* userdata, std::uint8_t* stream, int len);

  AudioMixer* mixer_ = nullptr;
  std::uint32_t device_ = 0;
  int sampleRate_ = 0;
  int channels_ = 0;
  bool ownsSubsystem_ = false;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A sound held in memory: mono 16-bit samples, as a sound card plays them
// and at half the memory of floats (the music loops are long).
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<std::int16_t> pcm;

  std::size_t size() const { return pcm.size(); }
  // Sample i in [-1, 1].
  float Sample(std::size_t i) const { return static_cast<float>(pcm[i]) / 32767.0f; }
  // Stores samples in [-1, 1]; louder ones are clipped.
  void SetSamples(std::span<const float> samples);
  std::vector<float> Samples() const;

  float LengthSeconds() const {
    return sampleRate > 0 ? static_cast<float>(pcm.size()) / sampleRate : 0.0f;
  }
};

class AudioMixer;

// A playing voice, as the game's audio sources are: clip, volume (0..1),
// pitch (playback rate), loop, play, stop.
class AudioSource {
 public:
  void SetClip(std::shared_ptr<const AudioClip> clip);
  std::shared_ptr<const AudioClip> Clip() const;
  void SetVolume(float volume);
  float Volume() const;
  void SetPitch(float pitch);
  float Pitch() const;
  void SetLoop(bool loop);
  bool Loop() const;
  void SetMute(bool mute);
  bool Mute() const;

  void Play();  // restarts from the beginning
  void Stop();
  bool IsPlaying() const;

 private:
  friend class AudioMixer;
  explicit AudioSource(AudioMixer* mixer) : mixer_(mixer) {}
  AudioMixer* mixer_;
  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playing_ = false;
  double cursor_ = 0.0;
};

// Mixes every source. The SDL backend pulls samples from Mix() on its audio
// thread; without a device nothing pulls and the game is silent. Every Play
// is recorded so that tests can see which clip played at what volume.
class AudioMixer {
 public:
  struct PlayRecord {
    std::string clip;
    float volume;
    bool loop;
  };

  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  std::shared_ptr<AudioSource> CreateSource();

  // Master mute; sources keep their state.
  void SetMasterMute(bool mute);
  bool MasterMute() const;

  // Fills out with frames * channels interleaved samples.
  void Mix(float* out, int frames, int channels, int sampleRate);

  std::vector<PlayRecord> Played() const;
  void ClearPlayed();

  static AudioMixer* Current();
  static void SetCurrent(AudioMixer* mixer);

 private:
  friend class AudioSource;
  mutable std::recursive_mutex mutex_;
  std::vector<std::weak_ptr<AudioSource>> sources_;
  std::vector<PlayRecord> played_;
  bool masterMute_ = false;
};

}  // namespace platform

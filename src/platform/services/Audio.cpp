/*
 * Keeps playing voices and adds them together into interleaved float output on request. A source
 * changes its state under its mixer's mutex, and Mix() reads that state and moves the position
 * under the same mutex, so a setter waits while a block is mixed. The mixer holds its sources
 * weakly: dropping the last shared pointer ends a voice, and destroying the mixer clears the back
 * pointer in those still alive, which then work without a lock.
 */
#include "platform/services/Audio.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioClip::SetSamples(std::span<const float> samples) {
  pcm.resize(samples.size());
  // Scaling by 32767 both ways keeps the range symmetric: -1.0 is stored as -32767 and read back
  // as exactly -1.0.
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
}

std::vector<float> AudioClip::Samples() const {
  std::vector<float> out(pcm.size());
  for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = Sample(i);
  return out;
}

namespace {
AudioMixer* g_currentMixer = nullptr;

// Every accessor takes the mixer's lock: the audio thread reads the same
// fields while it mixes. A source that outlived its mixer has no lock to take.
std::unique_lock<std::recursive_mutex> Guard(std::recursive_mutex* mutex) {
  return mutex != nullptr ? std::unique_lock(*mutex) : std::unique_lock<std::recursive_mutex>();
}
}  // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  clip_ = std::move(clip);
  // The position counts samples of the old clip, so it starts over; playing_ stays, and a playing
  // source goes on with the new clip.
  cursor_ = 0.0;
}

std::shared_ptr<const AudioClip> AudioSource::Clip() const {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  return clip_;
}

void AudioSource::SetVolume(float volume) {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  // NaN would pass through clamp unchanged, so non-finite values become silence first.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioSource::Volume() const {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  return volume_;
}

void AudioSource::SetPitch(float pitch) {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  // A non-finite rate falls back to normal speed; zero and negative ones are kept and make Mix()
  // hold the position.
  pitch_ = std::isfinite(pitch) ? pitch : 1.0f;
}

float AudioSource::Pitch() const {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  return pitch_;
}

void AudioSource::SetLoop(bool loop) {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  loop_ = loop;
}

bool AudioSource::Loop() const {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  return loop_;
}

void AudioSource::SetMute(bool mute) {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  mute_ = mute;
}

bool AudioSource::Mute() const {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  return mute_;
}

void AudioSource::Play() {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  cursor_ = 0.0;
  if (!clip_) {
    playing_ = false;
    return;
  }
  playing_ = true;
  if (mixer_ != nullptr) mixer_->played_.push_back({clip_->name, volume_, loop_});
}

void AudioSource::Stop() {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  playing_ = false;
  cursor_ = 0.0;
}

bool AudioSource::IsPlaying() const {
  auto lock = Guard(mixer_ != nullptr ? &mixer_->mutex_ : nullptr);
  return playing_;
}

AudioMixer::AudioMixer() = default;

AudioMixer::~AudioMixer() {
  std::lock_guard lock(mutex_);
  for (auto& weak : sources_) {
    if (auto source = weak.lock()) source->mixer_ = nullptr;
  }
  // Another mixer installed meanwhile stays current.
  if (g_currentMixer == this) g_currentMixer = nullptr;
}

std::shared_ptr<AudioSource> AudioMixer::CreateSource() {
  std::shared_ptr<AudioSource> source(new AudioSource(this));
  std::lock_guard lock(mutex_);
  // Entries of dropped sources are removed here; Mix() only skips them.
  std::erase_if(sources_, [](const std::weak_ptr<AudioSource>& w) { return w.expired(); });
  sources_.push_back(source);
  return source;
}

void AudioMixer::SetMasterMute(bool mute) {
  std::lock_guard lock(mutex_);
  masterMute_ = mute;
}

bool AudioMixer::MasterMute() const {
  std::lock_guard lock(mutex_);
  return masterMute_;
}

void AudioMixer::Mix(float* out, int frames, int channels, int sampleRate) {
  if (out == nullptr || frames <= 0 || channels <= 0) return;
  std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.0f);
  // The buffer is already zeroed, so a bad rate yields silence, not stale samples.
  if (sampleRate <= 0) return;

  std::lock_guard lock(mutex_);
  for (auto& weak : sources_) {
    auto source = weak.lock();
    if (!source || !source->playing_ || !source->clip_) continue;
    const AudioClip& clip = *source->clip_;
    const auto length = static_cast<double>(clip.size());
    if (length == 0 || clip.sampleRate <= 0) {
      source->playing_ = false;
      continue;
    }
    // A paused-by-pitch source holds its place and adds nothing.
    const double step = static_cast<double>(source->pitch_) * clip.sampleRate / sampleRate;
    // step is clip samples per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz gives 0.5.
    if (step <= 0.0) continue;
    // Muted voices still advance, so unmuting resumes where the sound is now.
    const bool audible = !masterMute_ && !source->mute_ && source->volume_ > 0.0f;
    const float gain = source->volume_;
    double cursor = source->cursor_;
    for (int f = 0; f < frames; ++f) {
      if (cursor >= length) {
        if (!source->loop_) {
          source->playing_ = false;
          break;
        }
        // Keeps the overshoot, so the loop stays in time: with length 100, 100.5 becomes 0.5.
        cursor = std::fmod(cursor, length);
      }
      if (audible) {
        const auto i = static_cast<std::size_t>(cursor);
        const double frac = cursor - static_cast<double>(i);
        const float a = clip.Sample(i);
        float b = 0.0f;
        if (i + 1 < clip.size()) {
          b = clip.Sample(i + 1);
        } else if (source->loop_) {
          // Blends the last sample into the first to join the loop; without looping, the sound
          // blends towards 0.
          b = clip.Sample(0);
        }
        const float sample = static_cast<float>(a + (b - a) * frac) * gain;
        float* frame = out + static_cast<std::size_t>(f) * channels;
        for (int c = 0; c < channels; ++c) frame[c] += sample;
      }
      cursor += step;
    }
    // A position at or past the end is dealt with on the next call, so playing_ can stay true
    // until then.
    source->cursor_ = source->playing_ ? cursor : 0.0;
  }
  // Clamped once after all voices: 0.8 + 0.7 - 0.6 gives 0.9, where clamping midway would give
  // 0.4.
  for (int i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::vector<AudioMixer::PlayRecord> AudioMixer::Played() const {
  std::lock_guard lock(mutex_);
  return played_;
}

void AudioMixer::ClearPlayed() {
  std::lock_guard lock(mutex_);
  played_.clear();
}

AudioMixer* AudioMixer::Current() { return g_currentMixer; }

void AudioMixer::SetCurrent(AudioMixer* mixer) { g_currentMixer = mixer; }

}  // namespace platform

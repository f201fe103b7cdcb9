#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Audio.h"

namespace platform {

// A small offline synthesizer: voices (oscillator, envelope, pitch sweep,
// filters) are rendered into one mono buffer that becomes an AudioClip.
class Synth {
 public:
  enum class Wave { Sine, Triangle, Square, Saw, Noise };

  // Times in seconds; sustain is a level 0..1 held until the release.
  struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;
  };

  struct Voice {
    Wave wave = Wave::Sine;
    float frequency = 440.0f;
    // When above 0, the pitch glides exponentially to it over the held time.
    float frequencyEnd = 0.0f;
    // Time held before the release starts; a voice without sustain rings
    // at least through its attack and decay.
    float duration = 0.2f;
    float gain = 0.5f;
    Envelope envelope;
    float duty = 0.5f;  // square only
    // One-pole filters on this voice; 0 leaves the band open.
    float lowPass = 0.0f;
    float highPass = 0.0f;
    // Vibrato rate in Hz, depth in semitones.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
  };

  // wrap: a looping clip, where sound past the end continues at the start.
  explicit Synth(float lengthSeconds, int sampleRate = 22050, bool wrap = false,
                 std::uint32_t seed = 1);

  int SampleRate() const { return sampleRate_; }
  float LengthSeconds() const;
  const std::vector<float>& Samples() const { return samples_; }

  // Adds a voice starting at the given time; what falls past the end is cut
  // (or wrapped to the start on a looping clip).
  void Add(const Voice& voice, float startSeconds);
  // Filters and effects on everything added so far.
  void LowPass(float cutoffHz);
  void HighPass(float cutoffHz);
  void Echo(float delaySeconds, float feedback, int repeats = 3);

  // Scales the mix down to peak when it is louder, and fades the first and
  // last milliseconds of a one-shot sound so that it starts and ends without
  // a click.
  std::shared_ptr<AudioClip> ToClip(const std::string& name, float peak = 0.9f) const;

  // Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
  static float NoteFrequency(int midiNote);
  // Envelope level at time t of a voice held for duration seconds.
  static float EnvelopeAt(const Envelope& env, float duration, float t);

 private:
  float NextNoise();

  int sampleRate_;
  bool wrap_;
  std::uint32_t noise_;
  std::vector<float> samples_;
};

}  // namespace platform

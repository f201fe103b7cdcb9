/*
 * Renders voices sample by sample into one mono float buffer and turns that buffer into an
 * AudioClip. Add mixes onto what is already there, while LowPass, HighPass and Echo work on the
 * whole buffer, so a voice added after them is untouched by them and the order of calls shapes the
 * sound. Noise comes from one generator state seeded in the constructor, so the same calls in the
 * same order repeat exactly. ToClip scales and fades a copy, which leaves the mix as it was.
 */
#include "platform/services/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int kTableSize = 4096;
// Samples between two exact pitch and envelope evaluations in Add. It must stay a power of two,
// because Add masks the sample number with kControlStep - 1.
constexpr long long kControlStep = 16;

// A sine table keeps rendering cheap even in unoptimised builds.
const std::array<float, kTableSize + 1>& SineTable() {
  // The extra last entry lets Sine read table[i + 1] at i = 4095 without wrapping.
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}

// phase in [0, 1)
float Sine(double phase) {
  const auto& table = SineTable();
  const double pos = phase * kTableSize;
  const int i = static_cast<int>(pos);
  const float frac = static_cast<float>(pos - i);
  return table[i] + (table[i + 1] - table[i]) * frac;
}

// The share of the remaining distance a one-pole filter covers per sample: 1000 Hz at 22050 gives
// about 0.25. A low-pass with the result 1 follows its input exactly.
float OnePoleCoefficient(float cutoffHz, int sampleRate) {
  if (cutoffHz <= 0 || sampleRate <= 0) return 1.0f;
  return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / sampleRate));
}

}  // namespace

// A zero noise state would stay zero through every xorshift step, so seed 0 becomes 1. The buffer
// size uses sampleRate_, which therefore has to be declared before samples_.
Synth::Synth(float lengthSeconds, int sampleRate, bool wrap, std::uint32_t seed)
    : sampleRate_(sampleRate > 0 ? sampleRate : 22050),
      wrap_(wrap),
      noise_(seed != 0 ? seed : 1),
      samples_(static_cast<std::size_t>(std::max(0.0f, lengthSeconds) * sampleRate_), 0.0f) {}

float Synth::LengthSeconds() const {
  return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

float Synth::NoteFrequency(int midiNote) {
  return static_cast<float>(440.0 * std::pow(2.0, (midiNote - 69) / 12.0));
}

float Synth::EnvelopeAt(const Envelope& env, float duration, float t) {
  if (t < 0) return 0;
  // A struck sound (no sustain) rings through its decay however short the hold.
  if (env.sustain <= 0) duration = std::max(duration, env.attack + env.decay);
  auto held = [&](float u) {
    if (u < env.attack) return env.attack > 0 ? u / env.attack : 1.0f;
    u -= env.attack;
    if (u < env.decay) return 1.0f - (1.0f - env.sustain) * (env.decay > 0 ? u / env.decay : 1.0f);
    return env.sustain;
  };
  if (t < duration) return held(t);
  // The release fades from the level actually reached, not from sustain: a hold of 0.05 s in a 0.1
  // s attack is released from 0.5.
  const float atRelease = held(duration);
  const float r = t - duration;
  if (env.release <= 0 || r >= env.release) return 0;
  return atRelease * (1.0f - r / env.release);
}

float Synth::NextNoise() {
  // xorshift32: the same noise on every run and platform.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  return static_cast<float>(noise_) / 2147483648.0f - 1.0f;
}

void Synth::Add(const Voice& v, float startSeconds) {
  if (samples_.empty() || v.gain == 0 || v.frequency <= 0) return;
  float hold = std::max(0.0f, v.duration);
  // Has to match the longer hold in EnvelopeAt, or the loop would end before the decay has rung
  // out.
  if (v.envelope.sustain <= 0) hold = std::max(hold, v.envelope.attack + v.envelope.decay);
  const float total = hold + std::max(0.0f, v.envelope.release);
  const auto count = static_cast<long long>(total * sampleRate_);
  const auto start = static_cast<long long>(startSeconds * sampleRate_);
  const auto size = static_cast<long long>(samples_.size());
  const double dt = 1.0 / sampleRate_;
  const bool sweep = v.frequencyEnd > 0 && v.duration > 0;
  // Change of the pitch's logarithm per second: 440 to 880 Hz in 0.5 s gives 1.386, so at 0.25 s
  // the factor is 1.414, or 622 Hz.
  const double sweepRate = sweep ? std::log(v.frequencyEnd / v.frequency) / v.duration : 0.0;
  const float lpA = OnePoleCoefficient(v.lowPass, sampleRate_);
  const float hpA = OnePoleCoefficient(v.highPass, sampleRate_);
  double phase = 0.0;
  float lp = 0.0f;
  float hpLow = 0.0f;
  float held = 0.0f;  // sample-and-hold for noise pitch
  double increment = 0.0;
  float level = 0.0f;
  float levelStep = 0.0f;
  for (long long n = 0; n < count; ++n) {
    long long index = start + n;
    // A negative start drops the part before the buffer, on a looping clip too.
    if (index < 0) continue;
    if (index >= size) {
      if (!wrap_) break;
      index %= size;
    }
    const double t = n * dt;
    // Pitch moves slowly: work it out every few samples only.
    if ((n & (kControlStep - 1)) == 0 || increment == 0.0) {
      double freq = v.frequency;
      // The time is capped at the duration, so the pitch rests at frequencyEnd through the
      // release.
      if (sweep) freq *= std::exp(sweepRate * std::min<double>(t, v.duration));
      if (v.vibratoDepth != 0 && v.vibratoRate > 0) {
        const double cycle = std::fmod(t * v.vibratoRate, 1.0);
        freq *= std::exp2(v.vibratoDepth * Sine(cycle) / 12.0);
      }
      increment = freq * dt;
      // The envelope is straight between control points, so a line through
      // them follows it closely.
      const float t0 = static_cast<float>(t);
      level = EnvelopeAt(v.envelope, v.duration, t0);
      const float next =
          EnvelopeAt(v.envelope, v.duration, static_cast<float>(t + kControlStep * dt));
      levelStep = (next - level) / kControlStep;
    } else {
      level += levelStep;
    }
    phase += increment;
    const bool wrapped = phase >= 1.0;
    if (wrapped) phase -= std::floor(phase);
    float s = 0.0f;
    switch (v.wave) {
      case Wave::Sine:
        s = Sine(phase);
        break;
      case Wave::Triangle:
        s = static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        break;
      case Wave::Square:
        s = phase < v.duty ? 0.8f : -0.8f;
        break;
      case Wave::Saw:
        s = static_cast<float>(2.0 * phase - 1.0) * 0.8f;
        break;
      case Wave::Noise:
        // A new random value each cycle: the frequency sets the noise colour.
        if (wrapped || n == 0) held = NextNoise();
        s = held;
        break;
    }
    if (v.lowPass > 0) {
      lp += lpA * (s - lp);
      s = lp;
    }
    if (v.highPass > 0) {
      // hpLow follows the low band, and subtracting it leaves the highs.
      hpLow += hpA * (s - hpLow);
      s -= hpLow;
    }
    samples_[static_cast<std::size_t>(index)] += s * v.gain * std::max(level, 0.0f);
  }
}

void Synth::LowPass(float cutoffHz) {
  const float a = OnePoleCoefficient(cutoffHz, sampleRate_);
  // A looping buffer starts the filter from its last sample, so that the seam does not begin with
  // a rise from silence.
  float y = wrap_ && !samples_.empty() ? samples_.back() : 0.0f;
  for (float& s : samples_) {
    y += a * (s - y);
    s = y;
  }
}

void Synth::HighPass(float cutoffHz) {
  const float a = OnePoleCoefficient(cutoffHz, sampleRate_);
  float low = 0.0f;
  for (float& s : samples_) {
    low += a * (s - low);
    s -= low;
  }
}

void Synth::Echo(float delaySeconds, float feedback, int repeats) {
  const auto delay = static_cast<std::size_t>(delaySeconds * sampleRate_);
  if (delay == 0 || samples_.empty()) return;
  // Each repeat is taken from this copy, so echoes are not echoed again; feedback 0.5 gives gains
  // of 0.5, 0.25 and 0.125.
  const std::vector<float> dry = samples_;
  float gain = 1.0f;
  for (int r = 1; r <= repeats; ++r) {
    gain *= feedback;
    const std::size_t offset = delay * r;
    for (std::size_t i = 0; i < dry.size(); ++i) {
      std::size_t j = i + offset;
      if (j >= samples_.size()) {
        if (!wrap_) break;
        j %= samples_.size();
      }
      samples_[j] += dry[i] * gain;
    }
  }
}

std::shared_ptr<AudioClip> Synth::ToClip(const std::string& name, float peak) const {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = sampleRate_;
  std::vector<float> samples = samples_;
  float loudest = 0.0f;
  for (float s : samples) loudest = std::max(loudest, std::fabs(s));
  if (loudest > peak && loudest > 0) {
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
  }
  if (!wrap_) {
    // A 2 ms ramp, 44 samples at 22050 Hz, capped at half the clip so that the two ramps never
    // overlap.
    const std::size_t fade = std::min<std::size_t>(sampleRate_ / 500, samples.size() / 2);
    for (std::size_t i = 0; i < fade; ++i) {
      const float g = static_cast<float>(i) / static_cast<float>(fade);
      samples[i] *= g;
      samples[samples.size() - 1 - i] *= g;
    }
  }
  clip->SetSamples(samples);
  return clip;
}

}  // namespace platform

/*
 * Renders short voices into a sample buffer and measures the result: zero crossings stand in for
 * pitch, peak and RMS for level. Held builds a voice with a flat envelope so that the oscillator
 * is seen alone, and tests that need a filter or a pitch sweep set that field before Add mixes the
 * voice in. LowPass and Echo work on what is already mixed, so they come after Add.
 */
#include "platform/services/Synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Synth;

// Counts sign changes between neighbouring samples, about two per cycle of a plain wave. Zero
// counts as positive, so silence gives 0 and -1, 0, 1 gives one crossing. A range running past the
// end is cut to the buffer.
int ZeroCrossings(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to && i < s.size(); ++i) {
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  }
  return n;
}

float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

// Needs from < to and to within the buffer: the range is not clamped as in ZeroCrossings, and an
// empty one would divide by zero.
float Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
  return static_cast<float>(std::sqrt(sum / (to - from)));
}

Synth::Voice Held(Synth::Wave wave, float freq, float seconds, float gain) {
  Synth::Voice v;
  v.wave = wave;
  v.frequency = freq;
  v.duration = seconds;
  v.gain = gain;
  // Attack, decay, sustain level, release: full level from the first sample, and no tail after the
  // duration.
  v.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  return v;
}

TEST(SynthTest, OscillatorsHaveTheirPitchAndLevel) {
  struct Case {
    Synth::Wave wave;
    float peak;
  };
  // At gain 0.5 square and saw are expected to peak at 0.4, so they are mixed at 0.8 of the level
  // of sine and triangle.
  for (Case c : {Case{Synth::Wave::Sine, 0.5f}, Case{Synth::Wave::Triangle, 0.5f},
                 Case{Synth::Wave::Square, 0.4f}, Case{Synth::Wave::Saw, 0.4f}}) {
    Synth s(1.0f, 22050);
    s.Add(Held(c.wave, 441.0f, 1.0f, 0.5f), 0);
    // 441 cycles cross zero twice each.
    EXPECT_NEAR(ZeroCrossings(s.Samples(), 0, s.Samples().size()), 882, 4)
        << static_cast<int>(c.wave);
    EXPECT_NEAR(Peak(s.Samples()), c.peak, 0.02f) << static_cast<int>(c.wave);
  }
}

TEST(SynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
  const Synth::Envelope env{0.1f, 0.2f, 0.5f, 0.4f};
  struct Point {
    float t;
    float level;
  };
  // With a hold of 1 s, t=0.2 is halfway down the decay from 1 to 0.5, hence 0.75, and t=1.2 is
  // halfway through the 0.4 s release from 0.5, hence 0.25.
  for (Point p :
       {Point{-0.1f, 0}, Point{0, 0}, Point{0.05f, 0.5f}, Point{0.1f, 1.0f}, Point{0.2f, 0.75f},
        Point{0.3f, 0.5f}, Point{0.9f, 0.5f}, Point{1.2f, 0.25f}, Point{1.4f, 0}, Point{3.0f, 0}}) {
    EXPECT_NEAR(Synth::EnvelopeAt(env, 1.0f, p.t), p.level, 1e-4) << "t=" << p.t;
  }
  // A struck sound rings through its decay even with no hold.
  EXPECT_NEAR(Synth::EnvelopeAt({0.01f, 0.2f, 0.0f, 0.0f}, 0.0f, 0.11f), 0.5f, 1e-4);
  // Released during the attack: the release starts from where the rise got to.
  EXPECT_NEAR(Synth::EnvelopeAt(env, 0.05f, 0.25f), 0.25f, 1e-4);
}

TEST(SynthTest, PitchSweepMovesTowardItsEnd) {
  Synth s(1.0f, 22050);
  auto v = Held(Synth::Wave::Sine, 200.0f, 1.0f, 0.5f);
  v.frequencyEnd = 800.0f;
  s.Add(v, 0);
  const auto& x = s.Samples();
  const int first = ZeroCrossings(x, 0, 2205);
  const int last = ZeroCrossings(x, x.size() - 2205, x.size());
  EXPECT_NEAR(first, 2 * 200 * 0.1 * 1.07, 6);  // about 214 Hz over the first tenth
  // About 744 Hz over the last tenth, so some 149 crossings.
  EXPECT_NEAR(last, 2 * 800 * 0.1 * 0.93, 10);
}

TEST(SynthTest, VoicesMixAtTheirStartAndStopAtTheEnd) {
  Synth s(0.5f, 1000);
  s.Add(Held(Synth::Wave::Square, 50.0f, 0.1f, 0.5f), 0.2f);
  const auto& x = s.Samples();
  // At 1000 samples a second an index is a millisecond: the voice fills 200 to 299. The silence
  // check below starts at 301 to leave room for rounding at the end.
  EXPECT_EQ(Peak(std::vector<float>(x.begin(), x.begin() + 200)), 0.0f);
  EXPECT_GT(Peak(std::vector<float>(x.begin() + 200, x.begin() + 300)), 0.3f);
  EXPECT_EQ(Peak(std::vector<float>(x.begin() + 301, x.end())), 0.0f);

  // Past the end a one-shot is cut, a loop wraps to the start.
  Synth cut(0.5f, 1000);
  cut.Add(Held(Synth::Wave::Square, 50.0f, 0.2f, 0.5f), 0.4f);
  EXPECT_EQ(Peak(std::vector<float>(cut.Samples().begin(), cut.Samples().begin() + 100)), 0.0f);
  Synth loop(0.5f, 1000, true);
  loop.Add(Held(Synth::Wave::Square, 50.0f, 0.2f, 0.5f), 0.4f);
  // The voice runs from 0.4 to 0.6 s in a 0.5 s loop, so its last 0.1 s lands on samples 0 to 99.
  EXPECT_GT(Peak(std::vector<float>(loop.Samples().begin(), loop.Samples().begin() + 90)), 0.3f);

  Synth early(0.5f, 1000);
  // A negative start drops the part before zero: 0.2 s begun at -0.1 leaves 0.1 s audible.
  early.Add(Held(Synth::Wave::Square, 50.0f, 0.2f, 0.5f), -0.1f);
  EXPECT_GT(Peak(std::vector<float>(early.Samples().begin(), early.Samples().begin() + 90)), 0.3f);
  EXPECT_EQ(Peak(std::vector<float>(early.Samples().begin() + 101, early.Samples().end())), 0.0f);
}

TEST(SynthTest, FiltersCutTheirBand) {
  auto level = [](float cutoff, bool low, float freq) {
    Synth s(0.5f, 22050);
    auto v = Held(Synth::Wave::Sine, freq, 0.5f, 0.5f);
    if (low)
      v.lowPass = cutoff;
    else
      v.highPass = cutoff;
    s.Add(v, 0);
    // Skips the first tenth of a second, so the filter's settling does not count.
    return Rms(s.Samples(), 2205, s.Samples().size());
  };
  // The RMS of a sine is its peak over the square root of 2, here about 0.354.
  const float open = 0.5f / std::sqrt(2.0f);
  EXPECT_NEAR(level(200, true, 100), open, 0.05f);
  EXPECT_LT(level(200, true, 4000), open * 0.15f);
  EXPECT_NEAR(level(200, false, 4000), open, 0.05f);
  EXPECT_LT(level(2000, false, 60), open * 0.1f);

  Synth whole(0.5f, 22050);
  whole.Add(Held(Synth::Wave::Sine, 5000, 0.5f, 0.5f), 0);
  const float before = Rms(whole.Samples(), 2205, whole.Samples().size());
  whole.LowPass(300);
  EXPECT_LT(Rms(whole.Samples(), 2205, whole.Samples().size()), before * 0.15f);
}

TEST(SynthTest, NoiseIsRepeatableBySeed) {
  auto render = [](std::uint32_t seed) {
    Synth s(0.2f, 22050, false, seed);
    s.Add(Held(Synth::Wave::Noise, 22050, 0.2f, 0.5f), 0);
    return s.Samples();
  };
  EXPECT_EQ(render(3), render(3));
  EXPECT_NE(render(3), render(4));
  const auto n = render(3);
  EXPECT_GT(Rms(n, 0, n.size()), 0.2f);
  // Independent random samples change sign about half the time, some 2205 times in these 4410.
  // Noise that held each value for several samples would fall short.
  EXPECT_GT(ZeroCrossings(n, 0, n.size()), 2000);
}

TEST(SynthTest, EchoRepeatsQuieter) {
  Synth s(1.0f, 1000);
  s.Add(Held(Synth::Wave::Square, 100.0f, 0.05f, 0.5f), 0);
  // Two repeats 0.3 s apart, each at half the level before: the square's 0.4 peak returns as 0.2
  // at sample 300 and 0.1 at 600. A third would show at 900.
  s.Echo(0.3f, 0.5f, 2);
  const auto& x = s.Samples();
  EXPECT_NEAR(Peak({x.begin() + 300, x.begin() + 350}), 0.2f, 0.01f);
  EXPECT_NEAR(Peak({x.begin() + 600, x.begin() + 650}), 0.1f, 0.01f);
  EXPECT_EQ(Peak({x.begin() + 900, x.end()}), 0.0f);
}

TEST(SynthTest, ClipsAreLimitedAndStartAndEndSilent) {
  Synth s(0.2f, 22050);
  // Four squares in phase, each peaking near 0.72, add up to about 2.9, well over the limit.
  for (int i = 0; i < 4; ++i) s.Add(Held(Synth::Wave::Square, 300.0f, 0.2f, 0.9f), 0);
  auto clip = s.ToClip("loud", 0.9f);
  EXPECT_EQ(clip->name, "loud");
  EXPECT_EQ(clip->sampleRate, 22050);
  ASSERT_EQ(clip->size(), s.Samples().size());
  EXPECT_NEAR(Peak(clip->Samples()), 0.9f, 1e-4);
  // A square starts at full level, so a zero here shows that the clip's edges are faded.
  EXPECT_EQ(clip->Sample(0), 0.0f);
  EXPECT_NEAR(clip->Sample(clip->size() - 1), 0.0f, 0.03f);

  Synth quiet(0.1f, 22050);
  quiet.Add(Held(Synth::Wave::Sine, 300.0f, 0.1f, 0.2f), 0);
  EXPECT_NEAR(Peak(quiet.ToClip("quiet")->Samples()), 0.2f, 0.01f);  // not raised

  Synth empty(0.0f);
  empty.Add(Held(Synth::Wave::Sine, 300.0f, 0.1f, 0.2f), 0);
  EXPECT_EQ(empty.ToClip("empty")->size(), 0u);
}

TEST(SynthTest, NotesAreEqualTempered) {
  EXPECT_FLOAT_EQ(Synth::NoteFrequency(69), 440.0f);
  EXPECT_FLOAT_EQ(Synth::NoteFrequency(81), 880.0f);
  // Nine semitones below 440: 440 * 2^(-9/12) is about 261.626.
  EXPECT_NEAR(Synth::NoteFrequency(60), 261.626f, 0.01f);
}

}  // namespace

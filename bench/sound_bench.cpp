#include <benchmark/benchmark.h>

#include "platform/services/Synth.h"
#include "sound/SoundTool.h"

// Every cue and music track, as made once at start-up.
static void BM_SynthesizeAllSounds(benchmark::State& state) {
  for (auto _ : state) {
    auto clips = SoundTool::Synthesize();
    benchmark::DoNotOptimize(clips);
  }
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);

// One second of a held, vibrato, filtered voice.
static void BM_SynthVoiceSecond(benchmark::State& state) {
  platform::Synth::Voice v;
  v.wave = platform::Synth::Wave::Triangle;
  v.duration = 1.0f;
  v.envelope = {0.01f, 0.1f, 0.7f, 0.0f};
  v.lowPass = 2000;
  v.vibratoRate = 5;
  v.vibratoDepth = 0.1f;
  for (auto _ : state) {
    platform::Synth s(1.0f);
    s.Add(v, 0);
    benchmark::DoNotOptimize(s.Samples().data());
  }
}
BENCHMARK(BM_SynthVoiceSecond)->Unit(benchmark::kMicrosecond);

/*
 * Calls Mix directly for most checks, with no sound device, and judges the mixer by the peak of
 * the returned buffer and by whether a source says it is still playing. The usual order is to make
 * a source, give it a clip, set volume, pitch or loop, call Play and then pull frames; how far a
 * voice has got is told by how many frames were pulled. Two tests go through an SDL device and
 * pick its driver with the process-wide SDL_AUDIODRIVER variable, so the one that names a bad
 * driver sets "dummy" again afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudioDevice.h"
#include "platform/services/Audio.h"
#include "platform/services/Log.h"

using platform::AudioClip;
using platform::AudioMixer;

namespace {

// A 440 Hz sine at 44100 Hz, the rate MixFrames asks for, so at pitch 1 one clip sample feeds one
// output frame. A wave takes about 100 samples (44100 / 440), so a mix of 512 frames holds about
// five and its peak comes close to the amplitude.
std::shared_ptr<const AudioClip> Tone(const std::string& name, int samples,
                                      float amplitude = 0.5f) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 44100;
  std::vector<float> wave(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    wave[static_cast<std::size_t>(i)] =
        amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / 44100.0f);
  }
  clip->SetSamples(wave);
  return clip;
}

float Peak(const std::vector<float>& buffer) {
  float peak = 0.0f;
  for (float s : buffer) peak = std::max(peak, std::fabs(s));
  return peak;
}

// The buffer starts at 7.0, a value the mixer must not put out, so a Mix that adds to the buffer
// or leaves part of it unwritten shows as a peak near 7 instead of passing for silence.
std::vector<float> MixFrames(AudioMixer& mixer, int frames, int channels = 2) {
  std::vector<float> out(static_cast<std::size_t>(frames * channels), 7.0f);
  mixer.Mix(out.data(), frames, channels, 44100);
  return out;
}

TEST(AudioMixer, PlayingClipIsHeardAndMutesSilenceIt) {
  AudioMixer mixer;
  auto source = mixer.CreateSource();
  source->SetClip(Tone("tone", 44100));
  EXPECT_EQ(Peak(MixFrames(mixer, 512)), 0.0f) << "nothing plays before Play, buffer is cleared";

  source->Play();
  EXPECT_GT(Peak(MixFrames(mixer, 512)), 0.4f);

  source->SetMute(true);
  EXPECT_EQ(Peak(MixFrames(mixer, 512)), 0.0f);
  EXPECT_TRUE(source->IsPlaying()) << "a muted voice keeps playing";
  source->SetMute(false);

  mixer.SetMasterMute(true);
  EXPECT_EQ(Peak(MixFrames(mixer, 512)), 0.0f);
  mixer.SetMasterMute(false);
  EXPECT_GT(Peak(MixFrames(mixer, 512)), 0.4f);

  source->SetVolume(0.5f);
  // Amplitude 0.5 times volume 0.5 gives 0.25; 2048 frames hold about twenty waves, so some sample
  // falls close to a crest.
  const float half = Peak(MixFrames(mixer, 2048));
  EXPECT_NEAR(half, 0.25f, 0.02f);

  source->Stop();
  EXPECT_EQ(Peak(MixFrames(mixer, 512)), 0.0f);
}

TEST(AudioMixer, StereoFramesCarryTheSameSampleAndSumsAreClipped) {
  AudioMixer mixer;
  std::vector<std::shared_ptr<platform::AudioSource>> voices;
  // Four equal voices started together are in phase: their crests add up to 4 * 0.9 = 3.6, far
  // over the limit. The peak must then be exactly 1.0, which shows that the sum was cut and not
  // scaled down below it.
  for (int i = 0; i < 4; ++i) {
    auto s = mixer.CreateSource();
    s->SetClip(Tone("loud", 4410, 0.9f));
    s->Play();
    voices.push_back(s);
  }
  auto out = MixFrames(mixer, 1000);
  for (std::size_t f = 0; f < 1000; ++f) {
    // Channels are interleaved: frame f has its left sample at 2f and its right one at 2f + 1.
    EXPECT_EQ(out[2 * f], out[2 * f + 1]);
    EXPECT_LE(std::fabs(out[2 * f]), 1.0f);
  }
  EXPECT_EQ(Peak(out), 1.0f);
}

TEST(AudioMixer, EndOfClipStopsUnlessLoopingAndPitchSetsTheRate) {
  // The clip lasts 1000 / pitch frames: 1000 at pitch 1, 500 at 2 and 2000 at 0.5. Each case
  // without loop stops one frame short of that or goes one past it.
  struct Case {
    float pitch;
    bool loop;
    int framesMixed;
    bool playingAfter;
  };
  // A clip of 1000 samples at the output rate.
  const Case cases[] = {
      {1.0f, false, 999, true},  {1.0f, false, 1001, false}, {2.0f, false, 499, true},
      {2.0f, false, 501, false}, {0.5f, false, 1999, true},  {1.0f, true, 5000, true},
  };
  for (const Case& c : cases) {
    AudioMixer mixer;
    auto source = mixer.CreateSource();
    source->SetClip(Tone("t", 1000));
    source->SetPitch(c.pitch);
    source->SetLoop(c.loop);
    source->Play();
    // For 999 frames plus the extra one below, all 1000 samples are used up and the voice still
    // counts as playing; 1001 plus one asks beyond the end and stops it.
    MixFrames(mixer, c.framesMixed, 1);
    // The voice notices its end on the next sample it is asked for.
    MixFrames(mixer, 1, 1);
    EXPECT_EQ(source->IsPlaying(), c.playingAfter)
        << "pitch " << c.pitch << " loop " << c.loop << " frames " << c.framesMixed;
  }
}

TEST(AudioMixer, LoopingVoiceIsStillHeardLongAfterItsLength) {
  AudioMixer mixer;
  auto source = mixer.CreateSource();
  source->SetClip(Tone("bgm", 1000));
  source->SetLoop(true);
  source->Play();
  // Ten times the clip's length, so the sound measured next can only come from repeats.
  MixFrames(mixer, 10'000);
  EXPECT_GT(Peak(MixFrames(mixer, 512)), 0.4f);
}

TEST(AudioMixer, PlayRecordsEachCueAndNoClipPlaysNothing) {
  AudioMixer mixer;
  auto source = mixer.CreateSource();
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(mixer.Played().empty());

  source->SetClip(Tone("click", 100));
  source->SetVolume(0.3f);
  source->Play();
  // Changed after the first Play on purpose: a recorded cue keeps the values it was played with,
  // so the first stays at 0.3 without loop. The 2.0 set next is recorded as 1.0.
  source->SetLoop(true);
  source->SetVolume(2.0f);  // volume is a fraction
  source->Play();
  auto played = mixer.Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "click");
  EXPECT_FLOAT_EQ(played[0].volume, 0.3f);
  EXPECT_FALSE(played[0].loop);
  EXPECT_FLOAT_EQ(played[1].volume, 1.0f);
  EXPECT_TRUE(played[1].loop);
  mixer.ClearPlayed();
  EXPECT_TRUE(mixer.Played().empty());
}

TEST(AudioMixer, SourcesMayOutliveTheirMixerOrDieFirst) {
  std::shared_ptr<platform::AudioSource> survivor;
  {
    AudioMixer mixer;
    survivor = mixer.CreateSource();
    auto dropped = mixer.CreateSource();
    dropped->SetClip(Tone("x", 100));
    dropped->Play();
    // Let go while it is still playing, so the next Mix has to cope with a voice whose owner has
    // gone.
    dropped.reset();
    MixFrames(mixer, 256);
  }
  // The mixer is already destroyed here; the source has to work without reaching back into it.
  survivor->SetClip(Tone("y", 10));
  survivor->Play();
  EXPECT_TRUE(survivor->IsPlaying());
}

TEST(AudioMixer, MixesOnAnotherThreadWhileTheGameChangesVoices) {
  AudioMixer mixer;
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::SdlAudioDevice device;
  ASSERT_TRUE(device.Open(&mixer));
  auto clip = Tone("t", 441);
  // Each turn creates, changes and drops a playing source while the device's thread mixes. Nothing
  // is expected of the sound: a mistake in the locking would show as a crash or under a thread
  // checker.
  for (int i = 0; i < 2000; ++i) {
    auto source = mixer.CreateSource();
    source->SetClip(clip);
    source->SetPitch(1.0f + static_cast<float>(i % 3));
    source->Play();
  }
  device.Close();
  EXPECT_FALSE(device.IsOpen());
}

TEST(SdlAudioDevice, WithoutADeviceLogsOneLineAndStaysSilent) {
  std::vector<std::string> lines;
  // The sink holds a reference to lines, so the previous one must be put back before this test
  // returns. That happens after Close, so a line logged by closing a device that never opened
  // would be counted too.
  auto previous = platform::Log::SetSink([&](const std::string& line) { lines.push_back(line); });
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioMixer mixer;
  platform::SdlAudioDevice device;
  EXPECT_FALSE(device.Open(&mixer));
  EXPECT_FALSE(device.IsOpen());
  device.Close();
  platform::Log::SetSink(previous);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(lines.size(), 1u);
  auto source = mixer.CreateSource();
  source->SetClip(Tone("t", 100));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

}  // namespace

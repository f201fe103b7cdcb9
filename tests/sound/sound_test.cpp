/*
 * Plays music and effects through MusicManager and SoundTool into a mixer that records what was
 * started, then checks clip, volume, looping and channel. MusicManager turns a cue number into a
 * clip and a channel, and SoundTool holds the clips and the sources they play on. Those sources
 * are static, so the fixture resets SoundTool around each test and sets a mixer as current before
 * any music starts. The clip tests at the end need no mixer: they ask for clips from several
 * threads and measure the samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Audio.h"
#include "player/SettingManager.h"
#include "sound/MusicManager.h"
#include "sound/SoundTool.h"
#include "support/RecordsFixture.h"

namespace {

class SoundTest : public RecordsFixture {
 protected:
  // The order matters: the mixer has to be current before StartMusic, because starting the manager
  // plays the menu music at once and the first test expects to find it recorded.
  void SetUp() override {
    RecordsFixture::SetUp();
    SoundTool::Reset();
    mixer_ = std::make_unique<platform::AudioMixer>();
    platform::AudioMixer::SetCurrent(mixer_.get());
    StartMusic();
  }
  // Takes things down in reverse: the manager first, then SoundTool's sources, and the mixer only
  // once it is no longer the current one.
  void TearDown() override {
    music_.reset();
    SoundTool::Reset();
    platform::AudioMixer::SetCurrent(nullptr);
    mixer_.reset();
    RecordsFixture::TearDown();
  }
  void StartMusic() {
    music_ = std::make_unique<MusicManager>();
    music_->Start();
  }
  // The mixer stays alive as the sound device would, while the manager and SoundTool start afresh.
  // Its list is cleared before the music starts, so Played then shows only what the new run began.
  void RestartGame() {
    music_.reset();
    SoundTool::Reset();
    Restart();
    mixer_->ClearPlayed();
    StartMusic();
  }
  std::vector<platform::AudioMixer::PlayRecord> Played() { return mixer_->Played(); }

  std::unique_ptr<platform::AudioMixer> mixer_;
  std::unique_ptr<MusicManager> music_;
};

TEST_F(SoundTest, StartPlaysTheMenuMusicLoopingAtForty) {
  EXPECT_EQ(MusicManager::GetInstance(), music_.get());
  EXPECT_TRUE(Logged("MusicManager start background music"));
  auto played = Played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "bgmClipmainmenu");
  EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
  EXPECT_TRUE(played[0].loop);

  mixer_->ClearPlayed();
  music_->PlayBGM(MusicManager::BGM_CLIP_BG, 100);
  music_->PlayBGM(MusicManager::BGM_CLIP_ELECTRIC_ROMEO, 100);
  // Numbers without a piece, here 4 and 0, start nothing. Four calls therefore leave two records,
  // and the last real piece stays on the channel.
  music_->PlayBGM(4, 100);
  music_->PlayBGM(0, 100);
  played = Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "bgmClipbg");
  EXPECT_EQ(played[1].clip, "bgmClipElectricRomeo");
  // One music channel: the new piece replaced the old one.
  EXPECT_EQ(SoundTool::sourceBGM()->Clip()->name, "bgmClipElectricRomeo");
  music_->StopBGM();
  EXPECT_FALSE(SoundTool::sourceBGM()->IsPlaying());
  EXPECT_TRUE(Logged("stop bgm."));
}

TEST_F(SoundTest, EachCueSoundsOnlyOnItsChannels) {
  // cue -> channels 1, 2, 3
  struct Row {
    int cue;
    const char* clip;
    bool ch[3];
  };
  // The flags stand for channels 1, 2 and 3 in that order, so {1, 0, 1} means the cue sounds on 1
  // and 3 and is silent on 2.
  const Row rows[] = {
      {1, "seClipDestroying", {1, 0, 1}}, {2, "seClipFallGround", {1, 0, 1}},
      {3, "seClipDestroy", {1, 0, 1}},    {4, "seStageWin", {0, 1, 1}},
      {5, "seStageLose", {0, 0, 1}},      {6, "seMagicYellow", {0, 0, 1}},
      {7, "seMagicClock", {0, 1, 1}},     {8, "seCombo2", {0, 0, 1}},
      {9, "seCombo3", {0, 0, 1}},         {10, "seCombo4", {0, 1, 1}},
      {11, "seCombo5", {0, 1, 1}},        {12, "seCombo6", {0, 1, 1}},
      {13, "seCombo7", {0, 0, 1}},        {14, "seMagicOrig", {0, 0, 1}},
      {15, "seStageComplete", {0, 1, 0}}, {16, "seChainOut", {0, 1, 0}},
      {17, "seWarning", {0, 1, 0}},       {18, "seCorns", {0, 1, 0}},
      {19, "seUseCorns", {0, 1, 0}},      {20, "seSand", {0, 0, 1}},
      {21, "seRock", {0, 1, 0}},          {30, "seComplete", {0, 1, 0}},
      {31, "seSelect1", {0, 0, 1}},       {35, "seSelect5", {0, 0, 1}},
      {40, "seSelect10", {0, 0, 1}},
  };
  for (const Row& row : rows) {
    for (int ch = 1; ch <= 3; ++ch) {
      mixer_->ClearPlayed();
      music_->PlaySE(row.cue, 100, ch);
      auto played = Played();
      SCOPED_TRACE("cue " + std::to_string(row.cue) + " on channel " + std::to_string(ch));
      // Channels count from 1 and the array from 0, hence the shift by one.
      if (row.ch[ch - 1]) {
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].clip, row.clip);
        EXPECT_FLOAT_EQ(played[0].volume, 0.36f);
        EXPECT_FALSE(played[0].loop);
        auto source = ch == 1 ? SoundTool::sourceSE()
                              : (ch == 2 ? SoundTool::sourceSE2() : SoundTool::sourceSE3());
        ASSERT_TRUE(source);
        EXPECT_EQ(source->Clip()->name, row.clip);
      } else {
        EXPECT_TRUE(played.empty());
      }
    }
  }
  // Numbers around the known cues, the gap between 21 and 30 included, start nothing on any
  // channel, nor on channels 0 and 4, which do not exist.
  for (int cue : {0, 22, 29, 41, -1}) {
    for (int ch : {0, 1, 2, 3, 4}) {
      mixer_->ClearPlayed();
      music_->PlaySE(cue, 100, ch);
      EXPECT_TRUE(Played().empty()) << cue << "/" << ch;
    }
  }
  EXPECT_TRUE(Logged("PlaySE enter 2222 SE_CLIP_COMPLETE"));
}

// The volume asked for is a share of the effects' level (36 percent).
TEST_F(SoundTest, EffectsPlayAtTheVolumeTheyAreGiven) {
  struct Row {
    int volume;
    float played;  // 0: nothing starts
  };
  // At half volume 0.36 * 0.5 = 0.18 is played. A request above 100 counts as 100, so 250 gives
  // 0.36, and one below 0 is treated like 0 and starts nothing.
  const Row rows[] = {{100, 0.36f}, {50, 0.18f}, {10, 0.036f}, {0, 0.0f}, {250, 0.36f}, {-5, 0.0f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.volume);
    mixer_->ClearPlayed();
    music_->PlaySE(MusicManager::SE_CLIP_DESTROYING, row.volume, 1);
    auto played = Played();
    if (row.played == 0.0f) {
      EXPECT_TRUE(played.empty());
      continue;
    }
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NEAR(played[0].volume, row.played, 1e-5f);
  }
}

TEST_F(SoundTest, LaterCueOnAChannelCutsTheEarlierOne) {
  music_->PlaySE(MusicManager::SE_CLIP_CORNS, 100, 2);
  // Played on the same channel, so it takes the place of the coin sound, while the cue on channel
  // 3 leaves channel 2 alone.
  music_->PlaySE(MusicManager::SE_CLIP_ROCK, 100, 2);
  music_->PlaySE(MusicManager::SE_CLIP_SELECT_1, 100, 3);
  EXPECT_EQ(SoundTool::sourceSE2()->Clip()->name, "seRock");
  EXPECT_TRUE(SoundTool::sourceSE2()->IsPlaying());
  EXPECT_EQ(SoundTool::sourceSE3()->Clip()->name, "seSelect1");
}

TEST_F(SoundTest, ButtonClickOnChannelOne) {
  mixer_->ClearPlayed();
  music_->PlayButtonClickSound();
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_EQ(Played()[0].clip, "seButton");
  EXPECT_FLOAT_EQ(Played()[0].volume, 0.36f);
  EXPECT_EQ(SoundTool::sourceSE()->Clip()->name, "seButton");
  music_->StopSound();
  EXPECT_FALSE(SoundTool::sourceSE()->IsPlaying());
}

TEST_F(SoundTest, EffectsOffStartsNothingAndSurvivesRestart) {
  // An effect has to be ringing already, or there would be nothing for the volume change below to
  // silence.
  music_->PlaySE(MusicManager::SE_CLIP_COMBO_5, 100, 2);
  ASSERT_TRUE(SoundTool::sourceSE2()->IsPlaying());
  // The settings switch: the option first, then the volume.
  SettingManager::GetInstance()->SetSEEnable(false);
  music_->SetSoundVolume(0);
  EXPECT_TRUE(Logged("SetSoundVolume  volume=0"));
  EXPECT_EQ(SoundTool::sourceSE2()->Volume(), 0.0f);  // what still rings goes quiet at once

  mixer_->ClearPlayed();
  music_->PlaySE(MusicManager::SE_CLIP_CORNS, 100, 2);
  music_->PlayButtonClickSound();
  EXPECT_TRUE(Played().empty());

  RestartGame();
  // The volume is not set again after the restart, so the saved option alone has to keep the
  // effects off.
  music_->PlaySE(MusicManager::SE_CLIP_DESTROYING, 10, 1);
  music_->PlayButtonClickSound();
  ASSERT_EQ(Played().size(), 1u);  // only the music
  EXPECT_EQ(Played()[0].clip, "bgmClipmainmenu");

  SettingManager::GetInstance()->SetSEEnable(true);
  music_->SetSoundVolume(36);
  mixer_->ClearPlayed();
  music_->PlaySE(MusicManager::SE_CLIP_CORNS, 100, 2);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_FLOAT_EQ(Played()[0].volume, 0.36f);
}

TEST_F(SoundTest, MusicOffRunsSilentAndComesBackWithoutRestarting) {
  SettingManager::GetInstance()->SetBGMEnable(false);
  // Volume 0 silences the music but does not stop it, so it can come back later from where it is
  // instead of from the beginning.
  music_->SetBGMVolume(0);
  EXPECT_EQ(SoundTool::sourceBGM()->Volume(), 0.0f);  // silenced at once
  EXPECT_TRUE(SoundTool::sourceBGM()->IsPlaying());

  RestartGame();
  auto played = Played();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "bgmClipmainmenu");
  EXPECT_EQ(played[0].volume, 0.0f);

  SettingManager::GetInstance()->SetBGMEnable(true);
  // Cleared so that the lines looked for below can only come from the call that follows.
  log_.clear();
  // The number given is not the level that results: 36 is passed, and the music comes back at its
  // own 40 percent, which is 0.4 on the source.
  music_->SetBGMVolume(36);
  EXPECT_TRUE(Logged("SetBGMVolume  volume=36"));
  EXPECT_TRUE(Logged("SoundTool setVolumeBGM  volume=40"));
  EXPECT_TRUE(Logged("SoundTool setVolumeBGM  sourceBGM!=null"));
  EXPECT_TRUE(Logged("PlaySoundBGM  sourceBGM.volume=0.4"));
  EXPECT_FLOAT_EQ(SoundTool::sourceBGM()->Volume(), 0.4f);
  EXPECT_TRUE(SoundTool::sourceBGM()->IsPlaying());
  // The one record is from the restart; turning the volume up added none.
  EXPECT_EQ(Played().size(), 1u);  // not started again
}

TEST_F(SoundTest, GlobalVolumeScalesAndGatesEffects) {
  // A factor on top of the effects' own level: 0.36 * 0.5 = 0.18 for a cue asked for at 100.
  SoundTool::soundVolume(0.5f);
  mixer_->ClearPlayed();
  music_->PlaySE(MusicManager::SE_CLIP_CORNS, 100, 2);
  ASSERT_EQ(Played().size(), 1u);
  EXPECT_FLOAT_EQ(Played()[0].volume, 0.18f);
  // An effect too quiet to hear is not started; music at 0 still is.
  auto clip = SoundTool::GetClip("seCorns");
  // SoundTool takes volumes from 0 to 100, so 0.01 is a hundredth of a percent and counts as
  // silence for an effect, which gets no source.
  EXPECT_EQ(SoundTool::PlaySoundSE3(clip, 0.01f, 1.0f, false), nullptr);
  EXPECT_NE(SoundTool::PlaySoundBGM(SoundTool::GetClip("bgmClipbg"), 0.0f, 1.0f, true), nullptr);
  EXPECT_EQ(SoundTool::PlaySoundBGM(nullptr, 40.0f, 1.0f, true), nullptr);
  // Effects never loop.
  auto source = SoundTool::PlaySoundSE(clip, 50.0f, 1.0f, true);
  ASSERT_TRUE(source);
  EXPECT_FALSE(source->Loop());
}

TEST_F(SoundTest, NoSoundDeviceIsHarmless) {
  // The fixture's manager and sources go first, so nothing still refers to the mixer when it stops
  // being current. The mixer itself lives on, and its cleared list shows at the end that no call
  // reached it.
  music_.reset();
  SoundTool::Reset();
  platform::AudioMixer::SetCurrent(nullptr);
  mixer_->ClearPlayed();
  MusicManager music;
  music.Start();
  music.PlayBGM(2, 100);
  music.PlaySE(MusicManager::SE_CLIP_CORNS, 100, 2);
  music.PlayButtonClickSound();
  music.SetBGMVolume(36);
  music.SetSoundVolume(36);
  music.StopBGM();
  music.StopSound();
  EXPECT_FALSE(SoundTool::sourceBGM());
  EXPECT_EQ(SoundTool::PlaySoundSE(SoundTool::GetClip("seCorns"), 36, 1, false), nullptr);
  EXPECT_TRUE(mixer_->Played().empty());
}

TEST_F(SoundTest, ANewMixerGetsFreshChannels) {
  auto other = std::make_unique<platform::AudioMixer>();
  platform::AudioMixer::SetCurrent(other.get());
  music_->PlaySE(MusicManager::SE_CLIP_CORNS, 100, 2);
  ASSERT_EQ(other->Played().size(), 1u);
  // The first mixer is made current before the other is destroyed. SoundTool must then drop the
  // channels it made for the other one, or the next cue would play on sources whose mixer is gone.
  platform::AudioMixer::SetCurrent(mixer_.get());
  other.reset();
  music_->PlaySE(MusicManager::SE_CLIP_CORNS, 100, 2);
  EXPECT_EQ(mixer_->Played().back().clip, "seCorns");
}

TEST_F(SoundTest, OtherMusicIsFetchedWhenFirstPlayedAndThenKept) {
  // Only the menu music is there after the start; the other two pieces are still empty.
  EXPECT_FALSE(music_->bgmClipbg);
  EXPECT_FALSE(music_->bgmClipElectricRomeo);
  // A press starts making them in the background; playing waits for that.
  music_->PlayButtonClickSound();
  music_->PlayBGM(MusicManager::BGM_CLIP_BG, 100);
  music_->PlayBGM(MusicManager::BGM_CLIP_ELECTRIC_ROMEO, 100);
  music_->PlayBGM(MusicManager::BGM_CLIP_BG, 100);
  // Compares the pointers, so the manager must hold the very clip that SoundTool shares and not
  // one of its own.
  EXPECT_EQ(music_->bgmClipbg, SoundTool::GetClip("bgmClipbg"));
  EXPECT_EQ(music_->bgmClipElectricRomeo, SoundTool::GetClip("bgmClipElectricRomeo"));
  EXPECT_EQ(SoundTool::sourceBGM()->Clip(), music_->bgmClipbg);
}

TEST(SoundClips, AskedForFromManyThreadsAtOnceEachIsMadeOnce) {
  SoundTool::Prepare();
  const std::vector<std::string> names = {"bgmClipmainmenu", "seCorns", "bgmClipbg",
                                          "bgmClipElectricRomeo", "nothing"};
  // One list for each thread, made ahead so that the references stay valid. A thread writes only
  // to its own list, so no lock is needed here.
  std::vector<std::vector<SoundTool::Clip>> seen(6);
  std::vector<std::thread> threads;
  for (auto& mine : seen) {
    threads.emplace_back([&names, &mine] {
      for (const auto& name : names) mine.push_back(SoundTool::GetClip(name));
    });
  }
  for (auto& t : threads) t.join();
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const SoundTool::Clip expected = SoundTool::GetClip(names[i]);
    // A name without a sound gives null, and in this list that is only "nothing".
    EXPECT_EQ(expected == nullptr, names[i] == "nothing");
    // Equal pointers show that all threads were given the same clip, even if they asked while it
    // was being made.
    for (const auto& mine : seen) EXPECT_EQ(mine[i], expected);
  }
  EXPECT_EQ(SoundTool::Clips().at("seCorns"), SoundTool::GetClip("seCorns"));
}

// Average rate of sign changes: a rough, robust measure of how high a sound is.
double Brightness(const platform::AudioClip& clip) {
  int crossings = 0;
  for (std::size_t i = 1; i < clip.size(); ++i) {
    // Zero counts as positive, so going from 0 to 5 is no crossing while going from 0 to -5 is
    // one.
    if ((clip.pcm[i - 1] < 0) != (clip.pcm[i] < 0)) ++crossings;
  }
  // A wave crosses zero twice in each period, so half the crossings per second is about its
  // frequency: 880 crossings in one second give 440. The clip must not have zero length.
  return crossings / (2.0 * clip.LengthSeconds());
}

TEST(SoundClips, EverySoundIsMadeShortAudibleAndDistinct) {
  const auto& clips = SoundTool::Clips();
  std::set<std::string> expected = {"bgmClipElectricRomeo", "bgmClipbg",        "bgmClipmainmenu",
                                    "seClipDestroying",     "seClipFallGround", "seClipDestroy",
                                    "seStageWin",           "seStageLose",      "seMagicYellow",
                                    "seMagicClock",         "seMagicOrig",      "seStageComplete",
                                    "seChainOut",           "seWarning",        "seCorns",
                                    "seUseCorns",           "seSand",           "seRock",
                                    "seComplete",           "seButton"};
  // With the 20 names above, these 6 combos and the 10 select sounds make 36. The sets are
  // compared whole, so a missing sound fails the test as much as an extra one.
  for (int i = 2; i <= 7; ++i) expected.insert("seCombo" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) expected.insert("seSelect" + std::to_string(i));
  std::set<std::string> names;
  for (const auto& [name, clip] : clips) names.insert(name);
  EXPECT_EQ(names, expected);

  std::set<std::vector<std::int16_t>> distinct;
  for (const auto& [name, clip] : clips) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, name);
    // True only if the name begins with bgm, as the search may match at position 0 alone. Music
    // and effects get different limits for length and for how they end.
    const bool music = name.rfind("bgm", 0) == 0;
    EXPECT_GT(clip->LengthSeconds(), music ? 6.0f : 0.03f);
    EXPECT_LT(clip->LengthSeconds(), music ? 16.0f : 1.5f);
    float peak = 0;
    double energy = 0;
    for (float s : clip->Samples()) {
      ASSERT_TRUE(std::isfinite(s));
      peak = std::max(peak, std::fabs(s));
      energy += s * s;
    }
    // The loudest sample stays a little below full scale, yet is high enough to be heard.
    EXPECT_LE(peak, 0.9f);
    EXPECT_GT(peak, 0.1f);
    EXPECT_GT(energy, 0.0);
    if (music) {
      // The loop point joins without a jump.
      EXPECT_NEAR(clip->Sample(clip->size() - 1), clip->Sample(0), 0.1f);
    } else {
      EXPECT_NEAR(clip->Sample(clip->size() - 1), 0.0f, 0.02f);  // ends without a click
    }
    // Holds the whole sample data, so two names with the same sound would leave this set smaller
    // than the list of clips.
    distinct.insert(clip->pcm);
  }
  EXPECT_EQ(distinct.size(), clips.size());

  // A chime rings high, a pop sits in the middle and a knock is dull and low.
  const double chime = Brightness(*SoundTool::GetClip("seCorns"));
  const double pop = Brightness(*SoundTool::GetClip("seClipDestroying"));
  const double knock = Brightness(*SoundTool::GetClip("seRock"));
  // The factors of two keep the three well apart: the chime has to cross zero more than four times
  // as often as the knock.
  EXPECT_GT(chime, 2 * pop);
  EXPECT_GT(pop, 2 * knock);
  EXPECT_LT(knock, 300);
  // The clips are made once and shared.
  EXPECT_EQ(SoundTool::GetClip("seCorns"), SoundTool::GetClip("seCorns"));
  EXPECT_EQ(SoundTool::GetClip("nothing"), nullptr);
}

}  // namespace

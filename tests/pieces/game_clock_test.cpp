/*
 * Drives a game clock by hand with elapsed milliseconds and a limit in seconds, then reads the
 * label, the fill sprite and the warning sounds it leaves behind. UpdateTime is the running clock
 * and warns near the end; UpdateTimeEx moves the same display silently. Warnings go through the
 * music manager to the engine's audio, whose list of played clips the tests count. The wall clock
 * is a fake, so the times passed in decide everything shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pieces/GameClock.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Audio.h"
#include "platform/services/Clock.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "player/SettingManager.h"
#include "sound/MusicManager.h"
#include "sound/SoundTool.h"

namespace {

using platform::GameObject;

// A clock on its object, as the banner holds it, with the music manager
// that sounds its warnings.
class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Engine::Options options;
    options.clock = &wall_;
    engine_ = std::make_unique<platform::Engine>(options);
    SoundTool::Reset();
    music_ = std::make_unique<MusicManager>();
    music_->Start();
    object_ = engine_->scene().CreateObject("GameClock");
    slider_ = object_->AddComponent<platform::Slider>();
    label_ = engine_->scene().CreateObject("Label", object_)->AddComponent<platform::Label>();
    fill_ = engine_->scene().CreateObject("Fill", object_)->AddComponent<platform::Sprite>();
    // Start finds the label and the slider by itself; the fill sprite is set by hand.
    clock_._fillSprite = fill_;
    clock_.Start(object_);
    // Sounds played during set-up are dropped, so Warnings() counts from zero.
    engine_->audio().ClearPlayed();
  }
  void TearDown() override {
    GameClock::ClearInstance();
    music_.reset();
    SoundTool::Reset();
    SettingManager::ResetInstance();
  }
  int Warnings() const {
    int n = 0;
    for (const auto& p : engine_->audio().Played())
      if (p.clip == "seWarning") ++n;
    return n;
  }
  // Runs the clock a quarter second at a time, so each second comes up in
  // several frames; returns the seconds left at which a warning sounded.
  std::vector<int> Sweep(bool running, double fromMs, double toMs, int total) {
    std::vector<int> warnedAt;
    // Both ends are included: 270000 to 300000 ms makes 121 calls, four for each second and one
    // more at 0 left.
    for (double ms = fromMs; ms <= toMs; ms += 250.0) {
      const int before = Warnings();
      if (running)
        clock_.UpdateTime(ms, total);
      else
        clock_.UpdateTimeEx(ms, total);
      if (Warnings() > before) warnedAt.push_back(GameClock::RemainingSeconds(ms, total));
    }
    return warnedAt;
  }

  // Declared before the engine, which is given its address, so that it is destroyed after the
  // engine.
  platform::FakeClock wall_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<MusicManager> music_;
  GameObject* object_ = nullptr;
  platform::Slider* slider_ = nullptr;
  platform::Label* label_ = nullptr;
  platform::Sprite* fill_ = nullptr;
  GameClock clock_;
};

TEST_F(GameClockTest, StartRegistersAndFindsItsLabelAndSlider) {
  EXPECT_EQ(GameClock::GetInstance(), &clock_);
  EXPECT_EQ(clock_._timeLabel.get(), label_);
  EXPECT_EQ(clock_._slider.get(), slider_);
  EXPECT_EQ(label_->text, "0");
  EXPECT_EQ(clock_.LastSecond(), 60);
}

TEST_F(GameClockTest, LabelShowsMinutesAndSecondsLeftAndTheSpriteFills) {
  struct Case {
    double ms;
    int total;
    const char* label;
    float fill;
  };
  // Elapsed time is cut to whole seconds before it is taken from the limit: 999 ms of 300 s still
  // shows 05:00, and 299999 ms leaves 300 - 299 = 1 s. The fill keeps the milliseconds: 420500 /
  // 480000 = 0.87604.
  const Case cases[] = {
      {0.0, 300, "05:00", 0.0f},       {0.0, 245, "04:05", 0.0f},
      {999.0, 300, "05:00", 0.00333f}, {1000.0, 300, "04:59", 0.00333f},
      {150000.0, 300, "02:30", 0.5f},  {299999.0, 300, "00:01", 0.99999f},
      {300000.0, 300, "00:00", 1.0f},  {420500.0, 480, "01:00", 0.87604f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    clock_.UpdateTimeEx(c.ms, c.total);
    EXPECT_EQ(label_->text, c.label);
    EXPECT_NEAR(fill_->fillAmount, c.fill, 1e-4);
    EXPECT_EQ(clock_.ShownLimit(), c.total);
    EXPECT_EQ(clock_.ShownMillis(), static_cast<std::int64_t>(c.ms));
  }
}

// The text is written once a second; a label given in mid-second, or one
// whose text was set from elsewhere on a restart, must still show the time.
TEST_F(GameClockTest, ANewLabelOrARestartShowsTheTimeWithinTheSameSecond) {
  clock_.UpdateTime(1000.0, 300);
  ASSERT_EQ(label_->text, "04:59");
  auto* other = engine_->scene().CreateObject("Other")->AddComponent<platform::Label>();
  clock_._timeLabel = other;
  // 1000 and 1250 ms both leave 299 s, so a write made only when the second changes would leave
  // the new label without its text.
  clock_.UpdateTime(1250.0, 300);
  EXPECT_EQ(other->text, "04:59");
  clock_._timeLabel = label_;
  clock_.Start(object_);
  ASSERT_EQ(label_->text, "0");
  clock_.UpdateTime(1500.0, 300);
  EXPECT_EQ(label_->text, "04:59");
  clock_.UpdateTime(2000.0, 300);
  EXPECT_EQ(label_->text, "04:58");
}

TEST_F(GameClockTest, WarnsOnceAtEachEvenSecondOfTheLastThirty) {
  // The last call, at 269750 ms, counts as 269 s and so leaves 31.
  EXPECT_TRUE(Sweep(true, 0.0, 269750.0, 300).empty()) << "nothing before 30 seconds left";
  const std::vector<int> warned = Sweep(true, 270000.0, 300000.0, 300);
  // Four calls share each second, yet each even second is listed once. The 0 at the end is even
  // too but sounds nothing.
  const std::vector<int> expected = {30, 28, 26, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2};
  EXPECT_EQ(warned, expected);
  EXPECT_EQ(label_->text, "00:00");
  EXPECT_EQ(clock_.LastSecond(), 0);
}

TEST_F(GameClockTest, TheBonusRunForwardNeverWarns) {
  EXPECT_TRUE(Sweep(false, 260000.0, 300000.0, 300).empty());
  // 60 is the value Start sets, so the silent update leaves the last second alone.
  EXPECT_EQ(clock_.LastSecond(), 60);
}

}  // namespace

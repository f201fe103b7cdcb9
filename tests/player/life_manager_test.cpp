/*
 * Runs LifeManager on a clock the tests can move and checks how lives are spent, return one per
 * hour and survive a restart. The settings store carries the count, the maximum and the time from
 * which the current hour is counted. While the game runs, Update grants at most one life per
 * frame; a start or a return from the background grants all the whole hours at once. The clock,
 * the store and the log come from RecordsFixture, so the manager is created after its SetUp and
 * dropped before its TearDown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/LifeManager.h"
#include "support/RecordsFixture.h"

using namespace std::chrono_literals;

namespace {

class LifeManagerTest : public RecordsFixture {
 protected:
  void SetUp() override {
    RecordsFixture::SetUp();
    StartGame();
  }
  void TearDown() override {
    lives_.reset();
    RecordsFixture::TearDown();
  }
  void StartGame() {
    // If a manager is still held, the assignment destroys it after the new one is built. Start()
    // comes last, so the instance it registers is not cleared by the old manager's end.
    lives_ = std::make_unique<LifeManager>();
    lives_->Start();
  }
  // Closes the game, lets time pass, and starts it again.
  template <class D>
  void RestartAfter(D away) {
    // The manager is gone before the clock moves, so only the new one's start can credit the time
    // away.
    lives_.reset();
    Restart();
    clock_.Advance(away);
    StartGame();
  }
  void Frames(int n) {
    // The clock stands still here, so all n frames see the same moment.
    for (int i = 0; i < n; ++i) lives_->Update();
  }
  LifeManager& Lives() { return *lives_; }

  std::unique_ptr<LifeManager> lives_;
};

TEST_F(LifeManagerTest, FirstStartIsFiveOfFiveWithNoClock) {
  EXPECT_EQ(LifeManager::GetInstance(), lives_.get());
  EXPECT_EQ(Lives().CurrentLives(), 5);
  EXPECT_EQ(Lives().MaxLives(), 5);
  EXPECT_TRUE(Lives().LifeFull());
  EXPECT_EQ(Store().GetInt("LifeMaxCountRecord"), 5);
  EXPECT_EQ(Store().GetInt("LifeCountRecord"), 5);
  EXPECT_FALSE(Store().HasKey("LastLifeTimeRecord"));
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "Full");
  // Starting from -1 shows that both values are really written as 0 when lives are full.
  int m = -1, s = -1;
  Lives().GetTimeSinceLastGame(m, s);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(s, 0);
}

TEST_F(LifeManagerTest, CountdownRunsFromTheFirstLifeUsedUntilFull) {
  Lives().UseLife();
  EXPECT_EQ(Lives().CurrentLives(), 4);
  EXPECT_EQ(Store().GetInt("LifeCountRecord"), 4);
  EXPECT_TRUE(Store().HasKey("LastLifeTimeRecord"));
  EXPECT_TRUE(Logged("UseLife  enter  ========= "));
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "60:00");
  clock_.Advance(1s);
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "59:59");
  clock_.Advance(59s);
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "59:00");
  int m = 0, s = 0;
  Lives().GetTimeSinceLastGame(m, s);
  EXPECT_EQ(m, 59);
  EXPECT_EQ(s, 0);

  // A second life used below full does not restart the clock.
  clock_.Advance(10min);
  Lives().UseLife();
  // 11 minutes have passed since the first life was used, so 60 - 11 = 49 are left.
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "49:00");

  // One second short of the hour no number of frames may give a life; at exactly 60 minutes one
  // frame does.
  clock_.Advance(49min - 1s);
  Frames(3);
  EXPECT_EQ(Lives().CurrentLives(), 3);
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "00:01");
  clock_.Advance(1s);
  Frames(1);
  EXPECT_EQ(Lives().CurrentLives(), 4);
  EXPECT_EQ(Store().GetInt("LifeCountRecord"), 4);
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "60:00");
  clock_.Advance(60min);
  // The first of these frames fills the count to 5; the other four must not go past the maximum.
  Frames(5);
  EXPECT_EQ(Lives().CurrentLives(), 5);
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "Full");
}

TEST_F(LifeManagerTest, AtMostOneLifePerFrame) {
  for (int i = 0; i < 4; ++i) Lives().UseLife();
  clock_.Advance(5h);
  Frames(1);
  // Five hours have passed, yet one frame gives one life, 1 + 1 = 2, and the other four hours are
  // dropped.
  EXPECT_EQ(Lives().CurrentLives(), 2);
  Frames(1);
  // The next hour counts from the moment of the last life.
  EXPECT_EQ(Lives().CurrentLives(), 2);
}

TEST_F(LifeManagerTest, HoursAwayComeBackOnRestart) {
  struct Case {
    const char* what;
    int used;
    std::chrono::minutes away;
    int lives;
    const char* countdown;
  };
  // Whole hours become lives and the rest shortens the countdown. Three used leave 2; 150 minutes
  // give 2 more with 30 over, so 4 lives and 30:00. If the count reaches 5, the rest is dropped
  // and no countdown remains.
  const Case cases[] = {
      {"two used, 2 h 30 away", 2, 150min, 5, "Full"},
      {"three used, 2 h 30 away", 3, 150min, 4, "30:00"},
      {"four used, 3 h 20 away", 4, 200min, 4, "40:00"},
      {"three used, 3 h 20 away", 3, 200min, 5, "Full"},
      {"one used, 59 min away", 1, 59min, 4, "01:00"},
      {"five used, 20 h away", 5, 20h, 5, "Full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // With the store emptied, the next start counts as a first one and begins at five of five,
    // whatever the previous case left behind.
    Store().DeleteAll();
    StartGame();
    for (int i = 0; i < c.used; ++i) Lives().UseLife();
    const std::string before = Store().GetString("LastLifeTimeRecord");
    RestartAfter(c.away);
    EXPECT_EQ(Lives().CurrentLives(), c.lives);
    EXPECT_EQ(Lives().GetTimeSinceLastGame(), c.countdown);
    EXPECT_EQ(Store().GetInt("LifeCountRecord"), c.lives);
  }
}

TEST_F(LifeManagerTest, RestartCarriesTheMinutesTowardTheNextLife) {
  for (int i = 0; i < 3; ++i) Lives().UseLife();
  const auto usedAt = clock_.Now();
  RestartAfter(150min);
  EXPECT_EQ(Lives().CurrentLives(), 4);
  LifeManager::TimePoint stored;
  ASSERT_TRUE(LifeManager::ParseTime(Store().GetString("LastLifeTimeRecord"), stored));
  // The stored time moves on by the two hours paid out, not up to now, which keeps the odd 30
  // minutes. The text holds whole seconds, so the clock's finer value is cut to match.
  EXPECT_EQ(stored, std::chrono::time_point_cast<std::chrono::seconds>(usedAt) + 2h);
  clock_.Advance(30min - 1s);
  Frames(1);
  EXPECT_EQ(Lives().CurrentLives(), 4);
  clock_.Advance(1s);
  Frames(1);
  EXPECT_EQ(Lives().CurrentLives(), 5);
}

TEST_F(LifeManagerTest, ResumeFromBackgroundCountsWholeHours) {
  Lives().UseLife();
  Lives().UseLife();
  Lives().OnApplicationPause(true);
  clock_.Advance(70min);
  // No frame has run since the pause, so the time away is not credited until the resume.
  EXPECT_EQ(Lives().CurrentLives(), 3);
  // 70 minutes hold one whole hour; the 10 left over bring the countdown to 50:00.
  Lives().OnApplicationPause(false);
  EXPECT_EQ(Lives().CurrentLives(), 4);
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "50:00");
}

TEST_F(LifeManagerTest, ClockSetBackwardsCountsAsNoTimePassed) {
  Lives().UseLife();
  Lives().UseLife();
  clock_.Advance(30min);
  clock_.Advance(-5h);
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "60:00");
  // These frames give no life but must move the stored time back to the new now. Otherwise the
  // next life would be 5 and a half hours off: 4 and a half to reach the old time again, plus the
  // hour.
  Frames(2);
  EXPECT_EQ(Lives().CurrentLives(), 3);
  // From the new now, an hour still gives a life.
  clock_.Advance(60min);
  Frames(1);
  EXPECT_EQ(Lives().CurrentLives(), 4);

  Lives().UseLife();
  clock_.Advance(-3h);
  // The same rule on the path through a start: a stored time ahead of the clock gives no life and
  // a fresh hour.
  RestartAfter(0min);
  EXPECT_EQ(Lives().CurrentLives(), 3);
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "60:00");
}

TEST_F(LifeManagerTest, StoredValuesOutOfRangeAreKeptInBounds) {
  struct Case {
    const char* what;
    int stored;
    const char* time;
    int lives;
  };
  // Counts are clamped to 0 and the maximum, and a time that is unusable or ahead of the clock
  // starts a full hour. A 64-bit nanosecond clock, such as libstdc++'s, ends in 2262, so the year
  // 2999 has to be caught before it is converted.
  const Case cases[] = {
      {"above the maximum", 9, "", 5},
      {"negative count", -4, "", 0},
      {"time that does not parse", 2, "yesterday", 2},
      {"time in the future", 2, "2100-01-01 00:00:00Z", 2},
      {"time past what the clock can hold", 2, "2999-01-01 00:00:00Z", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    Store().SetInt("LifeMaxCountRecord", 5);
    Store().SetInt("LifeCountRecord", c.stored);
    Store().SetString("LastLifeTimeRecord", c.time);
    StartGame();
    EXPECT_EQ(Lives().CurrentLives(), c.lives);
    const std::string text = Lives().GetTimeSinceLastGame();
    // Full lives have no countdown, so the text is checked only below the maximum.
    if (c.lives < 5) {
      EXPECT_EQ(text, "60:00");
    }
    Lives().UseLife();
    EXPECT_GE(Lives().CurrentLives(), 0);
  }
}

TEST_F(LifeManagerTest, OlderLocalTimeTextStillReads) {
  for (int i = 0; i < 2; ++i) Lives().UseLife();
  // Text without the trailing Z is read as local time. 61 minutes ago means one life, 3 + 1 = 4,
  // and one minute toward the next.
  std::time_t t = std::chrono::system_clock::to_time_t(clock_.Now() - 61min);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  Store().SetString("LastLifeTimeRecord", text);
  Store().Save();
  RestartAfter(0min);
  EXPECT_EQ(Lives().CurrentLives(), 4);
  EXPECT_EQ(Lives().GetTimeSinceLastGame(), "59:00");
}

TEST_F(LifeManagerTest, NoLifeLimitAndEmptyLivesLeaveTheCount) {
  for (int i = 0; i < 5; ++i) Lives().UseLife();
  EXPECT_EQ(Lives().CurrentLives(), 0);
  Lives().UseLife();
  EXPECT_EQ(Lives().CurrentLives(), 0);
  EXPECT_EQ(Store().GetInt("LifeCountRecord"), 0);

  // Turning the limit off also fills the empty count, and from then on UseLife takes nothing away.
  Lives().EnableNoLifeLimit();
  EXPECT_EQ(Store().GetInt("NoLifeLimitRecord"), 1);
  EXPECT_EQ(Lives().CurrentLives(), 5);
  Lives().UseLife();
  EXPECT_EQ(Lives().CurrentLives(), 5);
  // Bought unlimited lives must not come back as an empty count.
  RestartAfter(0min);
  EXPECT_EQ(Lives().noLifeLimit, 1);
  EXPECT_EQ(Lives().CurrentLives(), Lives().MaxLives());
  Lives().UseLife();
  EXPECT_EQ(Lives().CurrentLives(), Lives().MaxLives());
}

TEST_F(LifeManagerTest, AddLifeStopsAtTheMaximum) {
  Lives().UseLife();
  Lives().AddLife();
  EXPECT_EQ(Lives().CurrentLives(), 5);
  EXPECT_TRUE(Logged("AddLife  enter  ========= "));
  // Cleared so that the last check sees the second call alone: at the maximum AddLife must not
  // even reach its log line.
  log_.clear();
  Lives().AddLife();
  EXPECT_EQ(Lives().CurrentLives(), 5);
  EXPECT_FALSE(Logged("AddLife  enter  ========= "));
}

TEST_F(LifeManagerTest, ExpandMaxLivesOnlyGrows) {
  // A maximum below the current one is ignored.
  Lives().ExpandMaxLivesTo(4);
  EXPECT_EQ(Lives().MaxLives(), 5);
  Lives().UseLife();
  Lives().ExpandMaxLivesTo(8);
  EXPECT_EQ(Lives().MaxLives(), 8);
  // Growing the maximum also refills: from 4 lives the count goes straight to 8, not up by the 3
  // new places.
  EXPECT_EQ(Lives().CurrentLives(), 8);
  EXPECT_EQ(Store().GetInt("LifeMaxCountRecord"), 8);
  EXPECT_EQ(Store().GetInt("LifeCountRecord"), 8);
}

TEST_F(LifeManagerTest, OnASceneObjectItStartsRefillsAndResumes) {
  // The fixture's own manager has to go first, as GetInstance() would still return it and hide
  // that the new one has not started.
  lives_.reset();
  platform::Scene scene;
  auto* object = scene.CreateObject("LifeManager");
  auto* lives = object->AddComponent<LifeManager>();
  EXPECT_EQ(LifeManager::GetInstance(), nullptr);  // not before its start
  // The first Step runs the component's Start, which registers the instance; later ones run its
  // Update.
  scene.Step();
  ASSERT_EQ(LifeManager::GetInstance(), lives);
  lives->UseLife();
  lives->UseLife();
  clock_.Advance(60min);
  scene.Step();
  EXPECT_EQ(lives->CurrentLives(), 4);

  scene.BroadcastApplicationPause(true);
  clock_.Advance(2h);
  scene.Step();  // the frame check would add one; resuming counts whole hours
  scene.BroadcastApplicationPause(false);
  EXPECT_EQ(lives->CurrentLives(), 5);

  scene.Destroy(object);
  scene.Step();
  EXPECT_EQ(LifeManager::GetInstance(), nullptr);
}

TEST(LifeTimeText, FormatsUtcAndReadsItBack) {
  // 3723 seconds are 3600 + 2 x 60 + 3, that is 01:02:03 into the day.
  const LifeManager::TimePoint t{std::chrono::seconds(1767225600 + 3723)};  // 2026-01-01 01:02:03
  EXPECT_EQ(LifeManager::FormatTime(t), "2026-01-01 01:02:03Z");
  LifeManager::TimePoint back;
  ASSERT_TRUE(LifeManager::ParseTime("2026-01-01 01:02:03Z", back));
  EXPECT_EQ(back, t);
  ASSERT_TRUE(LifeManager::ParseTime("2024-02-29 23:59:59Z", back));
  EXPECT_EQ(LifeManager::FormatTime(back), "2024-02-29 23:59:59Z");
  // The whole text has to fit: an impossible month, a missing time of day and a single character
  // after the Z are each refused.
  for (const char* bad : {"", "2026-13-01 00:00:00Z", "2026-01-01", "2026-01-01 00:00:00Zx"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LifeManager::ParseTime(bad, back));
  }
}

}  // namespace

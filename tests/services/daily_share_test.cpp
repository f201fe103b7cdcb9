/*
 * Drives the daily share reward through the booted game with a settable wall clock, then checks
 * the warning, the stored times and the free-continue state. DailyShareTimePrefix decides whether
 * a share pays today, and FreeContinueTimePrefix opens a window of thirty minutes. Tests plant
 * stored state before Boot, share or move clock_, and run a few frames so that the game can react.
 * Both times live in the settings store, which is why a restart is expected to give the same
 * answers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/services/IsoTime.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/UrlOpener.h"
#include "platform/widgets/Label.h"
#include "services/ServicesFixture.h"
#include "services/ShareManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/windows/FreeContinueIconObj.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseButtons.h"

namespace {

using namespace std::chrono;
using platform::GameObject;

constexpr const char* kShared = "Share succeed, you can continue your game free now. Have FUN!";
constexpr const char* kClaimed = "You have claimed you share reward today. Try tomorrow!";

class DailyShareTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Ten o'clock UTC leaves fourteen hours to midnight; the countdown strings expected below are
    // worked out from this instant.
    clock_.Set(At("2026-03-10T10:00:00Z"));
  }
  // The parse result is dereferenced unchecked, so pass only complete times with a zone, such as
  // the ones ending in Z.
  static system_clock::time_point At(const char* iso) { return *platform::IsoTime::Parse(iso); }
  ShareManager* Share() { return ShareManager::GetInstance(); }
  // Logged in, on a fresh run.
  void BootLoggedIn() {
    // The login has to be stored before Boot so that the game starts with it. A failed ASSERT_TRUE
    // leaves only this helper, and the calling test would carry on.
    PlantLogin();
    Boot();
    ASSERT_TRUE(Settle());
    Run(2);
  }
  void DailyShare() {
    Share()->ShareDailyLife();
    Run(3);
  }
  void Tick(seconds s) {
    clock_.Advance(s);
    Run(1);
  }
};

TEST_F(DailyShareTest, AFreshInstallIsReadyToShareWithNoFreeContinueAndTheInviteOpen) {
  Boot();
  Run(2);
  EXPECT_TRUE(Share()->IsShareReady());
  EXPECT_FALSE(Share()->IsFreeContinue());
  EXPECT_EQ(Share()->GetLeftTimeString(), "00:00:00");
  EXPECT_EQ(Panel()->InviteLabelText(), "Invite");
  EXPECT_TRUE(Panel()->InviteEnabel());
  EXPECT_TRUE(Panel()->FacebookShareShouldReward());
}

TEST_F(DailyShareTest, OneShareADayOpensThirtyMinutesOfFreeContinue) {
  BootLoggedIn();
  DailyShare();
  ASSERT_EQ(opened_.size(), 1u);
  // rfind with position 0 is a starts-with test: it gives 0 only when the address begins with this
  // text.
  EXPECT_EQ(opened_[0].rfind(graph_.BaseUrl() + "/dialog/share?app_id=4242&display=page&href=", 0),
            0u)
      << opened_[0];
  EXPECT_NE(opened_[0].find("quote=Play%20with%20me%20now%21"), std::string::npos);
  EXPECT_TRUE(WarningShown(kShared));
  EXPECT_TRUE(Share()->IsFreeContinue());
  EXPECT_FALSE(Share()->IsShareReady());
  // One share writes the same instant under two keys, because the window and the day are judged
  // separately.
  EXPECT_EQ(engine().settings().GetString("FreeContinueTimePrefix"), "2026-03-10T10:00:00Z");
  EXPECT_EQ(engine().settings().GetString("DailyShareTimePrefix"), "2026-03-10T10:00:00Z");

  Tick(seconds(1));
  // From 10:00:01 to midnight is 13:59:59.
  EXPECT_EQ(Share()->GetLeftTimeString(), "13:59:59");
  Tick(seconds(59));
  // At 10:01:00 there are 13 hours and 59 minutes left, and the string carries the last whole
  // minute as 60 seconds: 13:58:60.
  EXPECT_EQ(Share()->GetLeftTimeString(), "13:58:60") << "at a whole minute the seconds read 60";

  // A second share on the same day gives nothing and moves no clock.
  DailyShare();
  EXPECT_TRUE(WarningShown(kClaimed));
  EXPECT_EQ(engine().settings().GetString("FreeContinueTimePrefix"), "2026-03-10T10:00:00Z");

  // The window runs from 10:00:00 to 10:30:00, so one second is left here. The next tick lands on
  // the end itself, which no longer counts as inside.
  clock_.Set(At("2026-03-10T10:29:59Z"));
  Run(1);
  EXPECT_TRUE(Share()->IsFreeContinue());
  EXPECT_EQ(Share()->GetFreeContinueTimeString(), "00:00:01");
  Tick(seconds(1));
  EXPECT_FALSE(Share()->IsFreeContinue()) << "closed exactly 30 minutes after it opened";

  // Readiness follows the UTC date, not a span of 24 hours: the second share pays only 14 hours
  // after the first.
  clock_.Set(At("2026-03-10T23:59:59Z"));
  Run(1);
  EXPECT_FALSE(Share()->IsShareReady());
  Tick(seconds(1));
  EXPECT_TRUE(Share()->IsShareReady()) << "ready again from midnight";
  DailyShare();
  EXPECT_TRUE(WarningShown(kShared));
  EXPECT_TRUE(Share()->IsFreeContinue());
}

TEST_F(DailyShareTest, TheFreeContinueHoldsAcrossARestart) {
  BootLoggedIn();
  DailyShare();
  clock_.Advance(minutes(10));
  Restart();
  Run(1);
  EXPECT_TRUE(Share()->IsFreeContinue());
  // Ten of the thirty minutes are used up, and the 20 that remain read 00:19:60. The answer comes
  // from the stored start time, since the game was restarted in between.
  EXPECT_EQ(Share()->GetFreeContinueTimeString(), "00:19:60");
  EXPECT_FALSE(Share()->IsShareReady());
  clock_.Advance(minutes(20));
  Restart();
  Run(1);
  EXPECT_FALSE(Share()->IsFreeContinue());
}

TEST_F(DailyShareTest, AClockSetBackOpensNothing) {
  BootLoggedIn();
  DailyShare();
  // One minute before the stored start: the window needs a lower bound as well as an upper one.
  clock_.Set(At("2026-03-10T09:59:00Z"));  // before the window's start
  Run(1);
  EXPECT_FALSE(Share()->IsFreeContinue());
  EXPECT_FALSE(Share()->IsShareReady());
  // The date now differs from the stored one but is earlier, so readiness takes a later day and
  // not just another day.
  clock_.Set(At("2026-03-08T12:00:00Z"));  // days before the last share
  Run(1);
  EXPECT_FALSE(Share()->IsShareReady());
  DailyShare();
  EXPECT_TRUE(WarningShown(kClaimed));
  EXPECT_FALSE(Share()->IsFreeContinue());
}

TEST_F(DailyShareTest, StoredTimesThatCannotBeReadCountAsNeverShared) {
  PlantString("DailyShareTimePrefix", "10/03/2026 10:00:00");
  // The clock stands at this very time, so a parser that accepted the missing zone would open the
  // window and fail the test.
  PlantString("FreeContinueTimePrefix", "2026-03-10T10:00:00");  // no zone
  Boot();
  Run(1);
  EXPECT_TRUE(Share()->IsShareReady());
  EXPECT_FALSE(Share()->IsFreeContinue());
}

TEST_F(DailyShareTest, AFailedShareMovesNoClock) {
  BootLoggedIn();
  // Returning false reports that the address could not be opened. The times may be written only
  // after a successful open.
  platform::UrlOpener::SetHandler([](const std::string&) { return false; });
  DailyShare();
  EXPECT_TRUE(WarningShown("Share failed. Check again or try later."));
  EXPECT_FALSE(Share()->IsFreeContinue());
  EXPECT_TRUE(Share()->IsShareReady());
  EXPECT_FALSE(engine().settings().HasKey("DailyShareTimePrefix"));
}

TEST_F(DailyShareTest, LoggedOutEachShareAsksForALoginFirst) {
  Boot();
  Run(2);
  for (auto share : {&FacebookLeaderboardPannel::NotifyShareDailyLife,
                     &FacebookLeaderboardPannel::NotifyShareButtonClicked,
                     &FacebookLeaderboardPannel::InviteFriendsNonPlay}) {
    // Hiding the dialog and running half a second of frames keeps the previous round's dialog from
    // satisfying the checks of this one.
    MessageWindow::GetInstance()->Hide();
    Run(30);
    (Panel()->*share)();
    EXPECT_EQ(DialogText(), "Login you facebook first, continue?");
    EXPECT_EQ(MessageWindow::GetInstance()->Type(), MessageWindow::MESSAGE_WINDOW_FACEBOOK_LOGIN);
  }
  EXPECT_TRUE(opened_.empty());
}

TEST_F(DailyShareTest, ThePlainShareRecordsItsTimeOnlyOnceADay) {
  BootLoggedIn();
  Panel()->NotifyShareButtonClicked();
  Run(3);
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_NE(opened_[0].find("quote=I%20am%20playing%20in%20Brimvale%20at%20level%201."),
            std::string::npos)
      << opened_[0];
  EXPECT_EQ(engine().settings().GetString("LastShareTimeRecord"), "2026-03-10T10:00:00Z");
  EXPECT_FALSE(Panel()->FacebookShareShouldReward());
  // 23 hours later it is already the next date, yet the record must not move: this share is
  // measured over 24 hours from the record, unlike the daily one. The extra hour below completes
  // them.
  clock_.Advance(hours(23));
  Panel()->NotifyShareButtonClicked();
  Run(3);
  EXPECT_EQ(engine().settings().GetString("LastShareTimeRecord"), "2026-03-10T10:00:00Z");
  clock_.Advance(hours(1));
  EXPECT_TRUE(Panel()->FacebookShareShouldReward());
}

TEST_F(DailyShareTest, ThePauseWindowRestartsFreeAndShowsTheTimeLeftWhileItRuns) {
  BootLoggedIn();
  MessageWindow* mw = MessageWindow::GetInstance();
  GameObject* restart = mw->pauseWindowTemplate->FindChild("Delay-Restart");
  // A reference to the button's own callback. It is called before and after the share to show that
  // it asks for the current state each time.
  auto& free = restart->GetComponent<PauseRestartButton>()->freeContinue;
  ASSERT_TRUE(free);
  EXPECT_FALSE(free());
  DailyShare();
  EXPECT_TRUE(free());

  // The share has put up its own message, so that is cleared before the pause window opens.
  mw->Hide();
  Run(30);
  mw->ShowPauseWindow();
  Run(2);
  GameObject* open = mw->_pauseWindow->FindChild("Delay-Restart");
  auto* time = open->FindChild("time")->GetComponent<platform::Label>();
  EXPECT_EQ(time->alpha(), 1.0f);
  // The clock has not moved since the share, so the full thirty minutes show as 00:29:60. The
  // price is hidden through its alpha while the time takes its place.
  EXPECT_EQ(time->text, "00:29:60");
  EXPECT_EQ(open->FindChild("price")->GetComponent<platform::Label>()->alpha(), 0.0f);
}

TEST_F(DailyShareTest, TheDailyShareWindowCountsDownToTheNextShare) {
  BootLoggedIn();
  DailyShare();
  MessageWindow* mw = MessageWindow::GetInstance();
  mw->Hide();
  Run(30);
  // One second past the share gives 13:59:59 and steers clear of the whole-minute form.
  clock_.Advance(seconds(1));
  mw->ShowDailyShareWindow();
  Run(2);
  auto* label =
      mw->_dailyShareWindow->FindChild("Delay-ShareTime")->GetComponent<platform::Label>();
  EXPECT_EQ(label->text, "13:59:59");
  auto* connect =
      mw->_dailyShareWindow->FindDescendant("rewardLabel")->GetComponent<platform::Label>();
  EXPECT_EQ(connect->text, "Connected");
}

}  // namespace

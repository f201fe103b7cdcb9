/*
 * Checks the manager of popup windows apart from the full scene, on templates made by the fixture.
 * Each kind of window has a template and a slot: opening puts a new child of the manager's object
 * in the slot, and closing empties it, for some kinds only after a slide. Messages and warnings
 * share one dialog slot, and the type stored with them decides what the OK button does. Frames
 * pass only through Step, 60 to the second, so animations can be checked at exact frames.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "stages/StageManager.h"
#include "ui/UiFixture.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageNOButton.h"
#include "ui/windows/MessageOKButton.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PopupWindowBodyScript.h"

namespace {

using platform::GameObject;
using platform::Ref;

// The message and view managers share one UI root, so a button's effect on the views can be read
// from ui_.
class MessageWindowTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    GameObject* root = MakeUiRoot();
    ui_ = MakeViewManager(root);
    GameObject* host = scene().CreateObject("MessageWindow", root);
    mw_ = host->AddComponent<MessageWindow>();
    Ref<GameObject>* templates[] = {
        &mw_->messageWindowTemplate,       &mw_->warningWindowTemplate,
        &mw_->coinsPurchaseWindowTemplate, &mw_->lifePurchaseWindowTemplate,
        &mw_->stageFailedWindowTemplate,   &mw_->friendAppRequestWindowTemplate,
        &mw_->settingWindowTemplate,       &mw_->houseAdWindowTemplate,
        &mw_->stageDescWindowTemplate,     &mw_->crossPromotionWindowTemplate,
        &mw_->stageTargetBannerTemplate,   &mw_->splashTimeBannerTemplate,
        &mw_->pauseWindowTemplate,         &mw_->reviewWindowTemplate,
        &mw_->freeCoinsWindowTemplate,     &mw_->dailyShareWindowTemplate,
    };
    // The counter runs on through both loops, so no name repeats: Window0 to Window15, then
    // Sliding16 to Sliding20. The five sliding kinds are filled twice, and the second template
    // replaces the first.
    int n = 0;
    for (Ref<GameObject>* t : templates) *t = MakePopupTemplate("Window" + std::to_string(n++));
    // The windows that slide in have no popup body.
    for (Ref<GameObject>* t : {&mw_->lifePurchaseWindowTemplate, &mw_->crossPromotionWindowTemplate,
                               &mw_->friendAppRequestWindowTemplate, &mw_->splashTimeBannerTemplate,
                               &mw_->stageTargetBannerTemplate}) {
      *t = MakePopupTemplate("Sliding" + std::to_string(n++), 1, false);
    }
    Step();
  }
  // Counts every child of the manager's object, so a closed window still playing its exit is
  // included.
  int Windows() const { return mw_->gameObject()->childCount(); }
  // Needs an open dialog, since it goes through _window without testing it.
  std::string MessageText() const {
    return mw_->_window->FindChild("Delay-Message-Label")->GetComponent<platform::Label>()->text;
  }

  UIManager* ui_ = nullptr;
  MessageWindow* mw_ = nullptr;
};

struct Kind {
  const char* name;
  std::function<void(MessageWindow&)> open;
  // A pointer to member, so that one loop can look at a different slot of the manager for each
  // row.
  Ref<GameObject> MessageWindow::*slot;
  // The place right after opening, before any frame has run: 1136 for kinds that start above the
  // screen and slide in, 0 for those that open in place.
  float y, z;
  int type;  // _type after opening; 0: left as it was
};

// The order of the rows matters, because the windows stay open from one row to the next. The coin
// shop comes before the life shop: opened after it, it would take the life shop away and the count
// of windows would not grow by one.
const Kind kKinds[] = {
    {"coin shop", [](MessageWindow& m) { m.PurchaseGoldCorns(); },
     &MessageWindow::_coinsPurchaseWindow, 0, -19, 4},
    {"life shop", [](MessageWindow& m) { m.PurchaseLife(); }, &MessageWindow::_lifePurchaseWindow,
     1136, -9, 4},
    {"stage fail", [](MessageWindow& m) { m.StageFailed(); }, &MessageWindow::_stageFailedWindow, 0,
     -7, 4},
    {"setting", [](MessageWindow& m) { m.ShowSettingWindow(); }, &MessageWindow::_settingWindow, 0,
     -10, 0},
    {"house ad", [](MessageWindow& m) { m.ShowHouseAdWindow(); }, &MessageWindow::_houseAdWindow, 0,
     -10, 0},
    {"stage description", [](MessageWindow& m) { m.ShowStageDescWindow(); },
     &MessageWindow::_stageDescWindow, 0, -10, 0},
    {"review", [](MessageWindow& m) { m.ShowReviewWindow(); }, &MessageWindow::_reviewWindow, 0,
     -11, 0},
    {"pause", [](MessageWindow& m) { m.ShowPauseWindow(); }, &MessageWindow::_pauseWindow, 0, -11,
     0},
    {"free coins", [](MessageWindow& m) { m.ShowFreeCoinsWindow(); },
     &MessageWindow::_freeCoinsWindow, 0, -10, 4},
    {"daily share", [](MessageWindow& m) { m.ShowDailyShareWindow(); },
     &MessageWindow::_dailyShareWindow, 0, -10, 4},
    {"cross promotion", [](MessageWindow& m) { m.ShowCrossPromotionWindow(3); },
     &MessageWindow::_crossPromotionWindow, 1136, -10, 0},
    {"friend request", [](MessageWindow& m) { m.ShowFriendAppRequest("f1", nullptr, nullptr, 1); },
     &MessageWindow::_friendAppRequestWindow, 1136, -10, 4},
    {"splash-time banner", [](MessageWindow& m) { m.ShowSplashTimeBanner(); },
     &MessageWindow::_splashTimeBannerObject, 1136, -11, 0},
};

// Every guarded kind opens once, at its place, closes any open message
// dialog, and a second open changes nothing (no second copy, no Hide).
TEST_F(MessageWindowTest, AKindOpenedTwiceGivesOneInstance) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    mw_->_type = 77;
    mw_->ShowMessage("", "hello", 1);
    const Ref<GameObject> dialog = mw_->_window;
    const int before = Windows();
    k.open(*mw_);
    GameObject* first = (mw_->*k.slot).get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), mw_->gameObject());
    EXPECT_FLOAT_EQ(first->localPosition().y, k.y);
    EXPECT_FLOAT_EQ(first->localPosition().z, k.z);
    EXPECT_FALSE(mw_->IsMessageWindowOn());
    // A 0 in the table means that opening leaves the type alone, so the 1 of the message shown
    // above must still be there. The coin shop, with 4 in its row, must have replaced it.
    EXPECT_EQ(mw_->Type(), k.type == 0 ? 1 : k.type);
    // The dialog just closed is still a child while it plays its exit, so it is in both counts and
    // the difference is the new window alone.
    EXPECT_EQ(Windows(), before + 1);

    mw_->ShowMessage("", "again", 2);
    const int withDialog = Windows();
    k.open(*mw_);
    EXPECT_EQ((mw_->*k.slot).get(), first);
    EXPECT_EQ(Windows(), withDialog);
    EXPECT_TRUE(mw_->IsMessageWindowOn()) << "a second open must not close the dialog";
    EXPECT_EQ(mw_->Type(), 2);
    mw_->Hide();
    // Lets both dialogs finish their exits, so that neither drops out of the count in the middle
    // of the next row.
    Step(40);
  }
}

TEST_F(MessageWindowTest, TwoMessagesInARowKeepTheSecondsType) {
  mw_->ShowMessage("", "first", 9);
  Ref<GameObject> first = mw_->_window;
  Step(5);
  mw_->ShowMessage("", "second", 3);
  EXPECT_EQ(mw_->Type(), 3);
  EXPECT_EQ(MessageText(), "second");
  // A Ref turns false once its object is destroyed. Here the first dialog has lost its slot to the
  // second but is still alive, playing its exit.
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->GetComponent<PopupWindowBodyScript>()->ClosingFlag());
  EXPECT_EQ(mw_->_window->localPosition().z, -24.0f);
  Step(30);
  EXPECT_FALSE(first) << "the first dialog destroys itself after its exit";
  // The end of the first dialog must not empty the slot that now belongs to the second.
  EXPECT_TRUE(mw_->_window);
}

TEST_F(MessageWindowTest, WarningShowsTheTextAsTypeThree) {
  mw_->ShowWarning("Purchase succeed. Have fun!!");
  EXPECT_EQ(mw_->Type(), MessageWindow::MESSAGE_WINDOW_WARNING);
  EXPECT_EQ(MessageText(), "Purchase succeed. Have fun!!");
  EXPECT_EQ(mw_->_window->localPosition().z, -22.0f);
}

// OK always closes the dialog first, then acts by the kind of message.
TEST_F(MessageWindowTest, OkActsByTheMessageKind) {
  int quits = 0;
  std::vector<std::string> urls;
  // These callbacks only record what OK asks for, so each kind can be pressed without quitting or
  // opening a page.
  mw_->onQuitApplication = [&] { ++quits; };
  mw_->onOpenUrl = [&](const std::string& u) { urls.push_back(u); };
  struct Case {
    int type;
    int view;  // view asked for, 0: none
    bool coinShop;
  };
  // Quitting and opening the review page have no column: they are counted over the whole run and
  // checked once after the loop, so a second kind that quit would turn the 1 into a 2. The last
  // row is a type with no action, where the dialog closes and nothing else happens.
  const Case cases[] = {{1, UIManager::VIEW_GAME, false},
                        {2, UIManager::VIEW_STORE, false},
                        {3, 0, false},
                        {4, 0, false},
                        {5, 0, true},
                        {6, 0, false},
                        {7, 0, false},
                        {8, 0, false},
                        {11, 0, false},
                        {99, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // CurrentView follows this field. Without the reset, the view asked for by type 2 would still
    // be reported for type 3, which expects none.
    ui_->_pendingView = 0;
    mw_->ShowMessage("", "question", c.type);
    mw_->_window->GetComponentInChildren<MessageOKButton>(true);
    // A button attached to no object is enough, as OnClick works on the shared manager.
    MessageOKButton ok;
    ok.OnClick();
    EXPECT_FALSE(mw_->IsMessageWindowOn());
    EXPECT_EQ(ui_->CurrentView(), c.view);
    EXPECT_EQ(static_cast<bool>(mw_->_coinsPurchaseWindow), c.coinShop);
    // Clears the shop that type 5 opens, since the next case expects its slot to be empty. For the
    // other types there is nothing to close.
    mw_->PurchaseClose();
    Step(40);
  }
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(urls, std::vector<std::string>{mw_->reviewPageUrl});
  EXPECT_TRUE(Logged("MessageOKButton  enter"));
}

// Starts with the first of the two questions already open.
class NewGameFlow : public MessageWindowTest {
 protected:
  void SetUp() override {
    MessageWindowTest::SetUp();
    // Each record differs from what a reset leaves, 12 against 0, unlocked against locked and 3
    // stars against 0, so a reset that comes too early shows in any of them.
    StageManager::SetHighestStage(12);
    StageManager::SetStageLocked(2, false);
    StageManager::SetStageStars(1, 3);
    mw_->ShowMessage("New Game", MessageWindow::MESSAGE_NEW_GAME_1,
                     MessageWindow::MESSAGE_WINDOW_NEW_GAME_WARNING_1);
  }
  void Ok() { MessageOKButton().OnClick(); }
  void No() { MessageNOButton().OnClick(); }
  void ExpectRecordsKept() {
    EXPECT_EQ(StageManager::HighestStage(), 12);
    EXPECT_FALSE(StageManager::StageLocked(2));
    EXPECT_EQ(StageManager::StageStars(1), 3);
  }
};

TEST_F(NewGameFlow, AsksTwiceThenResetsAndShowsTheMap) {
  Ok();
  // OK closes its dialog before it acts, so the one found open here is the second question.
  ASSERT_TRUE(mw_->IsMessageWindowOn());
  EXPECT_EQ(mw_->Type(), MessageWindow::MESSAGE_WINDOW_NEW_GAME_WARNING_2);
  EXPECT_EQ(MessageText(), MessageWindow::MESSAGE_NEW_GAME_2);
  ExpectRecordsKept();
  // Opening the description closes the question but leaves its type as it was. OK acts by the
  // type, so the next press still answers the second question, and it must close the description
  // too.
  mw_->ShowStageDescWindow();
  Ok();
  EXPECT_EQ(StageManager::HighestStage(), 0);
  EXPECT_TRUE(StageManager::StageLocked(2));
  EXPECT_EQ(StageManager::StageStars(1), 0);
  EXPECT_FALSE(mw_->_stageDescWindow);
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_MAIN);
}

TEST_F(NewGameFlow, CancellingTheFirstQuestionKeepsTheRecords) {
  No();
  EXPECT_FALSE(mw_->IsMessageWindowOn());
  ExpectRecordsKept();
}

TEST_F(NewGameFlow, CancellingTheSecondQuestionKeepsTheRecords) {
  Ok();
  No();
  EXPECT_FALSE(mw_->IsMessageWindowOn());
  ExpectRecordsKept();
  // Still the view the game starts on: no change to the map was asked for.
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_SPLASH);
}

TEST_F(MessageWindowTest, CoinShopReplacesAnOpenLifeShop) {
  mw_->PurchaseLife();
  Ref<GameObject> life = mw_->_lifePurchaseWindow;
  mw_->PurchaseGoldCorns();
  EXPECT_FALSE(life) << "destroyed at once";
  EXPECT_FALSE(mw_->_lifePurchaseWindow);
  EXPECT_TRUE(mw_->_coinsPurchaseWindow);
}

// The life shop comes down from above the screen, overshoots and settles.
TEST_F(MessageWindowTest, SlidingWindowsOvershootThenSettle) {
  mw_->PurchaseLife();
  GameObject* w = mw_->_lifePurchaseWindow.get();
  // The slide has two parts of 0.2 s, 12 frames each: from 1136 down past the middle to -40, then
  // back up to 0.
  Step(12);
  EXPECT_FLOAT_EQ(w->localPosition().y, -40.0f);
  Step(12);
  EXPECT_EQ(w->localPosition(), (platform::Vec3{0, 0, -9}));
}

TEST_F(MessageWindowTest, SplashTimeBannerClosesOnThe38thFrameAfterItsSlide) {
  mw_->ShowSplashTimeBanner();
  Ref<GameObject> banner = mw_->_splashTimeBannerObject;
  int frame = 0;
  // _splashTimeBanner is set when the slide in has ended, while _splashTimeBannerObject holds the
  // window from the start. The limit of 100 keeps a banner that never arrives from hanging the
  // test.
  while (!mw_->_splashTimeBanner && frame < 100) {
    Step();
    ++frame;
  }
  ASSERT_EQ(frame, 24) << "two slide steps of 0.2 s";
  // It opened at a depth of -11, so the slide changes z as well as y.
  EXPECT_EQ(banner->localPosition(), (platform::Vec3{0, 0, -10}));
  Step(37);
  EXPECT_TRUE(mw_->_splashTimeBanner);
  Step();
  EXPECT_FALSE(mw_->_splashTimeBanner);
  EXPECT_TRUE(banner) << "slides out first";
  Step(24);
  EXPECT_FALSE(banner);
  EXPECT_FALSE(mw_->_splashTimeBannerObject);
}

TEST_F(MessageWindowTest, ClosingAKindThatIsNotOpenDoesNothing) {
  const int before = Windows();
  mw_->PurchaseClose();
  mw_->PurchaseLifeClose();
  mw_->StageFailedClose();
  mw_->CloseStageDescWindow();
  mw_->CloseReviewWindow();
  mw_->ClosePauseWindow();
  mw_->CloseCrossPromotionWindow();
  mw_->CloseFriendAppRequest();
  mw_->Hide();
  mw_->CloseDialog();
  Step();
  EXPECT_EQ(Windows(), before);
}

TEST_F(MessageWindowTest, ReviewWindowSlidesOutBeforeItsPopupExit) {
  mw_->ShowReviewWindow();
  // A plain pointer will do, because the object outlives its slot: the slot is emptied when the
  // slide ends, and the popup exit only begins then.
  GameObject* w = mw_->_reviewWindow.get();
  Step(40);
  mw_->CloseReviewWindow();
  Step(12);
  EXPECT_FLOAT_EQ(w->localPosition().y, -40.0f);
  EXPECT_TRUE(mw_->_reviewWindow);
  Step(12);
  EXPECT_FALSE(mw_->_reviewWindow);
  EXPECT_TRUE(w->GetComponent<PopupWindowBodyScript>()->ClosingFlag());
}

}  // namespace

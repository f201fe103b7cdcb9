#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/BillingClient.h"
#include "platform/services/UrlOpener.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/LifeManager.h"
#include "player/SettingManager.h"
#include "player/UserManager.h"
#include "player/UserRewardManager.h"
#include "services/IAPConnection.h"
#include "services/RewardAdManager.h"
#include "sound/SoundTool.h"
#include "ui/SceneFixture.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/FreeCoinsButtons.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/MuteButtonClick.h"
#include "ui/windows/ShopButtons.h"

namespace {

using platform::GameObject;

// Every address the game asks the platform to open.
class OpenedUrls {
 public:
  // The handler captures this object, so it must not outlive it; the destructor puts the previous
  // handler back. Objects of this kind may nest as long as they end in reverse order.
  OpenedUrls() {
    previous_ = platform::UrlOpener::SetHandler([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
  }
  ~OpenedUrls() { platform::UrlOpener::SetHandler(previous_); }
  std::vector<std::string> urls;

 private:
  platform::UrlOpener::Handler previous_;
};

// A store that notes what it was asked for and leaves the purchase open.
class RecordingStore : public IAPConnection {
 public:
  // The list is borrowed: it belongs to the test and must live as long as the store can be asked
  // to buy.
  explicit RecordingStore(std::vector<std::string>* asked) : asked_(asked) {}

 protected:
  // No outcome is reported, so the connection stays in its purchasing state until the test ends it
  // by hand.
  void Buy(const std::string& productId) override { asked_->push_back(productId); }

 private:
  std::vector<std::string>* asked_;
};

// A video network with a video always ready.
class ReadyVideos : public RewardAdManager {
 public:
  bool IsRewardVideoReady() override { return true; }
  // Counts the request and reports no end of the video, so a test sees the asking but no payout.
  void ShowRewardVideo() override { ++shown; }
  int shown = 0;
};

// Starts its tests on the main view, with the map's buttons in reach. The helpers find objects by
// path and name, so a renamed scene object shows up here as a failing lookup, not as a compile
// error.
class WindowButtons : public SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    GoTo(UIManager::VIEW_MAIN);
  }
  void TearDown() override {
    // The connection is static and may hold a store that points into a finished test's list, so it
    // is dropped before the next test starts.
    IAPConnection::ResetInstance();
    SceneFixture::TearDown();
  }
  GameObject* BottomButton(const char* name) {
    return Find("UI2DRoot/Views/MainView/BottomObjs/" + std::string(name));
  }
  GameObject* TopButton(const char* name) {
    return Find("UI2DRoot/Views/MainView/TopObjs/" + std::string(name));
  }
  // Waits out a popup's entrance, so that all its items are in place.
  void Settle() { runner_->Run(80); }
  // Gives an empty string when no message window is on, and asks that first because the window
  // pointer is followed next.
  std::string Warning() {
    if (!mw()->IsMessageWindowOn()) return "";
    return In(mw()->_window.get(), "Delay-Message-Label")->GetComponent<platform::Label>()->text;
  }
  // Both rows have a child called "Switch", so the row is looked up first and the switch inside
  // it.
  GameObject* Switch(const char* row) { return In(In(mw()->_settingWindow.get(), row), "Switch"); }
  std::string SwitchPicture(const char* row) {
    return Switch(row)->GetComponent<platform::Sprite>()->spriteName;
  }
  void OpenSettings() {
    Click(BottomButton("SettingButton"));
    // ASSERT_TRUE needs a void function and returns from this helper alone; the calling test runs
    // on after a failure.
    ASSERT_TRUE(mw()->_settingWindow);
    Settle();
  }
};

// Music and sound switched off on the settings window stay off after a
// restart, and switch on again.
TEST_F(WindowButtons, MusicAndSoundSwitchesPersistAcrossARestart) {
  OpenSettings();
  EXPECT_EQ(SwitchPicture("Delay-Music"), MuteButtonClick::SPRITE_ON);
  Click(Switch("Delay-Music"));
  Click(Switch("Delay-Sound"));
  EXPECT_EQ(SwitchPicture("Delay-Music"), MuteButtonClick::SPRITE_OFF);
  EXPECT_EQ(SwitchPicture("Delay-Sound"), MuteButtonClick::SPRITE_OFF);
  EXPECT_FALSE(SettingManager::GetInstance()->IsBGMEnable());
  EXPECT_FALSE(SettingManager::GetInstance()->IsSEEnable());
  EXPECT_EQ(SoundTool::sourceBGM()->Volume(), 0.0f) << "the music goes quiet at once";
  Click(In(mw()->_settingWindow.get(), "Delay-OK"));
  EXPECT_FALSE(mw()->_settingWindow);

  // From here the settings must come from what was saved, since the game is opened anew. The
  // window is not yet open, so the options are checked before any switch could have touched them.
  Reopen();
  GoTo(UIManager::VIEW_MAIN);
  EXPECT_FALSE(SettingManager::GetInstance()->IsBGMEnable());
  EXPECT_FALSE(SettingManager::GetInstance()->IsSEEnable());
  // Empties the list of played sounds, so that the count below covers the one tap on the settings
  // button.
  ClearSounds();
  Click(BottomButton("SettingButton"));
  EXPECT_EQ(Played("seButton"), 0) << "no click sound with sound off";
  Settle();
  EXPECT_EQ(SwitchPicture("Delay-Music"), MuteButtonClick::SPRITE_OFF);
  EXPECT_EQ(SwitchPicture("Delay-Sound"), MuteButtonClick::SPRITE_OFF);
  Click(Switch("Delay-Music"));
  Click(Switch("Delay-Sound"));
  EXPECT_TRUE(SettingManager::GetInstance()->IsBGMEnable());
  EXPECT_TRUE(SettingManager::GetInstance()->IsSEEnable());
  // The music must return to its usual 0.4, not merely to something above zero.
  EXPECT_FLOAT_EQ(SoundTool::sourceBGM()->Volume(), 0.4f);
  // The first visit was closed with OK and this one with the close button, so the second restart
  // shows that the choice is kept whichever way the window is left.
  Click(In(mw()->_settingWindow.get(), "windowCloseButton"));
  EXPECT_FALSE(mw()->_settingWindow);

  Reopen();
  EXPECT_TRUE(SettingManager::GetInstance()->IsBGMEnable());
  EXPECT_TRUE(SettingManager::GetInstance()->IsSEEnable());
}

// The switch goes by its picture, even when the option says otherwise, and
// shrinks while held.
TEST_F(WindowButtons, MuteSwitchFollowsItsPicture) {
  OpenSettings();
  GameObject* music = Switch("Delay-Music");
  // Only the picture is changed, so picture and option now disagree. A switch that toggled the
  // option would turn the music off; one that goes by the picture turns it on, which leaves the
  // option as it was and corrects the picture.
  music->GetComponent<platform::Sprite>()->spriteName = MuteButtonClick::SPRITE_OFF;
  ASSERT_TRUE(SettingManager::GetInstance()->IsBGMEnable());
  // Press and release fall on separate frames, because the smaller scale can be seen only between
  // them.
  runner_->PointerDown(engine().frameCount(), ScreenOf(music));
  runner_->Run(1);
  EXPECT_EQ(music->localScale().x, MuteButtonClick::PRESSED_SCALE);
  runner_->PointerUp(engine().frameCount(), ScreenOf(music));
  runner_->Run(1);
  EXPECT_EQ(music->localScale().x, MuteButtonClick::RELEASED_SCALE);
  EXPECT_TRUE(SettingManager::GetInstance()->IsBGMEnable()) << "the picture said off: now on";
  EXPECT_EQ(music->GetComponent<platform::Sprite>()->spriteName, MuteButtonClick::SPRITE_ON);
}

// The life shop buys a life with exactly enough coins, refuses one coin
// short (the coin shop takes its place) and sells none to full lives.
TEST_F(WindowButtons, LifeShopSellsALifeForExactlyItsPrice) {
  LifeManager* lives = LifeManager::GetInstance();
  UserManager* user = UserManager::GetInstance();
  // Lives start at 5, the full count, so one is used to make room for the purchase.
  lives->UseLife();
  ASSERT_EQ(lives->CurrentLives(), 4);
  user->SetCorns(BuyLifeButton::LIFE_PRICE);
  Click(TopButton("BuyLifeButton"));
  ASSERT_TRUE(mw()->_lifePurchaseWindow);
  runner_->Run(30);  // slides in
  // Drops the sounds of opening the window, leaving the purchase sound to be counted alone.
  ClearSounds();
  Click(In(mw()->_lifePurchaseWindow.get(), "BuyLife"));
  EXPECT_EQ(lives->CurrentLives(), 5);
  EXPECT_EQ(user->Corns(), 0);
  EXPECT_EQ(Played("seUseCorns"), 1);
  // This tap comes with 5 lives and 0 coins, so both reasons to refuse hold. Full lives must win:
  // if the price were looked at first, the coin shop would open, and the check below says it does
  // not.
  Click(In(mw()->_lifePurchaseWindow.get(), "BuyLife"));
  EXPECT_EQ(lives->CurrentLives(), 5) << "full: nothing more to buy";
  EXPECT_EQ(user->Corns(), 0);
  EXPECT_FALSE(mw()->_coinsPurchaseWindow);

  lives->UseLife();
  // With a free place for a life again, the missing coin is the one reason left to refuse. Neither
  // lives nor coins may change.
  user->SetCorns(BuyLifeButton::LIFE_PRICE - 1);
  Click(In(mw()->_lifePurchaseWindow.get(), "BuyLife"));
  EXPECT_EQ(lives->CurrentLives(), 4);
  EXPECT_EQ(user->Corns(), BuyLifeButton::LIFE_PRICE - 1);
  EXPECT_TRUE(mw()->_coinsPurchaseWindow);
  EXPECT_FALSE(mw()->_lifePurchaseWindow) << "the coin shop replaces the life shop";
}

// Covers both ways out of the life shop without buying: on to the coin shop, which replaces it,
// and the plain close button.
TEST_F(WindowButtons, LifeShopButtonsLeadToTheCoinShopAndClose) {
  Click(TopButton("BuyLifeButton"));
  runner_->Run(30);
  Click(In(mw()->_lifePurchaseWindow.get(), "GetCoins"));
  EXPECT_TRUE(mw()->_coinsPurchaseWindow);
  EXPECT_FALSE(mw()->_lifePurchaseWindow);
  Settle();
  Click(In(mw()->_coinsPurchaseWindow.get(), "windowCloseButton"));
  EXPECT_FALSE(mw()->_coinsPurchaseWindow);
  runner_->Run(40);

  Click(TopButton("BuyLifeButton"));
  runner_->Run(30);
  Click(In(mw()->_lifePurchaseWindow.get(), "close"));
  EXPECT_FALSE(mw()->_lifePurchaseWindow);
}

// Each product button asks the store for its own product, one purchase at
// a time; without a store the purchase fails at once.
TEST_F(WindowButtons, CoinShopButtonsBuyTheirProducts) {
  struct Row {
    const char* tile;
    const char* product;
  };
  const Row rows[] = {
      {"Delay-Pack1", "brv_2000coins"},  {"Delay-Pack2", "brv_5000coins"},
      {"Delay-Pack3", "brv_12000coins"}, {"Delay-Pack4", "brv_21000coins"},
      {"Delay-Pack5", "brv_32000coins"}, {"Delay-Pack6", "brv_45000coins"},
      {"Delay-Pack7", "brv_99999coins"}, {"Delay-Pack8", "brv_fullpack"},
      {"Delay-Extra1", "brv_2min"},      {"Delay-Extra2", "brv_5min"},
      {"Delay-Extra3", "brv_removead"},
  };
  // Declared before the store is installed, because the store keeps a pointer to it.
  std::vector<std::string> asked;
  IAPConnection::SetInstance(std::make_unique<RecordingStore>(&asked));
  Click(BottomButton("StoreButton"));
  ASSERT_TRUE(mw()->_coinsPurchaseWindow);
  Settle();
  GameObject* shop = mw()->_coinsPurchaseWindow.get();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tile);
    // Emptied per row, so that the comparison proves one request for this product and no
    // leftovers.
    asked.clear();
    Click(In(In(shop, row.tile), "Buy"));
    EXPECT_EQ(asked, std::vector<std::string>{row.product});
    EXPECT_TRUE(IAPConnection::GetInstance()->Purchasing());
    // A second tap before the outcome sends nothing.
    Click(In(In(shop, row.tile), "Buy"));
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(Warning(), "Processing previous request. Please wait!");
    // The recording store gives no outcome, so the purchase is ended by hand. Left open, it would
    // make the next row's first tap answer with the "Processing" warning instead of reaching the
    // store.
    IAPConnection::GetInstance()->SetPurchasing(false);
    // The warning is put away and given 30 frames to go before the next tile is tapped.
    mw()->Hide();
    runner_->Run(30);
  }
  asked.clear();
  Click(In(shop, "Delay-Restore"));
  EXPECT_TRUE(asked.empty()) << "nothing to restore";

  // Without a billing client the purchase fails at once.
  IAPConnection::ResetInstance();
  // The current client is shared by the whole process, so it is kept aside, removed for this one
  // tap and put back before the results are checked.
  platform::BillingClient* client = platform::BillingClient::Current();
  platform::BillingClient::SetCurrent(nullptr);
  Click(In(In(shop, "Delay-Pack1"), "Buy"));
  platform::BillingClient::SetCurrent(client);
  EXPECT_EQ(Warning(), "Purchase failed! Try it later!");
  // A failed purchase must also end the purchasing state, or the next attempt would be refused as
  // still in progress.
  EXPECT_FALSE(IAPConnection::GetInstance()->Purchasing());
}

// The video button stays grey and deaf while no video is ready; with one it
// asks for the 100-coin video.
TEST_F(WindowButtons, FreeCoinsVideoNeedsAReadyVideo) {
  Click(BottomButton("FreeCoinsButton"));
  ASSERT_TRUE(mw()->_freeCoinsWindow);
  Settle();
  GameObject* video = In(mw()->_freeCoinsWindow.get(), "Delay-Video");
  EXPECT_FALSE(video->GetComponent<VideoAdsCoinsBonusButton>()->Enabled());
  EXPECT_EQ(video->GetComponent<platform::Sprite>()->color, platform::Color(0.7f, 0.7f, 0.7f, 1));
  // Tapped while disabled, with no video manager of the test's own in the scene yet; the window
  // can still be closed afterwards.
  Click(video);
  Click(In(mw()->_freeCoinsWindow.get(), "windowCloseButton"));
  EXPECT_FALSE(mw()->_freeCoinsWindow);
  runner_->Run(40);

  // Added as a component to the running scene, which owns it; the extra frame lets it come alive
  // before the window opens and looks for a video.
  auto* videos = scene().CreateObject("Videos")->AddComponent<ReadyVideos>();
  runner_->Run(1);
  Click(BottomButton("FreeCoinsButton"));
  Settle();
  // The window was closed and opened again, so the earlier pointer belongs to the old window and
  // the button must be found anew.
  video = In(mw()->_freeCoinsWindow.get(), "Delay-Video");
  EXPECT_TRUE(video->GetComponent<VideoAdsCoinsBonusButton>()->Enabled());
  Click(video);
  EXPECT_EQ(videos->shown, 1);
  EXPECT_EQ(videos->RewardPurpose(), RewardAdManager::REWARD_PURPOSE_COINS);
  EXPECT_EQ(videos->RewardNumber(), 100);
  // Taken the stage's play-on video, the coins one is not offered.
  GameEngine::GetInstance()->SetVideoAdsBonusFlag(true);
  // The button does not react to the flag at once; it is given LOOP_GAP frames to look again.
  runner_->Run(VideoAdsCoinsBonusButton::LOOP_GAP);
  EXPECT_FALSE(video->GetComponent<VideoAdsCoinsBonusButton>()->Enabled());
}

TEST_F(WindowButtons, ReviewWindowButtons) {
  struct Case {
    const char* button;
    int coins;
    bool reviewed;
    std::vector<std::string> urls;
  };
  // OK and Never settle the question for good, while Later and the close button leave it open.
  // Only OK pays coins and opens the store page.
  const Case cases[] = {
      {"Delay-OK", 5000, true, {"market://details?id=com.brimvale.match3"}},
      {"Delay-Never", 0, true, {}},
      {"Delay-Later", 0, false, {}},
      {"windowCloseButton", 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Made inside the loop, so each case starts with an empty list and the earlier handler is back
    // before the next one.
    OpenedUrls opened;
    // Flag and coins are reset per case, since the first one sets the flag and pays: 100 + 5000
    // gives 5100, which would upset the sums that follow.
    UserRewardManager::GetInstance()->SetReviewRewarded(false);
    UserManager::GetInstance()->SetCorns(100);
    mw()->ShowReviewWindow();
    Settle();
    Click(In(mw()->_reviewWindow.get(), c.button));
    runner_->Run(60);  // slides out, then leaves
    EXPECT_FALSE(mw()->_reviewWindow);
    EXPECT_EQ(UserManager::GetInstance()->Corns(), 100 + c.coins);
    EXPECT_EQ(UserRewardManager::GetInstance()->ReviewRewarded(), c.reviewed);
    EXPECT_EQ(opened.urls, c.urls);
  }
}

TEST_F(WindowButtons, HouseAdGamesOpenTheirStorePages) {
  OpenedUrls opened;
  mw()->ShowHouseAdWindow();
  Settle();
  Click(In(mw()->_houseAdWindow.get(), "Delay-Game2"));
  EXPECT_EQ(opened.urls, std::vector<std::string>{"market://details?id=com.brimvale.gemkeep"});
  // Opening a store page leaves the window up, so it still has to be closed by its own button.
  Click(In(mw()->_houseAdWindow.get(), "windowCloseButton"));
  EXPECT_FALSE(mw()->_houseAdWindow);
}

// The map's life label counts down to the next life on the device's clock.
TEST_F(WindowButtons, RefillCountdownOnTheMapFollowsTheClock) {
  const auto* label = TopButton("lifeTime")->GetComponent<platform::Label>();
  EXPECT_EQ(label->text, "Full");
  LifeManager::GetInstance()->UseLife();
  // A life takes 60 minutes. After 1 second 59:59 is left, after 1 + 59 = 60 seconds 59:00, and 59
  // minutes later the hour is over: the life is back and the label says "Full". The label is
  // redrawn by the scene, so a frame runs after each advance of the clock.
  clock_.Advance(std::chrono::seconds(1));
  runner_->Run(1);
  EXPECT_EQ(label->text, "59:59");
  clock_.Advance(std::chrono::seconds(59));
  runner_->Run(1);
  EXPECT_EQ(label->text, "59:00");
  clock_.Advance(std::chrono::minutes(59));
  runner_->Run(1);
  EXPECT_EQ(label->text, "Full");
  EXPECT_EQ(LifeManager::GetInstance()->CurrentLives(), 5);
}

// The OK of a review question opens the store page through the platform.
TEST_F(WindowButtons, ReviewQuestionOpensTheStorePage) {
  OpenedUrls opened;
  mw()->ShowMessage("", "Rate us?", MessageWindow::MESSAGE_WINDOW_CUSTOMER_REVIEW);
  Settle();
  Click(In(mw()->_window.get(), "Delay-OK"));
  // Compared with the window's own address field, so the test holds whatever page is set there.
  EXPECT_EQ(opened.urls, std::vector<std::string>{mw()->reviewPageUrl});
}

// Given only an id, the friend's name comes from the social panel.
TEST_F(WindowButtons, FriendRequestNameFallsBackToTheSocialPanel) {
  FacebookLeaderboardPannel* panel = FacebookLeaderboardPannel::GetInstance();
  ASSERT_NE(panel, nullptr);
  // The JSON library reads the inner pairs, whose first elements are strings, as one object, so
  // the list holds a single friend with an id and a first name.
  panel->friends = nlohmann::json::array({{{"id", "42"}, {"first_name", "Ann"}}});
  const std::string message = "Send me a life!";
  // The name is null, so the window has to look up id 42 in the panel's list; the message is
  // passed and must appear unchanged.
  mw()->ShowFriendAppRequest("42", nullptr, &message, MessageWindow::FRIEND_APP_REQUEST_TYPE_LIFE);
  GameObject* window = mw()->_friendAppRequestWindow.get();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(In(window, "FriendName-Label")->GetComponent<platform::Label>()->text, "Ann");
  EXPECT_EQ(In(window, "Message-Label")->GetComponent<platform::Label>()->text, message);
  // Closed first, so that the next request is shown in a window of its own.
  mw()->CloseFriendAppRequest();
  // The panel still lists id 42 under another name, so this shows that a given name comes before
  // the looked-up one.
  const std::string given = "Bob";
  mw()->ShowFriendAppRequest("42", &given, nullptr, MessageWindow::FRIEND_APP_REQUEST_TYPE_LIFE);
  EXPECT_EQ(In(mw()->_friendAppRequestWindow.get(), "FriendName-Label")
                ->GetComponent<platform::Label>()
                ->text,
            "Bob");
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "services/AdBannerManager.h"
#include "services/FacebookPlayer.h"
#include "services/HouseAdManager.h"
#include "ui/UiFixture.h"
#include "ui/game/GameView.h"
#include "ui/views/UIManager.h"

namespace {

using platform::Vec3;

struct RecordingGameView : GameView {
  std::vector<int> started;
  void GameStartFromStage(int stage) override { started.push_back(stage); }
};

class ViewManager : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    ui_ = MakeViewManager(MakeUiRoot());
    Step();
  }
  float MaskAlpha() const { return ui_->_cameraMask->GetComponent<platform::Sprite>()->alpha(); }
  // A view is shown when it is active at the origin (or raised above it).
  static bool Shown(const platform::Ref<platform::GameObject>& v) {
    return v->activeSelf() && v->localPosition().x == 0.0f;
  }
  UIManager* ui_ = nullptr;
};

// Start shows the title behind a mask that only fades out.
TEST_F(ViewManager, StartsOnTheTitleBehindAFadeOut) {
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_SPLASH);
  EXPECT_TRUE(Shown(ui_->_splashView));
  EXPECT_FALSE(ui_->_gameView->activeSelf());
  EXPECT_EQ(ui_->_gameView->localPosition(), (Vec3{0, 1136, 0}));
  // The map is parked but stays active.
  EXPECT_TRUE(ui_->_mainView->activeSelf());
  EXPECT_EQ(ui_->_mainView->localPosition(), (Vec3{2272, 2272, 0}));
  Step(60);
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.0f);
}

// Each half of the fade takes a second: the switch happens only once the
// mask is black.
TEST_F(ViewManager, ShowViewFadesOutSwitchesAndFadesIn) {
  Step(60);
  ui_->ShowView(UIManager::VIEW_ABOUT);
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_ABOUT);
  Step(58);
  EXPECT_TRUE(Shown(ui_->_splashView));
  EXPECT_FALSE(ui_->_aboutView->activeSelf());
  EXPECT_GT(MaskAlpha(), 0.9f);
  Step(2);
  EXPECT_FLOAT_EQ(MaskAlpha(), 1.0f);
  EXPECT_TRUE(Shown(ui_->_aboutView));
  EXPECT_FALSE(ui_->_splashView->activeSelf());
  Step(60);
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.0f);
}

TEST_F(ViewManager, ASecondShowViewDuringTheFadeEndsOnTheNewerView) {
  Step(60);
  ui_->ShowView(UIManager::VIEW_ABOUT);
  Step(30);
  ui_->ShowView(UIManager::VIEW_MAIN);
  EXPECT_EQ(ui_->CurrentView(), UIManager::VIEW_MAIN);
  // The map is made active at once, for the fade.
  EXPECT_TRUE(ui_->_mainView->activeSelf());
  Step(200);
  EXPECT_TRUE(Shown(ui_->_mainView));
  EXPECT_FALSE(ui_->_aboutView->activeSelf());
  EXPECT_FALSE(ui_->_splashView->activeSelf());
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.0f);
}

TEST_F(ViewManager, AShowViewDuringTheFadeInStartsAnotherFade) {
  Step(60);
  ui_->ShowView(UIManager::VIEW_ABOUT);
  Step(90);  // switched, half-way back in
  ASSERT_TRUE(Shown(ui_->_aboutView));
  ui_->ShowView(UIManager::VIEW_MAIN);
  Step(200);
  EXPECT_TRUE(Shown(ui_->_mainView));
  EXPECT_FALSE(ui_->_aboutView->activeSelf());
  EXPECT_FLOAT_EQ(MaskAlpha(), 0.0f);
}

TEST_F(ViewManager, ViewsThatShowNothingLeaveEveryViewParked) {
  for (int view : {UIManager::VIEW_CHART, UIManager::VIEW_STORE, UIManager::VIEW_STAGE, 42}) {
    SCOPED_TRACE(view);
    ui_->ShowView(view);
    Step(130);
    EXPECT_FALSE(ui_->_splashView->activeSelf());
    EXPECT_FALSE(ui_->_aboutView->activeSelf());
    EXPECT_FALSE(ui_->_gameView->activeSelf());
    EXPECT_EQ(ui_->_mainView->localPosition(), (Vec3{2272, 2272, 0}));
  }
}

// Left at its parked place the boost view would be off screen: it is shown
// where the other views are.
TEST_F(ViewManager, BoostViewIsShownInPlace) {
  ui_->ShowView(UIManager::VIEW_BOOST);
  Step(130);
  EXPECT_TRUE(ui_->_boostView->activeSelf());
  EXPECT_EQ(ui_->_boostView->localPosition(), (Vec3{0, 0, 0}));
  ui_->ShowView(UIManager::VIEW_MAIN);
  Step(130);
  EXPECT_FALSE(ui_->_boostView->activeSelf());
  EXPECT_EQ(ui_->_boostView->localPosition(), (Vec3{-1136, 0, 0}));
}

TEST_F(ViewManager, GameViewStartsThePlayersStageAndHidesTheMap) {
  RecordingGameView game;
  game.Start();
  UserManager::GetInstance()->SetStage(17);
  ui_->ShowView(UIManager::VIEW_GAME);
  Step(61);
  EXPECT_TRUE(Shown(ui_->_gameView));
  EXPECT_FALSE(ui_->_mainView->activeSelf());
  EXPECT_EQ(game.started, std::vector<int>{17});
  // Back to the map: active again before the fade.
  ui_->ShowView(UIManager::VIEW_MAIN);
  EXPECT_TRUE(ui_->_mainView->activeSelf());
  Step(130);
  EXPECT_TRUE(Shown(ui_->_mainView));
  EXPECT_FALSE(ui_->_gameView->activeSelf());
  GameView::ClearInstance();
}

// The services that wait for a view hear of it once the fade has cleared,
// in the order the view manager calls them.
std::vector<std::string>* g_heard = nullptr;
struct RecordingHouseAds : HouseAdManager {
  void CheckHouseAdWindowPop() override { g_heard->push_back("house-ad check"); }
};
struct RecordingAds : AdBannerManager {
  void NotifyFirstViewLoaded() override { g_heard->push_back("first view"); }
};
struct RecordingPlayer : FacebookPlayer {
  void GotoStage(int stage) override { g_heard->push_back("player to " + std::to_string(stage)); }
};

TEST_F(ViewManager, ServicesWaitingForAViewHearOfItAfterTheFade) {
  std::vector<std::string> heard;
  g_heard = &heard;
  platform::GameObject* host = scene().CreateObject("Services");
  host->AddComponent<RecordingHouseAds>();
  host->AddComponent<RecordingAds>();
  host->AddComponent<RecordingPlayer>();
  Step(60);  // the start's fade-out to the title
  EXPECT_EQ(heard, (std::vector<std::string>{"house-ad check", "first view"}));

  heard.clear();
  ui_->ShowView(UIManager::VIEW_MAIN);
  Step(119);
  EXPECT_TRUE(heard.empty()) << "nothing before the mask has cleared";
  Step(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"player to 1"}));

  heard.clear();
  ui_->ShowView(UIManager::VIEW_SPLASH);
  Step(121);
  EXPECT_EQ(heard, (std::vector<std::string>{"house-ad check", "first view"}));
  scene().DestroyImmediate(host);
  g_heard = nullptr;
}

}  // namespace

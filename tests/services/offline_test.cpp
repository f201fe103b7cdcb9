/*
 * Checks that the game stays playable without its online services, in two forms: no service
 * configured at all, and services whose address refuses each connection. Both tests let the game
 * run for several hundred frames, look for unwanted requests, dialogs or lost progress, and then
 * play from the title screen into stage 1. The clicks go through the input runner at real screen
 * positions, so each step needs the screen before it to have finished opening.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/GameEngine.h"
#include "platform/draw/Viewport.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/UserManager.h"
#include "services/FacebookPlayer.h"
#include "services/ServicesFixture.h"
#include "stages/StageManager.h"
#include "support/LocalHttpServer.h"
#include "ui/game/GameView.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MapPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using platform::GameObject;

class OfflineTest : public ServicesFixture {
 protected:
  void Click(const GameObject* o) {
    ASSERT_NE(o, nullptr);
    const auto view = platform::Viewport::For(engine().scene(), 640, 960);
    const platform::Vec2 s = view.WorldToScreen(o->WorldPosition().xy());
    // The vertical axis is flipped for the click: in a view 960 high, a screen height of 100
    // becomes 860.
    runner().Click(engine().frameCount(), {s.x, 960.0f - s.y});
    Run(2);
  }
  // From the title through the map into stage 1, as the player goes.
  void PlayStageOne() {
    Click(engine().scene().Find("UI2DRoot/Views/SplashView/PlayButton"));
    // Gives the change from title to map time to finish before the view is checked.
    Run(130);
    ASSERT_EQ(UIManager::GetInstance()->CurrentView(), UIManager::VIEW_MAIN);
    Click(MapPanel::GetInstance()->stages[0].get());
    Run(70);
    ASSERT_TRUE(MessageWindow::GetInstance()->_stageDescWindow);
    Click(MessageWindow::GetInstance()->_stageDescWindow->FindChild("Delay-Play"));
    ASSERT_TRUE(RunUntil(
        [] {
          // The engine may not exist yet while the stage loads, so null counts as "not ready". The
          // wait gives up after 400 frames.
          GameEngine* e = GameEngine::GetInstance();
          return e != nullptr && e->GameTimePlaying() && e->gameInitFinished &&
                 GameView::GetInstance()->Stage() == 1;
        },
        400));
  }
};

TEST_F(OfflineTest, WithNoServiceSetTheGameMakesNoRequestAndShowsNoSocialButton) {
  services_.clear();
  Boot();
  for (int i = 0; i < 900; ++i) {
    Run(1);
    // Checked on each frame, so a request that starts and ends in the middle of the run is noticed
    // as well.
    ASSERT_EQ(engine().http().Pending(), 0) << "frame " << i;
  }
  EXPECT_TRUE(data_.Requests().empty());
  EXPECT_TRUE(graph_.Requests().empty());
  EXPECT_EQ(engine().scene().Find("UI2DRoot/Views/SplashView/FacebookButton"), nullptr);
  EXPECT_EQ(DialogText(), "");
  EXPECT_TRUE(Logged("DataServer UploadLaunchEventCo  no server set"));
  PlayStageOne();
}

TEST_F(OfflineTest, ServicesThatRefuseEveryConnectionLeaveTheGameAsOffline) {
  testing_support::RefusingPort refused;
  const std::string nowhere = "https://127.0.0.1:" + std::to_string(refused.port());
  services_["data_server"] = nowhere;
  services_["facebook_graph"] = nowhere;
  // Planted before the boot; the same 1500 coins and stage 3 must still be there after the failed
  // calls.
  PlantProgress(3, 1500);
  PlantLogin();
  // Stands for lists kept from an earlier session. With the network refused, the one friend icon
  // expected below can only come from these records.
  PlantString("FacebookFriendsRecord", R"({"data":[{"id":"2002","first_name":"Bea"}]})");
  PlantString("FacebookFriendsScoresRecord",
              R"({"data":[{"score":2,"user":{"id":"2002","name":"Bea"}}]})");
  Boot();
  Run(700);
  ASSERT_TRUE(Settle());
  Run(2);
  EXPECT_EQ(DialogText(), "") << "nothing alarming is shown";
  EXPECT_TRUE(Logged("DataServer ReadUserDataFromServerCo  POST error"));
  EXPECT_TRUE(Logged("DataServer UploadLaunchEventCo  POST error"));
  EXPECT_EQ(UserManager::GetInstance()->Corns(), 1500);
  EXPECT_EQ(StageManager::HighestStage(), 3);
  EXPECT_TRUE(Panel()->IsLoggedIn()) << "a network error is no logout";
  EXPECT_EQ(Panel()->facebookFriendsPlayerIconObj->childCount(), 1) << "the cached friend";
  PlayStageOne();
}

}  // namespace

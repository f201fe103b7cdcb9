/*
 * Checks which friends get an avatar on the map and where it stands, whether the lists come from
 * the last run's settings or from Graph replies. The avatars are the children of one layer object,
 * and Avatars() reads their id, name and position back from the scene. A score of n puts a friend
 * at stage n + 1, with 300 as the last stage. Planted lists and replies are set before Boot, or
 * before the call that fetches them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/SettingsStore.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "services/FriendIconItemScript.h"
#include "services/ServicesFixture.h"
#include "services/UserProfileImageManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MapPanel.h"

namespace {

using namespace std::chrono_literals;
using platform::GameObject;
using testing_support::FakeReply;
using testing_support::RecordedRequest;

class FriendsMapTest : public ServicesFixture {
 protected:
  GameObject* Layer() { return Panel()->facebookFriendsPlayerIconObj.get(); }
  struct Avatar {
    std::string id, name;
    platform::Vec3 at;
  };
  // Keeps the layer's child order, which the test of the id list relies on. Every child must carry
  // the icon script and a name label, as neither is checked for null.
  std::vector<Avatar> Avatars() {
    std::vector<Avatar> out;
    for (int i = 0; i < Layer()->childCount(); ++i) {
      GameObject* a = Layer()->GetChild(i);
      out.push_back({a->GetComponent<FriendIconItemScript>()->FacebookId,
                     a->FindChild("PlayerName-Label")->GetComponent<platform::Label>()->text,
                     a->localPosition()});
    }
    return out;
  }
  // An avatar hangs 82 units under its stage with z fixed at -1, whatever the stage's own z. The
  // map panel must exist, so call this after Boot.
  static platform::Vec3 Below(int stage) {
    platform::Vec3 p = MapPanel::GetInstance()->GetStagePosition(stage);
    return {p.x, p.y - 82.0f, -1.0f};
  }
  // Every Graph read is held until the test releases the server.
  void HoldGraph() {
    // Has to run before Boot, so that the first requests already meet the hold.
    for (const char* path : {"/me/scores", "/me/friends", "/app/scores", "/2002/picture"}) {
      FakeReply r = Json(R"({"data":[]})");
      r.hold = 20s;
      graph_.Reply("GET", path, r);
    }
  }
};

TEST_F(FriendsMapTest, FriendsStandOnTheMapFromTheLastRunBeforeAnyReply) {
  PlantLogin();
  PlantString("FacebookFriendsRecord", R"({"data":[{"id":"2002","first_name":"Bea"}]})");
  PlantString("FacebookFriendsScoresRecord",
              R"({"data":[{"score":12,"user":{"id":"2002","name":"Bea Moss"}}]})");
  HoldGraph();
  Boot();
  // All the list replies are held, so avatars present within ten frames can only come from the
  // planted settings.
  ASSERT_TRUE(RunUntil([this] { return Panel()->inited; }, 10));
  const auto avatars = Avatars();
  ASSERT_EQ(avatars.size(), 1u);
  EXPECT_EQ(avatars[0].id, "2002");
  // The avatar takes its name from the scores list, while the lookup by id further down answers
  // from the friends list with "Bea".
  EXPECT_EQ(avatars[0].name, "Bea Moss");
  // Score 12 means that stage 13 is next.
  EXPECT_EQ(avatars[0].at, Below(13));
  EXPECT_EQ(Panel()->GetFriendsCount(), 1) << "the cached scores leave the friends list alone";
  EXPECT_EQ(Panel()->GetFriendNameByFacebookId("2002"), "Bea");
  EXPECT_EQ(Panel()->GetFriendNameByFacebookId("7777"), "Name?");
  graph_.server().Release();
}

TEST_F(FriendsMapTest, CachedListsThatCannotBeReadAreDroppedAndCleared) {
  PlantLogin();
  PlantString("FacebookFriendsRecord", "{{{ not json");
  // Valid JSON, but data is not a list, so this one fails at the shape and the other at parsing.
  PlantString("FacebookFriendsScoresRecord", R"({"data":"nope"})");
  HoldGraph();
  Boot();
  ASSERT_TRUE(RunUntil([this] { return Panel()->inited; }, 10));
  EXPECT_EQ(Panel()->GetFriendsCount(), 0);
  EXPECT_EQ(Layer()->childCount(), 0);
  // The unreadable entries are deleted, so the next start does not meet them again.
  EXPECT_FALSE(engine().settings().HasKey("FacebookFriendsRecord"));
  EXPECT_FALSE(engine().settings().HasKey("FacebookFriendsScoresRecord"));
  graph_.server().Release();
}

TEST_F(FriendsMapTest, OnlyFriendsWithAStageOfTheMapGetAnAvatarAndTheLastStageIsOnTheMap) {
  // Scores 1 to 300 under a digits-only id give an avatar. The rest are turned down one by one: 0,
  // 301, -4, the player's own id, two ids with other characters, a score given as text and an
  // entry without a user.
  scoresReply = R"({"data":[)"
                R"({"score":300,"user":{"id":"2002","name":"Top"}},)"
                R"({"score":299,"user":{"id":"2003","name":"Next"}},)"
                R"({"score":1,"user":{"id":"2004","name":"First"}},)"
                R"({"score":1,"user":{"id":"2005","name":"Twin"}},)"
                R"({"score":0,"user":{"id":"2006","name":"Zero"}},)"
                R"({"score":301,"user":{"id":"2007","name":"Past"}},)"
                R"({"score":-4,"user":{"id":"2008","name":"Neg"}},)"
                R"({"score":50,"user":{"id":"1001","name":"Me"}},)"
                R"({"score":50,"user":{"id":"../etc","name":"Path"}},)"
                R"({"score":50,"user":{"id":"12a","name":"Mixed"}},)"
                R"({"score":"50","user":{"id":"2009","name":"Text"}},)"
                R"({"score":50})"
                R"(]})";
  Boot();
  Run(2);
  ASSERT_TRUE(LogIn());
  Run(2);
  const auto avatars = Avatars();
  std::vector<std::string> ids;
  for (const auto& a : avatars) ids.push_back(a.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"2002", "2003", "2004", "2005"}));
  ASSERT_EQ(avatars.size(), 4u);
  EXPECT_EQ(avatars[0].at, Below(300)) << "a friend who passed every stage stands at the last";
  // Guards the check above, which would also hold if the map had no position for stage 300 and
  // gave the origin.
  EXPECT_NE(avatars[0].at, (platform::Vec3{0, -82, -1}));
  // 299 + 1 is 300 as well, so both friends stand at the same stage.
  EXPECT_EQ(avatars[1].at, Below(300));
  EXPECT_EQ(avatars[2].at, Below(2));
  // Friends on the same stage get exactly the same position; nothing spreads them out.
  EXPECT_EQ(avatars[3].at, avatars[2].at);
  // Ids that are not digits went into no request and no key.
  for (const RecordedRequest& r : graph_.Requests())
    EXPECT_EQ(r.target.find("etc"), std::string::npos) << r.target;
  EXPECT_FALSE(engine().settings().HasKey("UserProfileNamePre-../etc"));
  EXPECT_FALSE(engine().settings().HasKey("UserProfileNamePre-12a"));
  // The player's own entry has a name but no picture request.
  EXPECT_EQ(UserProfileImageManager::GetInstance()->GetFriendNameById("1001"), "Me");
  EXPECT_EQ(graph_.Count("GET", "/1001/picture"), 0);
}

TEST_F(FriendsMapTest, ANewScoresListReplacesTheAvatarsAndAnEmptyOneKeepsThem) {
  Boot();
  Run(2);
  ASSERT_TRUE(LogIn());
  Run(2);
  ASSERT_EQ(Avatars().size(), 2u);  // Bea and Cy; the player's own entry has none

  // An empty list is treated as no news and not as an order to clear the map.
  Panel()->HandleScoresData(nlohmann::json::array());
  Run(2);
  EXPECT_EQ(Avatars().size(), 2u);

  scoresReply = R"({"data":[{"score":5,"user":{"id":"2002","name":"Bea"}}]})";
  Panel()->GetScores();
  ASSERT_TRUE(Settle());
  Run(2);
  ASSERT_EQ(Avatars().size(), 1u);
  // Cy is gone because the new list replaces the old one, and Bea's score of 5 puts her at stage
  // 6.
  EXPECT_EQ(Avatars()[0].at, Below(6));
}

TEST_F(FriendsMapTest, AnEmptyFriendsReplyAsksForNoScores) {
  friendsReply = R"({"data":[]})";
  Boot();
  Run(2);
  ASSERT_TRUE(LogIn());
  EXPECT_EQ(Panel()->loadingText->text, "No friends loaded...");
  // The scores are requested only after a friends reply that names somebody, so an empty one ends
  // the chain here.
  EXPECT_EQ(graph_.Count("GET", "/app/scores"), 0);
}

}  // namespace

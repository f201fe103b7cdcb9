/*
 * Checks how profile pictures are downloaded, screened, stored and shown, for friends and for the
 * player. Friend pictures are served by the fake graph server and judged by what the avatar
 * displays and what the image manager holds. Hand-made headers and damaged files exercise the
 * refusals without needing real oversized images. Restarting within a test shows what was kept
 * between runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "services/FacebookPlayer.h"
#include "services/FriendIconItemScript.h"
#include "services/ServicesFixture.h"
#include "services/UserProfileImageManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"

namespace {

using platform::GameObject;
using testing_support::FakeReply;

class PicturesTest : public ServicesFixture {
 protected:
  UserProfileImageManager* Images() { return UserProfileImageManager::GetInstance(); }
  // Searches by id, so tests do not depend on the order of the list. Gives null when the friend
  // has no icon.
  GameObject* AvatarOf(const std::string& id) {
    GameObject* layer = Panel()->facebookFriendsPlayerIconObj.get();
    for (int i = 0; i < layer->childCount(); ++i) {
      if (layer->GetChild(i)->GetComponent<FriendIconItemScript>()->FacebookId == id)
        return layer->GetChild(i);
    }
    return nullptr;
  }
  // All three conditions matter: a loaded image could still be transparent, or be covered by the
  // default icon.
  bool ShowsPicture(GameObject* avatar) {
    auto* tex = avatar->FindChild("Texture")->GetComponent<platform::Texture>();
    auto* icon = avatar->FindChild("DefaultIcon")->GetComponent<platform::Sprite>();
    return tex->image != nullptr && tex->alpha() == 1.0f && icon->alpha() == 0.0f;
  }
  // The type stays image/png even for damaged bytes unless a test says otherwise, so a refusal has
  // to come from the content.
  static FakeReply Picture(std::string bytes, const char* type = "image/png") {
    FakeReply r;
    r.body = std::move(bytes);
    r.contentType = type;
    return r;
  }
};

TEST_F(PicturesTest, AStoredPictureIsNeverFetchedAgainAlsoAfterARestart) {
  Boot();
  Run(2);
  ASSERT_TRUE(LogIn());
  Run(3);
  EXPECT_EQ(graph_.Count("GET", "/2002/picture"), 1);
  EXPECT_EQ(graph_.Requests("GET", "/2002/picture")[0].target,
            "/2002/picture?g&width=128&height=128");
  ASSERT_TRUE(Images()->IsHaveProfile("2002"));
  EXPECT_TRUE(ShowsPicture(AvatarOf("2002")));

  // The request counts carry over the restart, so a count that is still 1 means the second run
  // used the stored pictures.
  Restart();
  ASSERT_TRUE(RunUntil([this] { return Panel()->inited; }, 10));
  ASSERT_TRUE(Settle());
  Run(3);
  EXPECT_EQ(graph_.Count("GET", "/2002/picture"), 1);
  EXPECT_EQ(graph_.Count("GET", "/3003/picture"), 1);
  EXPECT_TRUE(ShowsPicture(AvatarOf("2002")));
  EXPECT_EQ(Images()->GetProfile("2002")->width, 16);
}

// A PNG keeps its width in bytes 16 to 19 and its height in 20 to 23, highest byte first. 20000 is
// 0x4E20, so it is written as 00 00 4E 20. The file stays tiny while claiming a huge picture.
std::string PngHeader(unsigned w, unsigned h) {
  std::string png = ServicesFixture::Png(4, 4);
  // Rewrite the header's size (the checksum no longer matches either).
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<char>((w >> (24 - 8 * i)) & 0xff);
    png[20 + i] = static_cast<char>((h >> (24 - 8 * i)) & 0xff);
  }
  return png;
}

std::string JpegHeader(int w, int h) {
  std::string j = "\xFF\xD8\xFF\xC0";
  // The length is given explicitly because the text begins with a zero byte, which would otherwise
  // end it at once.
  j += std::string("\x00\x11\x08", 3);
  // In a JPEG frame header the height comes before the width, each in two bytes, high byte first:
  // 30000 becomes 75 30.
  j += static_cast<char>(h >> 8);
  j += static_cast<char>(h & 0xff);
  j += static_cast<char>(w >> 8);
  j += static_cast<char>(w & 0xff);
  j += std::string(40, '\0');
  return j;
}

struct BadPicture {
  const char* name;
  std::string bytes;
};

void PrintTo(const BadPicture& c, std::ostream* os) { *os << c.name; }

class BadPictures : public PicturesTest, public ::testing::WithParamInterface<BadPicture> {};

TEST_P(BadPictures, LeaveTheDefaultIconAndAreNotStored) {
  // Only this friend's reply is replaced, and before the boot, so the other friend's good picture
  // acts as the control.
  graph_.Reply("GET", "/2002/picture", Picture(GetParam().bytes));
  Boot();
  Run(2);
  ASSERT_TRUE(LogIn());
  Run(3);
  // A failed picture is asked for again with the next list, never stored.
  EXPECT_GE(graph_.Count("GET", "/2002/picture"), 1);
  EXPECT_FALSE(Images()->IsHaveProfile("2002"));
  GameObject* avatar = AvatarOf("2002");
  ASSERT_NE(avatar, nullptr);
  EXPECT_FALSE(ShowsPicture(avatar));
  EXPECT_EQ(avatar->FindChild("DefaultIcon")->GetComponent<platform::Sprite>()->alpha(), 1.0f);
  // Another friend's good picture still shows.
  EXPECT_TRUE(ShowsPicture(AvatarOf("3003")));
}

// The truncated file keeps 40 bytes. The signature and header chunk take 33, so its size reads
// correctly and the damage lies behind it. The last case is a whole picture followed by 600 KB of
// padding, which makes it fail on length alone.
INSTANTIATE_TEST_SUITE_P(
    Download, BadPictures,
    ::testing::Values(BadPicture{"HugePngHeader", PngHeader(20000, 20000)},
                      BadPicture{"WidePngHeader", PngHeader(4096, 8)},
                      BadPicture{"HugeJpegHeader", JpegHeader(30000, 30000)},
                      BadPicture{"TruncatedPng", ServicesFixture::Png(16, 16).substr(0, 40)},
                      BadPicture{"GarbageAfterThePngMagic",
                                 std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\x7f')},
                      BadPicture{"NotAPicture", "<html>login required</html>"},
                      BadPicture{"TooManyBytes",
                                 ServicesFixture::Png(16, 16) + std::string(600 * 1024, '\0')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PicturesTest, ThePlayersOwnPictureIsShownAndKeptForTheNextRun) {
  Boot();
  Run(2);
  FacebookPlayer* player = FacebookPlayer::GetInstance();
  EXPECT_EQ(player->defaultIcon->alpha(), 1.0f);
  EXPECT_FALSE(player->HavePlayerTexture());
  ASSERT_TRUE(LogIn());
  Run(2);
  EXPECT_EQ(graph_.Count("GET", "/pics/me.png"), 1);
  EXPECT_TRUE(player->HavePlayerTexture());
  EXPECT_EQ(player->playerIcon->alpha(), 1.0f);
  EXPECT_EQ(player->defaultIcon->alpha(), 0.0f);

  Restart();
  Run(2);
  // The restart rebuilt the game, so the player object is looked up again. Its picture must appear
  // without another login.
  player = FacebookPlayer::GetInstance();
  ASSERT_NE(player->playerIcon->image, nullptr);
  EXPECT_EQ(player->playerIcon->image->width, 16);
  EXPECT_EQ(player->defaultIcon->alpha(), 0.0f);
}

TEST_F(PicturesTest, ANameNeverStoredReadsAsDots) {
  Boot();
  Run(2);
  EXPECT_EQ(Images()->GetFriendNameById("5555"), "...");
  // Storing an empty name must not count as having one, so the dots remain until real text is
  // saved.
  Images()->SaveFriendName("5555", "");
  EXPECT_EQ(Images()->GetFriendNameById("5555"), "...");
  Images()->SaveFriendName("5555", "Dee");
  EXPECT_EQ(Images()->GetFriendNameById("5555"), "Dee");
}

}  // namespace

/*
 * Checks the house-ad configuration parser, its downloads and stored pictures, the rotating ad
 * slots, the fixed cross-promotion buttons and the store-address table. Parser cases call
 * ParseConfig directly; the HouseAds fixture serves a generated configuration plus pictures from a
 * fake server. A typical test changes the games list or a reply, boots and waits for the
 * downloads, then reads the manager, the slots or the recorded requests. Settings and replies have
 * to be in place before the boot that uses them. Game indexes follow the order of the games list,
 * and several tests rely on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/SettingsStore.h"
#include "platform/widgets/Sprite.h"
#include "services/HouseAdManager.h"
#include "services/ServicesFixture.h"
#include "ui/windows/CrossPromotionButtons.h"
#include "ui/windows/HouseAdList.h"
#include "ui/windows/MessageWindow.h"

namespace {

using testing_support::FakeReply;
using testing_support::RecordedRequest;

// ---- what a configuration entry may hold ----

struct EntryCase {
  // Also becomes the suffix of the generated test name, so it must be unique in the table and hold
  // only letters, digits or underscores.
  const char* name;
  // The test adds the surrounding list brackets itself, so this is the bare object.
  std::string entry;  // one JSON object
  bool accepted;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

// The second row uses other keys in the same order as the first and must still pass, so values are
// read by position. It also carries a version of 1.9, so a fraction alone does not refuse an
// entry. The last row has four values where the accepted ones have five.
const EntryCase kEntries[] = {
    {"Plain",
     R"({"n":"JewelTide","p":"JewelTide.png","v":3,"g":"com.brimvale.jeweltide","i":"12"})", true},
    {"ReadByPlaceNotByKey",
     R"({"z":"GemKeep","a":"GemKeep.png","m":1.9,"b":"com.brimvale.gemkeep","c":"3"})", true},
    {"NameClimbingOutOfItsKey", R"({"n":"../../evil","p":"e.png","v":1,"g":"com.a.b","i":""})",
     false},
    {"NameWithASpaceAndQuote", R"({"n":"a' OR 1","p":"e.png","v":1,"g":"com.a.b","i":""})", false},
    {"EmptyName", R"({"n":"","p":"e.png","v":1,"g":"com.a.b","i":""})", false},
    {"PictureOutsideTheFolder", R"({"n":"Ok1","p":"../secret.png","v":1,"g":"com.a.b","i":""})",
     false},
    {"PictureAsAnAddress",
     R"({"n":"Ok1","p":"https://evil.example/x.png","v":1,"g":"com.a.b","i":""})", false},
    {"PackageWithAScheme", R"({"n":"Ok2","p":"ok.png","v":1,"g":"market://details","i":""})",
     false},
    {"PackageWithAShellTrick", R"({"n":"Ok3","p":"ok.png","v":1,"g":"com.x;rm -rf /","i":""})",
     false},
    {"PackageWithAQuery", R"({"n":"Ok3","p":"ok.png","v":1,"g":"com.x&referrer=evil","i":""})",
     false},
    {"PackageOfOnePart", R"({"n":"Ok3","p":"ok.png","v":1,"g":"game","i":""})", false},
    {"VersionAsText", R"({"n":"Ok5","p":"ok.png","v":"1","g":"com.a.b","i":""})", false},
    {"NegativeVersion", R"({"n":"Ok5","p":"ok.png","v":-4,"g":"com.a.b","i":""})", false},
    {"TooFewMembers", R"({"n":"Ok6","p":"ok.png","v":1,"g":"com.a.b"})", false},
};

class HouseAdEntry : public ::testing::TestWithParam<EntryCase> {};

// A refused entry does not spoil the list: the parser still returns a value, only with no items in
// it. With one entry per list, the size is therefore 1 for an accepted row and 0 for a refused
// one.
TEST_P(HouseAdEntry, IsTakenOnlyWhenEveryValueIsSafe) {
  const EntryCase& c = GetParam();
  const auto items = HouseAdManager::ParseConfig("[" + c.entry + "]");
  ASSERT_TRUE(items.has_value());
  ASSERT_EQ(items->size(), c.accepted ? 1u : 0u);
  if (!c.accepted) return;
  const HouseAdItem& item = items->front();
  EXPECT_FALSE(item.GameName.empty());
  // The icon file name is derived, not configured: the picture name is cut at its first dot and
  // given a new ending, so JewelTide.png leads to JewelTide-icon.png.
  EXPECT_EQ(item.IconUrl, item.PicUrl.substr(0, item.PicUrl.find('.')) + "-icon.png");
  // For the row with version 1.9 this holds only if the fraction does not push the stored number
  // below 1.
  EXPECT_GE(item.PicVersion, 1);
}

INSTANTIATE_TEST_SUITE_P(Entries, HouseAdEntry, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// Separates "no configuration" from "a configuration with no usable entries". An object, an
// unclosed list and a JSON string that merely contains brackets all give no value, while a list of
// refused entries gives an empty one.
TEST(HouseAdConfig, TextThatIsNotAListIsNoConfiguration) {
  for (const char* text : {"", "{}", "nope", "[1,2", "\"[]\""})
    EXPECT_FALSE(HouseAdManager::ParseConfig(text).has_value()) << text;
}

// ---- against the fake storage server ----

struct Game {
  // Also the stem of the picture and icon paths, so a new name here needs its own ServePicture
  // calls.
  std::string name;
  int version;
  std::string package;
};

class HouseAds : public ServicesFixture {
 protected:
  // The base SetUp runs first, then the folder setting and the replies are filled in, all before a
  // test calls Boot. The folder address ends in a slash, and file names follow it directly.
  void SetUp() override {
    ServicesFixture::SetUp();
    services_["house_ad_folder"] = data_.BaseUrl() + "/HouseAd/";
    // Index 0 is the running game itself, which the slots must skip. Indexes 1, 2 and 3 are the
    // other games, and tests below use these numbers directly.
    games = {{"Brimvale", 1, "com.brimvale.brimvale"},
             {"JewelTide", 1, "com.brimvale.jeweltide"},
             {"GemKeep", 1, "com.brimvale.gemkeep"},
             {"StarMine", 1, "com.brimvale.starmine"}};
    // The list is read anew on each request, so a test that changes games between two boots
    // changes what the next boot receives.
    data_.On("GET", "/HouseAd/HouseAd.json", [this](const RecordedRequest&) {
      std::string text = "[";
      for (const Game& g : games) {
        // Each entry ends in a comma, which is valid only because the fixed entries below always
        // follow and the last of them closes the list.
        text += R"({"GameName":")" + g.name + R"(","PicUrl":")" + g.name +
                R"(.png","PicVersion":)" + std::to_string(g.version) + R"(,"GooglePackage":")" +
                g.package + R"(","iTunesId":"9"},)";
      }
      // Hostile entries ride along; none of them may reach a key or a request.
      text += R"({"n":"../../evil","p":"evil.png","v":1,"g":"com.a.b","i":""},)";
      text += R"({"n":"Trick","p":"../etc/passwd.png","v":1,"g":"com.a.b","i":""},)";
      text += R"({"n":"Shell","p":"shell.png","v":1,"g":"com.x;rm -rf /","i":""}])";
      // The spaces in front and the newline behind mean the download has to cope with white space
      // around the list.
      return Json("  " + text + "\n");
    });
    // Pictures and icons get different sizes, so a mix-up of the two shows in the stored widths
    // and heights.
    for (const char* g : {"Brimvale", "JewelTide", "GemKeep", "StarMine"}) {
      ServePicture(std::string("/HouseAd/") + g + ".png", 400, 200);
      ServePicture(std::string("/HouseAd/") + g + "-icon.png", 150, 150);
    }
  }
  void ServePicture(const std::string& path, int w, int h) {
    FakeReply r;
    r.body = Png(w, h);
    r.contentType = "image/png";
    data_.Reply("GET", path, r);
  }
  HouseAdManager* Ads() { return HouseAdManager::GetInstance(); }
  // Boots and lets the configuration and every download arrive.
  void BootAndFetch() {
    Boot();
    // The request count runs on across boots, so this waits for one more than the earlier boots
    // made. On the third boot fetches_ is 2 and the count must reach 3.
    ASSERT_TRUE(
        RunUntil([this] { return data_.Count("GET", "/HouseAd/HouseAd.json") > fetches_; }));
    ++fetches_;
    ASSERT_TRUE(Settle());
    // The number under way is also zero before the configuration has started any download, which
    // is why the configuration request is awaited and settled first.
    ASSERT_TRUE(RunUntil([this] { return Ads()->DownloadsUnderWay() == 0; }));
    ASSERT_TRUE(Settle());
    Run(2);
  }
  int Downloads(const std::string& file) { return data_.Count("GET", "/HouseAd/" + file); }
  // Counts picture requests since the start of the test, leaving icons out. The total is never
  // reset, so tests compare it with an earlier value.
  int PictureDownloads() {
    int n = 0;
    // Each comparison result is added as 0 or 1.
    for (const RecordedRequest& r : data_.Requests())
      n += r.path.size() > 4 && r.path.ends_with(".png") && !r.path.ends_with("-icon.png");
    return n;
  }
  std::vector<Game> games;
  // Configuration requests already awaited by BootAndFetch. It grows by one per call, which fits
  // one configuration request per boot.
  int fetches_ = 0;
};

TEST_F(HouseAds, DownloadsEachSafeGameOnceAndRefusesTheHostileEntries) {
  BootAndFetch();
  HouseAdManager* ads = Ads();
  ASSERT_EQ(ads->adItems.size(), 4u);
  EXPECT_EQ(ads->GetHouseAdPicNumber(), 4);
  std::set<std::string> paths;
  // The data server's launch report shares the fake server; only the
  // storage folder's requests count here.
  for (const RecordedRequest& r : data_.Requests())
    if (r.path.rfind("/DataServer/", 0) != 0) paths.insert(r.path);
  // With four games the expected set has nine paths: the configuration, four pictures and four
  // icons. A request for any of the three hostile entries would add a tenth.
  std::set<std::string> want{"/HouseAd/HouseAd.json"};
  for (const Game& g : games) {
    want.insert("/HouseAd/" + g.name + ".png");
    want.insert("/HouseAd/" + g.name + "-icon.png");
  }
  EXPECT_EQ(paths, want);
  auto& store = engine().settings();
  // Settings keys are a fixed prefix plus the game name, so this is the key the climbing name
  // would have produced.
  EXPECT_FALSE(store.HasKey("HouseAdPic../../evil"));
  // Pictures and icons keep their sizes apart.
  EXPECT_EQ(store.GetInt("HouseAdPicWidthJewelTide"), 400);
  EXPECT_EQ(store.GetInt("HouseAdPicHeightJewelTide"), 200);
  EXPECT_EQ(store.GetInt("HouseAdIconWidthJewelTide"), 150);
  EXPECT_EQ(store.GetInt("HouseAdIconHeightJewelTide"), 150);

  // The next run has them all without the network.
  services_["house_ad_folder"] = "https://127.0.0.1:1/HouseAd/";
  // The folder now points at a local port where no fake server listens, so pictures found after
  // this restart come from what the first run stored.
  Restart();
  Run(2);
  ASSERT_EQ(Ads()->GetHouseAdPicNumber(), 4);
  ASSERT_NE(Ads()->Picture(1), nullptr);
  EXPECT_EQ(Ads()->Picture(1)->width, 400);
  EXPECT_EQ(Ads()->Picture(1)->height, 200);
  ASSERT_NE(Ads()->Icon(1), nullptr);
  EXPECT_EQ(Ads()->Icon(1)->width, 150);
}

// Picture totals go 4, 4, 5, 5 over the four boots. The icon count stays at 1 throughout, since a
// new version number concerns the picture alone.
TEST_F(HouseAds, AVersionBumpDownloadsThatPictureOnce) {
  BootAndFetch();
  const int first = PictureDownloads();
  ASSERT_EQ(first, 4);
  BootAndFetch();  // same versions: nothing again
  EXPECT_EQ(PictureDownloads(), first);
  EXPECT_EQ(Downloads("JewelTide-icon.png"), 1);
  games[1].version = 2;
  BootAndFetch();
  EXPECT_EQ(PictureDownloads(), first + 1);
  EXPECT_EQ(Downloads("JewelTide.png"), 2);
  EXPECT_EQ(Downloads("JewelTide-icon.png"), 1);
  // The same version 2 again: this fails if the new picture was saved without its new version
  // number, because it would then be fetched on every run.
  BootAndFetch();
  EXPECT_EQ(PictureDownloads(), first + 1);
}

// StarMine breaks the limit on dimensions with a width of 2000, GemKeep the limit on bytes by ten.
// They are indexes 3 and 2, so two of the four pictures remain.
TEST_F(HouseAds, OversizedPicturesAreRefused) {
  ServePicture("/HouseAd/StarMine.png", 2000, 100);
  FakeReply big;
  big.body = std::string(HouseAdManager::MAX_PICTURE_BYTES + 10, 'x');
  big.contentType = "image/png";
  data_.Reply("GET", "/HouseAd/GemKeep.png", big);
  BootAndFetch();
  EXPECT_EQ(Ads()->GetHouseAdPicNumber(), 2);
  EXPECT_EQ(Ads()->Picture(2), nullptr);
  EXPECT_EQ(Ads()->Picture(3), nullptr);
  EXPECT_FALSE(engine().settings().HasKey("HouseAdPicStarMine"));
}

TEST_F(HouseAds, TheWindowComesOnceFromStageTwoAndWithTwoPictures) {
  PlantProgress(1, 100);
  BootAndFetch();
  MessageWindow* mw = MessageWindow::GetInstance();
  Ads()->CheckHouseAdWindowPop();
  EXPECT_FALSE(Ads()->_displayPopupFlag);
  PlantProgress(2, 100);
  // Booting again lets the game start from the newly planted stage.
  BootAndFetch();
  // Fetched again after the second boot, instead of keeping the pointer from the earlier run.
  mw = MessageWindow::GetInstance();
  Ads()->CheckHouseAdWindowPop();
  EXPECT_TRUE(mw->_houseAdWindow);
  mw->CloseHouseAdWindow();
  // Sixty frames pass after closing, so the second check meets a closed window and only the
  // once-per-run rule can keep it shut.
  Run(60);
  Ads()->CheckHouseAdWindowPop();
  EXPECT_FALSE(mw->_houseAdWindow) << "once per run";
}

TEST_F(HouseAds, SlotsNeverShowThisGameNorTheSameGameTwice) {
  BootAndFetch();
  MessageWindow::GetInstance()->ShowHouseAdWindow();
  Run(2);
  HouseAdList* list = HouseAdList::GetInstance();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->slots.size(), 2u);
  std::set<int> seen;
  // Three games compete for two slots, and repeated rounds give each a chance to appear. The 30
  // frames between rounds let a change play on before the next is asked for.
  for (int round = 0; round < 60; ++round) {
    list->UpdateHouseAd();
    ASSERT_EQ(list->adIndex.size(), 2u);
    EXPECT_NE(list->adIndex[0], -1);
    EXPECT_NE(list->adIndex[0], list->adIndex[1]);
    for (int i : list->adIndex) {
      EXPECT_NE(Ads()->GetHouseAdGameName(i), "Brimvale");
      seen.insert(i);
    }
    Run(30);
  }
  // Index 0 must be absent and each other game must have appeared. A slot left at -1 would also
  // end up in the set and fail here.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(HouseAds, AClickOnAChangingSlotOpensNothing) {
  BootAndFetch();
  MessageWindow::GetInstance()->ShowHouseAdWindow();
  Run(2);
  HouseAdList* list = HouseAdList::GetInstance();
  ASSERT_NE(list, nullptr);
  // Lets most of one rotation gap pass after the window opened, then starts the change by hand, so
  // the frames counted below begin at a known point.
  Run(HouseAdList::HOUSE_AD_LOOP_FRAME_GAP - 5);
  list->UpdateHouseAd();
  Run(5);  // mid-change: the slot has no entry yet
  auto* item = list->slots[0].surfaceObject->GetComponent<HouseAdListItem>();
  ASSERT_NE(item, nullptr);
  // An index of -1 marks a slot without an entry. A click in that state must open no address.
  EXPECT_EQ(item->AdIndex, -1);
  item->OnClick();
  EXPECT_TRUE(opened_.empty());
  Run(40);  // the change is done
  ASSERT_NE(item->AdIndex, -1);
  item->OnClick();
  ASSERT_EQ(opened_.size(), 1u);
  // The expected address is built from the index the slot holds now, because which game the change
  // picked is not fixed.
  EXPECT_EQ(opened_[0], "market://details?id=" + Ads()->GetHouseAdAndroidPackageId(item->AdIndex));
}

TEST_F(HouseAds, WithOneUsablePictureNothingRotates) {
  // The braces copy the entry before the assignment replaces the list. The refused hostile entries
  // do not count, so one usable game is left for two slots.
  games = {games[1]};  // one other game
  BootAndFetch();
  MessageWindow::GetInstance()->ShowHouseAdWindow();
  Run(2);
  HouseAdList* list = HouseAdList::GetInstance();
  ASSERT_NE(list, nullptr);
  list->UpdateHouseAd();
  EXPECT_EQ(list->adIndex, (std::vector<int>{-1, -1}));
  EXPECT_FALSE(list->slots[0].surfaceObject->activeSelf());
}

}  // namespace

namespace {

// ---- the fixed cross-promotion buttons ----

struct CrossCase {
  const char* name;
  // Highest stage planted before the boot; the buttons show from 2 on.
  int highest;
  int index;
  std::string setting;  // cross_promotion_<index>; empty keeps the default
  bool shows;
  std::string opens;  // empty: nothing
};

void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.name; }

// Index 3 without a setting opens its built-in package, and a set package replaces the default.
// The last two rows keep visibility apart from opening: the button shows, yet a click leads
// nowhere.
const CrossCase kCross[] = {
    {"BeforeStageTwoHiddenAndDeaf", 1, 3, "", false, ""},
    {"FromStageTwoOpensItsGame", 2, 3, "", true, "market://details?id=com.brimvale.game3"},
    {"ASetPackageId", 5, 1, "org.other.puzzle", true, "market://details?id=org.other.puzzle"},
    {"AHostilePackageIdOpensNothing", 5, 1, "com.x&referrer=evil", true, ""},
    {"AnIndexPastTheTable", 5, 14, "", true, ""},
};

// The fixture already derives from the GoogleTest base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in that base a second time.
class CrossPromotion : public ServicesFixture, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(CrossPromotion, ShowsFromStageTwoAndOpensOnlyAPackagePage) {
  const CrossCase& c = GetParam();
  if (!c.setting.empty()) services_["cross_promotion_" + std::to_string(c.index)] = c.setting;
  PlantProgress(c.highest, 100);
  Boot();
  Run(2);
  platform::GameObject* o = engine().scene().CreateObject("Cross");
  auto* sprite = o->AddComponent<platform::Sprite>();
  auto* button = o->AddComponent<CrossPromotionDownloadButtonScript>();
  // Set before the next frames run, so the button has its index when they update it.
  button->_cIndex = c.index;
  Run(2);
  EXPECT_EQ(sprite->alpha(), c.shows ? 1.0f : 0.0f);
  EXPECT_EQ(button->_enable, c.shows);
  // Calls the handler directly even when the button is invisible, so a hidden button has to refuse
  // the click itself and not rely on being out of sight.
  button->OnClick();
  if (c.opens.empty()) {
    EXPECT_TRUE(opened_.empty());
  } else {
    EXPECT_EQ(opened_, std::vector<std::string>{c.opens});
  }
}

INSTANTIATE_TEST_SUITE_P(Buttons, CrossPromotion, ::testing::ValuesIn(kCross),
                         [](const auto& info) { return std::string(info.param.name); });

// Number 3 fails on its scheme. Number 7 has a well-formed address but lies outside the table, and
// 0 lies below it; both give empty text.
TEST(AdsAppClickTable, OnlyStoreAddressesOfItsSixGames) {
  platform::ServiceSettings settings;
  settings.Set("ads_app_2", "itms-apps://itunes.apple.com/app/id123456");
  settings.Set("ads_app_3", "javascript:alert(1)");
  settings.Set("ads_app_7", "itms-apps://itunes.apple.com/app/id1");
  platform::ServiceSettings::SetCurrent(&settings);
  EXPECT_EQ(AdsAppClick::StoreAddress(2), "itms-apps://itunes.apple.com/app/id123456");
  EXPECT_EQ(AdsAppClick::StoreAddress(3), "");
  EXPECT_EQ(AdsAppClick::StoreAddress(7), "");
  EXPECT_EQ(AdsAppClick::StoreAddress(0), "");
  // The settings object is local to this test, so the global pointer must be cleared before it
  // goes out of scope, or later tests would read a dead object.
  platform::ServiceSettings::SetCurrent(nullptr);
}

}  // namespace

/*
 * Checks how the player's data is kept, limited and written to the store, along with reward flags
 * and the Base64 coder beneath it. Most setters write a 25-byte record at once, as Base64 text
 * under one key; the review flag waits for the next such write. Tests change a value, then either
 * inspect the stored bytes or restart and read it back. Ad and reward flags live under integer
 * keys of their own, outside that record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/Base64.h"
#include "player/DataManager.h"
#include "player/UserManager.h"
#include "player/UserRewardManager.h"
#include "services/DataServerManager.h"
#include "support/RecordsFixture.h"

namespace {

constexpr char kDefaultRecord[] = "SElHSCBTQ09SRQAAAAABAAAA0AcAAAAAAA==";

// Tests use fixed offsets in these bytes: the name at 0 to 9, the high score from 10, the coins
// from 18 and three flags at 22 to 24. Text that fails to decode gives an empty vector, so check
// the size before indexing.
std::vector<std::uint8_t> StoredUserBytes(platform::SettingsStore& store) {
  auto bytes = Base64::Decode(store.GetString("UserRecord"));
  return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// Remembers, at each upload request, what the store held.
class RecordingUploader : public DataServerManager {
 public:
  // Reads the store during the call instead of afterwards, which is what lets a test tell a save
  // before the upload from one after it. A current store has to be set, as the pointer is used
  // unchecked.
  bool UploadUserData() override {
    seenRecords.push_back(platform::SettingsStore::Current()->GetString("UserRecord"));
    return true;
  }
  std::vector<std::string> seenRecords;
};

using UserManagerTest = RecordsFixture;

TEST_F(UserManagerTest, FirstStartHoldsDefaultsAndWritesThem) {
  auto* user = UserManager::GetInstance();
  EXPECT_EQ(user->GetUserName(), "HIGH SCORE");
  EXPECT_EQ(user->GetHighScore(), 0);
  EXPECT_EQ(user->Stage(), 1);
  EXPECT_EQ(user->Corns(), 2000);
  EXPECT_FALSE(user->Plus2Min());
  EXPECT_FALSE(user->Plus5Min());
  EXPECT_FALSE(user->NotifiedForReview());
  EXPECT_EQ(user->CHUI_COST_CORNS, 300);
  EXPECT_EQ(Store().GetString("UserRecord"), kDefaultRecord);
  EXPECT_TRUE(Logged("User data parse record failed."));
}

TEST_F(UserManagerTest, KnownRecordHasGoldenBytesAndSurvivesRestart) {
  auto* user = UserManager::GetInstance();
  user->SetUserName("Al");
  user->SetNewHighScore(12345);
  user->SetStage(7);
  user->SetCorns(999999);
  user->SetPlus2Min(true);
  user->SetNotifiedForReview(true);
  user->SetPlus5Min(false);  // flushes the review flag too
  EXPECT_EQ(Store().GetString("UserRecord"), "QWwAAAAAAAAAADkwAAAHAAAAP0IPAAEAAQ==");

  Restart();
  user = UserManager::GetInstance();
  EXPECT_TRUE(Logged("User data parse record succeed."));
  EXPECT_EQ(user->GetUserName(), "Al");  // no trailing zero bytes
  // The name fills a ten-byte field padded with zeros. A std::string can hold zero bytes, so the
  // size is checked to show that the padding was removed.
  EXPECT_EQ(user->GetUserName().size(), 2u);
  EXPECT_EQ(user->GetHighScore(), 12345);
  EXPECT_EQ(user->Stage(), 7);
  EXPECT_EQ(user->Corns(), 999999);
  EXPECT_TRUE(user->Plus2Min());
  EXPECT_FALSE(user->Plus5Min());
  EXPECT_TRUE(user->NotifiedForReview());
}

TEST_F(UserManagerTest, NegativeFieldsRoundTripAsTwosComplement) {
  auto* user = UserManager::GetInstance();
  user->SetNewHighScore(-2);
  auto bytes = StoredUserBytes(Store());
  ASSERT_EQ(bytes.size(), 25u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 10, bytes.begin() + 14),
            (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF}));
  Restart();
  EXPECT_EQ(UserManager::GetInstance()->GetHighScore(), -2);
}

// The record is valid apart from its unusual flag bytes, so 7 and 255 have to be read as true and
// not treated as damage.
TEST_F(UserManagerTest, AnyNonZeroBoolByteReadsTrue) {
  std::vector<std::uint8_t> bytes(25, 0);
  bytes[0] = 'A';
  bytes[22] = 7;
  bytes[23] = 0;
  bytes[24] = 0xFF;
  Store().SetString("UserRecord", Base64::Encode(bytes));
  auto* user = UserManager::GetInstance();
  EXPECT_TRUE(user->Plus2Min());
  EXPECT_FALSE(user->Plus5Min());
  EXPECT_TRUE(user->NotifiedForReview());
}

// Each change has to end between 0 and 999999 and cause exactly one upload, even when the balance
// stays the same, as in "add at the cap".
TEST_F(UserManagerTest, CoinsStayWithinBoundsAndFlushBeforeUpload) {
  RecordingUploader uploader;
  DataServerManager::SetInstance(&uploader);
  auto* user = UserManager::GetInstance();
  struct Step {
    const char* what;
    int start;
    char op;  // a: add, u: use, s: set
    int v;
    int expected;
  };
  const Step steps[] = {
      {"add to the cap", 999998, 'a', 5, 999999},
      {"add at the cap", 999999, 'a', 1, 999999},
      {"add a huge amount", 10, 'a', 2147483647, 999999},
      {"add a negative amount", 100, 'a', -500, 0},
      {"spend past zero", 500, 'u', 600, 0},
      {"spend a negative amount", 999990, 'u', -100, 999999},
      {"spend the lowest int", 5, 'u', -2147483647 - 1, 999999},
      {"set below zero", 50, 's', -3, 0},
      {"set above the cap", 50, 's', 1000000, 999999},
      {"plain spend", 2000, 'u', 300, 1700},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    user->SetCorns(s.start);
    // Setting the start balance asks for an upload as well, so that one is forgotten before the
    // step under test.
    uploader.seenRecords.clear();
    if (s.op == 'a') user->AddCorns(s.v);
    if (s.op == 'u') user->UseCorns(s.v);
    if (s.op == 's') user->SetCorns(s.v);
    EXPECT_EQ(user->Corns(), s.expected);
    ASSERT_EQ(uploader.seenRecords.size(), 1u);
    // The upload saw the record already holding the new balance.
    auto bytes = Base64::Decode(uploader.seenRecords[0]);
    ASSERT_TRUE(bytes && bytes->size() == 25u);
    // Rebuilds the little-endian coins field: 999999 is stored as 3F 42 0F 00.
    EXPECT_EQ((*bytes)[18] | ((*bytes)[19] << 8) | ((*bytes)[20] << 16) | ((*bytes)[21] << 24),
              s.expected);
  }
}

TEST_F(UserManagerTest, CoinChangesWithoutDataServerStillSave) {
  auto* user = UserManager::GetInstance();
  user->AddCorns(5);
  Restart();
  EXPECT_EQ(UserManager::GetInstance()->Corns(), 2005);
}

// The limit is ten bytes, and a character that does not fit whole is left out. Four three-byte
// characters take 12 bytes, so three stay and use 9; "ABC" with two four-byte emoji takes 11, so
// one emoji stays and 7 bytes are used. An empty name falls back to the default.
TEST_F(UserManagerTest, NamesAreCutToTenCharactersAndTenBytes) {
  struct Case {
    const char* what;
    std::string in;
    std::string kept;
  };
  const Case cases[] = {
      {"empty", "", "HIGH SCORE"},
      {"twelve letters", "ABCDEFGHIJKL", "ABCDEFGHIJ"},
      {"exactly ten", "HIGH SCORE", "HIGH SCORE"},
      // Nine ASCII bytes and a two-byte letter: the letter would straddle byte 10.
      {"split two-byte char", "ABCDEFGHI\xC3\xA9", "ABCDEFGHI"},
      {"three-byte chars", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE5\x90\x8D",
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
      {"four-byte emoji", "ABC\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "ABC\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetSingletons();
    Store().DeleteAll();
    UserManager::GetInstance()->SetUserName(c.in);
    EXPECT_EQ(UserManager::GetInstance()->GetUserName(), c.kept);
    auto bytes = StoredUserBytes(Store());
    ASSERT_EQ(bytes.size(), 25u);
    std::string field(bytes.begin(), bytes.begin() + 10);
    EXPECT_EQ(field, c.kept + std::string(10 - c.kept.size(), '\0'));
    // Dropping the managers makes the last check read the name from the stored bytes, not from
    // memory.
    ResetSingletons();
    EXPECT_EQ(UserManager::GetInstance()->GetUserName(), c.kept);
  }
}

TEST_F(UserManagerTest, StoredNameCutInsideACharacterReadsWithoutTheBrokenTail) {
  std::vector<std::uint8_t> bytes(25, 0);
  const std::string name = "ABCDEFGHI\xC3";  // the last character lost its second byte
  // The ten bytes fill the name field completely, so no zero marks its end and the reader has to
  // stop at the field's length. C3 opens a two-byte character, so it is dropped and nine letters
  // remain.
  std::copy(name.begin(), name.end(), bytes.begin());
  Store().SetString("UserRecord", Base64::Encode(bytes));
  EXPECT_EQ(UserManager::GetInstance()->GetUserName(), "ABCDEFGHI");
}

TEST_F(UserManagerTest, ReviewFlagWaitsForTheNextFlush) {
  auto* user = UserManager::GetInstance();
  user->SetNotifiedForReview(true);
  Restart();
  user = UserManager::GetInstance();
  EXPECT_FALSE(user->NotifiedForReview());
  user->SetNotifiedForReview(true);
  // Any setter that flushes would do; it carries the waiting review flag into the store along with
  // the stage.
  user->SetStage(2);
  Restart();
  EXPECT_TRUE(UserManager::GetInstance()->NotifiedForReview());
}

TEST_F(UserManagerTest, AdDisabledReadsOnlyOneAsSet) {
  auto* user = UserManager::GetInstance();
  EXPECT_FALSE(user->AdDisabled());
  Store().SetInt("AdDisableRecord", 2);
  // The getter sees the 2 without a restart, so it reads the store on each call and accepts
  // nothing but 1.
  EXPECT_FALSE(user->AdDisabled());
  user->SetAdDisabled(true);
  EXPECT_EQ(Store().GetInt("AdDisableRecord"), 1);
  Restart();
  EXPECT_TRUE(UserManager::GetInstance()->AdDisabled());
  UserManager::GetInstance()->SetAdDisabled(false);
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Store().GetInt("AdDisableRecord", -1), 0);
}

TEST_F(UserManagerTest, RewardFlagsAndAppVersion) {
  UserRewardManager rewards;
  // The instance is registered by Start(), not by the constructor, so callers get null until then.
  EXPECT_EQ(UserRewardManager::GetInstance(), nullptr);
  rewards.Start();
  EXPECT_EQ(UserRewardManager::GetInstance(), &rewards);
  EXPECT_EQ(Store().GetString("AppVersionRecord"), "1.0.0");
  EXPECT_FALSE(rewards.ReviewRewarded());
  EXPECT_FALSE(rewards.FacebookLoginRewarded());
  Store().SetInt("ReviewRewardRecord", 5);
  EXPECT_FALSE(rewards.ReviewRewarded());
  rewards.SetReviewRewarded(true);
  rewards.SetFacebookLoginRewarded(true);
  Restart();
  UserRewardManager again;
  again.Start();
  EXPECT_TRUE(again.ReviewRewarded());
  EXPECT_TRUE(again.FacebookLoginRewarded());
  again.SetFacebookLoginRewarded(false);
  EXPECT_EQ(Store().GetInt("FacebookLoginRewardRecord", -1), 0);
}

TEST(Base64Test, EncodesAndRejectsByTheStandardAlphabet) {
  EXPECT_EQ(Base64::Encode({}), "");
  EXPECT_EQ(Base64::Encode({'f'}), "Zg==");
  EXPECT_EQ(Base64::Encode({'f', 'o'}), "Zm8=");
  EXPECT_EQ(Base64::Encode({'f', 'o', 'o'}), "Zm9v");
  // These bits split into the values 62, 63, 62, 63, the two alphabet places where the standard
  // and URL-safe forms differ.
  EXPECT_EQ(Base64::Encode({0xFB, 0xFF, 0xBF}), "+/+/");
  EXPECT_EQ(*Base64::Decode("Zm9vYg=="), (std::vector<std::uint8_t>{'f', 'o', 'o', 'b'}));
  EXPECT_EQ(*Base64::Decode("+/+/"), (std::vector<std::uint8_t>{0xFB, 0xFF, 0xBF}));
  // Refused are lengths that are not a multiple of four, line breaks, padding anywhere but the
  // end, too much padding, URL-safe characters and two joined texts.
  for (const char* bad : {"Zm9", "Zm9v\n", "Zm=v", "=m9v", "Z===", "Zm9-", "Zm9_", "Zg==Zg=="}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Base64::Decode(bad).has_value());
  }
}

}  // namespace

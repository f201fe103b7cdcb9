/*
 * Keeps the player's record in memory and rewrites it whole through Flush when a setter here
 * changes it. The first GetInstance loads it, and data of the wrong length is replaced by
 * defaults. Coin changes take one more step: the new amount is clamped, stored, and then passed on
 * for upload if a DataServerManager exists. The ad switch lives apart from the record, in the
 * platform's settings store.
 */
#include "player/UserManager.h"

#include <algorithm>

#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "player/ByteRecord.h"
#include "player/DataManager.h"
#include "services/DataServerManager.h"

std::unique_ptr<UserManager> UserManager::instance_;

namespace {

// Offsets of the 25-byte record.
constexpr int kNameOffset = 0;
// The name fills bytes 0 to 9, three 4-byte numbers follow at 10, 14 and 18, and three 1-byte
// flags end the record at byte 24. ParseRecord and Flush both depend on these offsets.
constexpr int kHighScoreOffset = 10;
constexpr int kStageOffset = 14;
constexpr int kCornsOffset = 18;
constexpr int kPlus2MinOffset = 22;
constexpr int kPlus5MinOffset = 23;
constexpr int kReviewOffset = 24;

// Takes a wider type so that callers can add or subtract first without int overflow and clamp the
// true result.
int ClampCorns(long long v) {
  return static_cast<int>(std::clamp<long long>(v, 0, UserManager::MAX_CORNS));
}

}  // namespace

UserManager* UserManager::GetInstance() {
  if (!instance_) {
    instance_.reset(new UserManager());
    // Set here and not in InitDefault, so it does not depend on whether the record could be read.
    instance_->CHUI_COST_CORNS = 300;
    instance_->Init();
  }
  return instance_.get();
}

void UserManager::ResetInstance() { instance_.reset(); }

void UserManager::Init() { ParseRecord(DataManager::loadRecord(RECORD_NAME)); }

void UserManager::InitDefault() {
  _highScore = 0;
  // The default name is exactly ten bytes long, so it fills the name field with no padding.
  _name = DEFAULT_NAME;
  _stage = 1;
  _corns = 2000;
  _plus2Min = false;
  _plus5Min = false;
  _notifiedForReview = false;
}

void UserManager::ParseRecord(const std::vector<std::uint8_t>& data) {
  if (data.size() != static_cast<std::size_t>(RECORD_LEN)) {
    platform::Log::Write("User", "data parse record failed.");
    // Has to precede Flush, which stores the defaults under the same name.
    DataManager::KeepDamagedRecord(RECORD_NAME, RECORD_LEN);
    InitDefault();
    Flush();
    return;
  }
  platform::Log::Write("User", "data parse record succeed.");
  // The zero fill of a short name is padding, not part of the name.
  _name = ByteRecord::TextFromField(data, kNameOffset, NAME_LEN);
  _highScore = ByteRecord::GetInt32(data, kHighScoreOffset);
  _stage = ByteRecord::GetInt32(data, kStageOffset);
  _corns = ByteRecord::GetInt32(data, kCornsOffset);
  _plus2Min = ByteRecord::GetBool(data, kPlus2MinOffset);
  _plus5Min = ByteRecord::GetBool(data, kPlus5MinOffset);
  _notifiedForReview = ByteRecord::GetBool(data, kReviewOffset);
}

void UserManager::Flush() {
  std::vector<std::uint8_t> data(RECORD_LEN, 0);
  ByteRecord::TextToField(data, kNameOffset, NAME_LEN, _name);
  ByteRecord::PutInt32(data, kHighScoreOffset, _highScore);
  ByteRecord::PutInt32(data, kStageOffset, _stage);
  ByteRecord::PutInt32(data, kCornsOffset, _corns);
  ByteRecord::PutBool(data, kPlus2MinOffset, _plus2Min);
  ByteRecord::PutBool(data, kPlus5MinOffset, _plus5Min);
  ByteRecord::PutBool(data, kReviewOffset, _notifiedForReview);
  DataManager::saveRecord(RECORD_NAME, data);
}

void UserManager::SetUserName(const std::string& name) {
  if (name.empty()) {
    _name = DEFAULT_NAME;
  } else {
    // Ten characters at most, and never more than the ten bytes of the
    // record, so that what is kept is what reads back after a restart.
    _name = ByteRecord::Utf8Prefix(ByteRecord::Utf8FirstChars(name, NAME_LEN), NAME_LEN);
  }
  Flush();
}

// A stored name field can read back empty, in which case the default name is shown while _name
// stays as it is.
std::string UserManager::GetUserName() const { return _name.empty() ? DEFAULT_NAME : _name; }

void UserManager::SetNewHighScore(int newHighScore) {
  _highScore = newHighScore;
  Flush();
}

void UserManager::SetStage(int stage) {
  _stage = stage;
  Flush();
}

void UserManager::SetCorns(int corns) {
  _corns = ClampCorns(corns);
  Flush();
  UploadToServer();
}

void UserManager::AddCorns(int v) {
  long long sum = static_cast<long long>(_corns) + v;
  _corns = ClampCorns(sum);
  Flush();
  UploadToServer();
}

// Spending more than is held is not refused: with 200 coins, using 300 leaves 0. A caller that
// must not undercharge has to compare with Corns() first.
void UserManager::UseCorns(int v) {
  long long diff = static_cast<long long>(_corns) - v;
  _corns = ClampCorns(diff);
  Flush();
  UploadToServer();
}

void UserManager::SetPlus2Min(bool v) {
  _plus2Min = v;
  Flush();
}

void UserManager::SetPlus5Min(bool v) {
  _plus5Min = v;
  Flush();
}

// Only a stored 1 means disabled; a missing key or no settings store counts as ads allowed.
bool UserManager::AdDisabled() const {
  auto* store = platform::SettingsStore::Current();
  return store && store->GetInt(AD_DISABLE_RECORD, 0) == 1;
}

void UserManager::SetAdDisabled(bool v) {
  auto* store = platform::SettingsStore::Current();
  if (!store) return;
  store->SetInt(AD_DISABLE_RECORD, v ? 1 : 0);
  store->Save();
}

// Runs after Flush, so the local record is written before the server is asked.
void UserManager::UploadToServer() {
  if (auto* server = DataServerManager::GetInstance()) server->UploadUserData();
}

/*
 * Syncs stage progress and coins with a server record and reports launches and payments, each in a
 * coroutine that builds its form, passes it to Send and waits for the reply. A read goes through
 * ParseRecord to Apply, which never lowers local progress or coins. Uploads wait until a read for
 * the same id has been answered, so the read and upload coroutines share the flags
 * _readServerData, _waitingUpload and _uploadDirty and the id in _readAnsweredFor. Launch and
 * payment reports need no Facebook id and carry no token.
 */
#include "services/DataServerManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SocialSdk.h"
#include "player/UserManager.h"
#include "services/FacebookPlayer.h"
#include "services/ServiceAddresses.h"
#include "stages/StageManager.h"
#include "ui/map/MapPanel.h"
#include "ui/windows/MessageWindow.h"

using platform::Routine;
using platform::WaitForRequest;
using platform::WaitSeconds;
using platform::WaitUntil;

DataServerManager* DataServerManager::instance_ = nullptr;

namespace {

void Log(const std::string& text) { platform::Log::Write(DataServerManager::LOG_PREFIX, text); }

// A member "taken through its text form": a JSON number or a text of one.
std::string TextForm(const nlohmann::json& v) {
  // Taking the bare text, without JSON quotes, lets 12 and "12" parse alike.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number()) return v.dump();
  throw std::invalid_argument("not a number");
}

// The whole text must be one int: "12.0" stops at the dot and 5000000000 is out of range, so both
// throw.
int ParseInt32(const nlohmann::json& v) {
  const std::string text = TextForm(v);
  int out = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || ptr != end || text.empty())
    throw std::invalid_argument("not an integer");
  return out;
}

double ParseDouble(const nlohmann::json& v) {
  const std::string text = TextForm(v);
  // The length cap keeps overlong number texts away from strtod.
  if (text.empty() || text.size() > 64) throw std::invalid_argument("not a number");
  char* end = nullptr;
  const double out = std::strtod(text.c_str(), &end);
  // strtod stops quietly at the first character it can't use, so "12abc" is caught only by
  // comparing the end pointer.
  if (end != text.c_str() + text.size()) throw std::invalid_argument("not a number");
  // strtod accepts "nan" and "inf", and 1e999 overflows to infinity. NaN would pass through the
  // later clamp unchanged, so it has to be stopped here.
  if (!std::isfinite(out)) throw std::invalid_argument("not a finite number");
  return out;
}

// Logs get the size of a reply only, which keeps player data out of them.
std::string BytesText(const std::string& body) {
  return "(" + std::to_string(body.size()) + " bytes)";
}

}  // namespace

std::optional<DataServerManager::ServerRecord> DataServerManager::ParseRecord(
    const std::string& reply, std::string* why) {
  // Bad JSON, a missing member (at() throws) and a failed number parse all land in the one catch,
  // so a caller gets a whole record or none.
  try {
    const nlohmann::json doc = nlohmann::json::parse(reply);
    if (!doc.is_object()) throw std::invalid_argument("the reply is not an object");
    ServerRecord r;
    r.coins = ParseInt32(doc.at("coins"));
    // Money of 1500000 becomes 999999 and -5 becomes 0. Progress is capped from above only: 450
    // becomes 300, while -1 stays.
    r.money = std::clamp(ParseDouble(doc.at("money")), 0.0, static_cast<double>(MAX_MONEY));
    r.cur_process = std::min(ParseInt32(doc.at("cur_process")), MAX_PROGRESS);
    return r;
  } catch (const std::exception& e) {
    if (why != nullptr) *why = e.what();
    return std::nullopt;
  }
}

DataServerManager::~DataServerManager() {
  // Only the registered object clears the pointer, so destroying an older manager leaves a newer
  // one reachable.
  if (instance_ == this) instance_ = nullptr;
}

void DataServerManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void DataServerManager::Start() {
  instance_ = this;
  if (platform::SettingsStore* store = platform::SettingsStore::Current()) {
    const std::string stored = store->GetString(FACEBOOK_ID_STORED, "");
    // A stored id that is not all digits is dropped, which leaves the player without a Facebook id
    // and makes the read below do nothing.
    facebook_id = platform::SocialSdk::IsDigitsId(stored) ? stored : std::string();
  }
  ReadUserDataFromServer();
  UploadLaunchEvent();
}

void DataServerManager::SetFacebook_ID(const std::string& id) {
  // A refused id changes nothing: the previous id stays in memory and in the settings.
  if (!platform::SocialSdk::IsDigitsId(id)) {
    Log("Facebook id refused: not digits");
    return;
  }
  facebook_id = id;
  if (platform::SettingsStore* store = platform::SettingsStore::Current()) {
    store->SetString(FACEBOOK_ID_STORED, id);
    store->Save();
  }
}

std::string DataServerManager::DeviceId() {
  platform::SettingsStore* store = platform::SettingsStore::Current();
  std::string id = store ? store->GetString(DEVICE_ID_RECORD, "") : std::string();
  // Length is the only test of a stored id; an empty or otherwise sized text is replaced by a new
  // one.
  if (id.size() == 32) return id;
  // A random id of this install, not of the machine; the game's seeded
  // generator would give every install of one seed the same.
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  id.clear();
  // The low four bits of each draw pick one hex digit, for example 0x2b gives 11 and so 'b'. The
  // 32 rounds match the length tested above.
  for (int i = 0; i < 32; ++i) id.push_back(kHex[device() & 0xf]);
  // Without a settings store the id can't be kept, and the next call makes a different one.
  if (store != nullptr) {
    store->SetString(DEVICE_ID_RECORD, id);
    store->Save();
  }
  return id;
}

// Returns nullptr when nothing was sent, which callers must test before waiting on the request.
std::shared_ptr<platform::HttpRequest> DataServerManager::Send(
    const platform::HttpClient::Fields& fields, bool withToken) {
  const std::string url = ServiceAddresses::DataServerUrl();
  platform::HttpClient* http = platform::HttpClient::Current();
  if (url.empty() || http == nullptr) return nullptr;
  // rfind with position 0 can match only at the start, so this is a prefix test.
  if (url.rfind("https://", 0) != 0) {
    Log("the server address is not https; nothing sent");
    return nullptr;
  }
  platform::HttpClient::RequestOptions options;
  options.maxBodyBytes = MAX_REPLY_BYTES;
  if (withToken) {
    if (platform::SocialSdk* sdk = platform::SocialSdk::Current()) {
      const platform::SocialToken* token = sdk->CurrentToken();
      // The token goes along only if it belongs to the current facebook_id; otherwise the form is
      // sent without the header.
      if (token != nullptr && token->userId == facebook_id && !token->tokenString.empty())
        options.headers = {{"Authorization", "Bearer " + token->tokenString}};
    }
  }
  return http->PostForm(url, fields, options, {});
}

// ---- read ----

bool DataServerManager::ReadUserDataFromServer() {
  Log("ReadUserDataFromServer enter");
  if (!HasFacebookId()) {
    Log("ReadUserDataFromServer Facebook not login");
    return false;
  }
  if (gameObject() == nullptr) return false;
  StartCoroutine(ReadUserDataFromServerCo());
  // True says that a read was asked for, not that a reply came or was applied.
  return true;
}

Routine DataServerManager::ReadUserDataFromServerCo() {
  Log("ReadUserDataFromServerCo enter");
  if (_readServerData) co_return;
  // The login can change while the request is out, so the id asked for is kept to compare with the
  // current one later.
  const std::string id = facebook_id;
  auto request = Send({{"action", "get"}, {"game_name", GAME_NAME}, {"facebook_id", id}}, true);
  if (!request) {
    Log("ReadUserDataFromServerCo  no server set");
    co_return;
  }
  // Set only once a request exists, so the early exits above can't leave it stuck. From here each
  // path must reach the reset at the end, because UploadUserDataCo waits for it.
  _readServerData = true;
  co_await WaitForRequest(request);
  const platform::HttpResult& r = request->Result();
  if (!r.ok) {
    Log("ReadUserDataFromServerCo  POST error");
    Log(r.error);
  } else {
    // Any reply of the server counts: uploads for this id may follow it.
    _readAnsweredFor = id;
    if (r.body == "false") {
      Log("ReadUserDataFromServerCo  no record");
    } else {
      Log("ReadUserDataFromServerCo  POST succees");
      Log("getData= " + BytesText(r.body));
      std::string why;
      const std::optional<ServerRecord> record = ParseRecord(r.body, &why);
      if (!record) {
        Log("parse exception : " + why);
      } else if (id != facebook_id) {
        Log("ReadUserDataFromServerCo  reply for an earlier login; ignored");
      } else {
        Apply(*record);
      }
    }
  }
  _readServerData = false;
}

// Progress decides first. With 10 stages locally, a server value of 8 returns before the money is
// looked at, 10 compares money only, and 12 shows the warning, syncs to 12, refreshes the map and
// puts the player marker at 13.
void DataServerManager::Apply(const ServerRecord& record) {
  Log("ReadUserDataFromServerCo returned  coins=" + std::to_string(record.coins));
  Log("ReadUserDataFromServerCo returned  cash=" +
      std::to_string(static_cast<long long>(record.money)));
  Log("ReadUserDataFromServerCo returned  currentLevel=" + std::to_string(record.cur_process));
  const int p = record.cur_process;
  const int h = StageManager::HighestStage();
  if (p < h) {
    Log("ReadUserDataFromServerCo  server side level < local level");
    return;
  }
  if (p > h) {
    if (MessageWindow* mw = MessageWindow::GetInstance())
      mw->ShowWarning("Have synced your game progress to this device! Have Fun!");
    Log("ReadUserDataFromServerCo  sync to level " + std::to_string(p));
    StageManager::SyncToStageByFacebook(p);
    if (MapPanel* map = MapPanel::GetInstance()) map->UpdateAllStageStatus();
    if (FacebookPlayer* player = FacebookPlayer::GetInstance()) player->SetToStagePosIm(p + 1);
  }
  UserManager* user = UserManager::GetInstance();
  // The money is already finite and within the cap: the conversion is exact.
  if (record.money > static_cast<double>(user->Corns()))
    user->SetCorns(static_cast<int>(std::trunc(record.money)));
}

// ---- upload ----

bool DataServerManager::UploadUserData() {
  if (!HasFacebookId()) return false;
  // One upload coroutine runs at a time. A call made meanwhile only marks the data dirty, and the
  // running loop picks it up.
  if (_waitingUpload) {
    Log("UploadUserDataCo break  _waitingUpload");
    _uploadDirty = true;
    return true;
  }
  if (gameObject() == nullptr) return true;
  // Set before the coroutine starts, so that a further call merges instead of starting a second
  // one.
  _waitingUpload = true;
  StartCoroutine(UploadUserDataCo());
  return true;
}

Routine DataServerManager::UploadUserDataCo() {
  Log("UploadUserDataCo enter");
  // Each round waits ten seconds to gather changes. A change at second 4 goes out with the request
  // at second 10; one at second 11, with that request still under way, sets the dirty flag and
  // brings another round. A failed POST alone is not repeated.
  do {
    co_await WaitSeconds(static_cast<float>(UPLOAD_DELAY_SEC));
    // What changed during the wait goes with this request.
    _uploadDirty = false;
    // Checked again because facebook_id is public and may have changed during the wait.
    if (!HasFacebookId()) break;
    const std::string id = facebook_id;
    if (_readAnsweredFor != id) {
      // Never overwrite a record this device has not read yet.
      if (!_readServerData) ReadUserDataFromServer();
      // Waits for whichever read is under way, which may be one for an earlier id; the next test
      // therefore checks whose answer arrived.
      co_await WaitUntil([this] { return !_readServerData; });
      if (_readAnsweredFor != id) {
        Log("UploadUserDataCo  no answer to the read yet; not sent");
        break;
      }
    }
    // Coins and stage are read here, after the waits, so the form carries the newest values. The
    // coins travel in "money", while "coins" is a constant 0.
    auto request = Send({{"action", "add"},
                         {"game_name", GAME_NAME},
                         {"facebook_id", id},
                         {"coins", "0"},
                         {"money", std::to_string(UserManager::GetInstance()->Corns())},
                         {"cur_process", std::to_string(StageManager::HighestStage())},
                         {"device", DeviceId()},
                         {"other", ServiceAddresses::DataServerPlatform()}},
                        true);
    if (!request) break;
    co_await WaitForRequest(request);
    const platform::HttpResult& r = request->Result();
    if (r.ok) {
      Log("POST succees");
      Log("getData= " + BytesText(r.body));
    } else {
      Log("POST error");
      Log(r.error);
    }
  } while (_uploadDirty);
  // The breaks can leave the dirty flag set, so both flags are cleared here; a _waitingUpload left
  // true would block later uploads.
  _uploadDirty = false;
  _waitingUpload = false;
}

// ---- reports ----

void DataServerManager::UploadLaunchEvent() {
  Log("UploadLaunchEvent enter");
  if (gameObject() != nullptr) StartCoroutine(UploadLaunchEventCo());
}

// The values are read after the delay, so they show the state five seconds after the call, not at
// the call itself.
Routine DataServerManager::UploadLaunchEventCo() {
  Log("UploadLaunchEventCo enter");
  co_await WaitSeconds(static_cast<float>(LAUNCH_DELAY_SEC));
  auto request = Send({{"action", "launch"},
                       {"game_name", GAME_NAME},
                       {"coins", "0"},
                       {"money", std::to_string(UserManager::GetInstance()->Corns())},
                       {"cur_process", std::to_string(StageManager::HighestStage())},
                       {"device_id", DeviceId()},
                       {"platform", ServiceAddresses::DataServerPlatform()}},
                      false);
  if (!request) {
    Log("UploadLaunchEventCo  no server set");
    co_return;
  }
  co_await WaitForRequest(request);
  const platform::HttpResult& r = request->Result();
  if (r.ok) {
    Log("UploadLaunchEventCo  POST succees");
    Log("getData= " + BytesText(r.body));
  } else {
    Log("UploadLaunchEventCo  POST error");
    Log(r.error);
  }
}

void DataServerManager::UploadPaymentData(int money) {
  Log("UploadPaymentData enter money=" + std::to_string(money));
  // Payments are not merged as uploads are: each call starts its own coroutine and sends its own
  // form.
  if (gameObject() != nullptr) StartCoroutine(UploadPaymentDataCo(money));
}

// The amount is taken by value because the coroutine goes on after its caller has returned.
Routine DataServerManager::UploadPaymentDataCo(int money) {
  Log("UploadPaymentDataCo enter");
  auto request = Send({{"action", "pay"},
                       {"game_name", GAME_NAME},
                       {"money", std::to_string(money)},
                       {"device_id", DeviceId()},
                       {"platform", ServiceAddresses::DataServerPlatform()}},
                      false);
  if (!request) {
    Log("UploadPaymentDataCo  no server set");
    co_return;
  }
  co_await WaitForRequest(request);
  const platform::HttpResult& r = request->Result();
  if (r.ok) {
    Log("UploadPaymentDataCo  POST succees");
    Log("getData= " + BytesText(r.body));
  } else {
    Log("UploadPaymentDataCo  POST error");
    Log(r.error);
  }
}

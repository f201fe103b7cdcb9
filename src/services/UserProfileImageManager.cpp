/*
 * Fetches profile pictures, stores them as Base64 PNG text and serves them decoded from memory. A
 * picture comes either through the social SDK's graph call or by plain HTTPS in a coroutine; both
 * paths end in SaveProfile and then Loaded, which tells the leaderboard panel. The order matters,
 * since the panel is told only once the picture can be read back. A stored record stops further
 * requests for the same id.
 */
#include "services/UserProfileImageManager.h"

#include <vector>

#include "platform/services/Http.h"
#include "platform/services/ImageCodec.h"
#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "platform/services/SocialSdk.h"
#include "player/Base64.h"
#include "services/ServiceAddresses.h"
#include "ui/map/FacebookLeaderboardPannel.h"

UserProfileImageManager* UserProfileImageManager::instance_ = nullptr;

namespace {

void Log(const std::string& text) {
  platform::Log::Write(UserProfileImageManager::LOG_PREFIX, text);
}

platform::SettingsStore* Store() { return platform::SettingsStore::Current(); }

platform::ImageCodec::Limits Limits() { return platform::ImageCodec::Limits{}; }

}  // namespace

UserProfileImageManager::~UserProfileImageManager() {
  if (instance_ == this) instance_ = nullptr;
}

void UserProfileImageManager::Start() { instance_ = this; }

void UserProfileImageManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

std::string UserProfileImageManager::CleanName(const std::string& name) {
  // Drop bytes that are not part of a well-formed UTF-8 sequence, then cut
  // at a character boundary.
  std::string out;
  // Walks one character at a time; the lead byte gives its length n, and 0 marks a byte that can't
  // start one.
  for (std::size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    const std::size_t n = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xe  ? 3
                          : (c >> 3) == 0x1e ? 4
                                             : 0;
    // The whole sequence must fit in what is left of the name, and single bytes below 0x20, the
    // control characters, are refused.
    bool ok = n > 0 && i + n <= name.size() && (n > 1 || c >= 0x20);
    for (std::size_t k = 1; ok && k < n; ++k)
      ok = (static_cast<unsigned char>(name[i + k]) & 0xc0) == 0x80;
    if (!ok) {
      // Skips one byte only, so a good character right after a broken one is still found.
      ++i;
      continue;
    }
    // Stops before a character that would not fit whole: with 63 bytes kept, a two-byte character
    // ends the name at 63.
    if (out.size() + n > MAX_NAME_BYTES) break;
    out.append(name, i, n);
    i += n;
  }
  return out;
}

bool UserProfileImageManager::IsHaveProfile(const std::string& fid) const {
  platform::SettingsStore* store = Store();
  // Looks only for stored text and does not decode it, which keeps the check cheap.
  return store != nullptr && !store->GetString(IMAGE_RECORD_PREFIX + fid, "").empty();
}

std::shared_ptr<const platform::Image> UserProfileImageManager::GetProfile(const std::string& fid) {
  if (auto it = decoded_.find(fid); it != decoded_.end()) return it->second;
  platform::SettingsStore* store = Store();
  const std::string text = store != nullptr ? store->GetString(IMAGE_RECORD_PREFIX + fid, "") : "";
  if (text.empty()) return nullptr;
  std::shared_ptr<const platform::Image> image;
  if (auto bytes = Base64::Decode(text)) {
    image = platform::ImageCodec::Decode(std::string(bytes->begin(), bytes->end()), Limits());
  }
  // Only a successful decode is remembered; a record that fails is tried again on the next call.
  if (image) decoded_[fid] = image;
  return image;
}

void UserProfileImageManager::SaveProfile(const std::string& fid, const platform::Image& texture) {
  platform::SettingsStore* store = Store();
  if (store == nullptr) return;
  const std::string png = platform::ImageCodec::EncodePng(texture);
  // A failed encoding leaves an earlier record untouched.
  if (png.empty()) return;
  store->SetString(IMAGE_RECORD_PREFIX + fid,
                   Base64::Encode(std::vector<std::uint8_t>(png.begin(), png.end())));
  store->SetInt(WIDTH_RECORD_PREFIX + fid, texture.width);
  store->SetInt(HEIGHT_RECORD_PREFIX + fid, texture.height);
  store->Save();
  // Replaces any older decoded picture, so GetProfile returns the new one at once. The image is
  // copied, so the caller's texture need not outlive the call.
  decoded_[fid] = std::make_shared<platform::Image>(texture);
}

void UserProfileImageManager::SaveFriendName(const std::string& fid, const std::string& name) {
  platform::SettingsStore* store = Store();
  if (store == nullptr || !platform::SocialSdk::IsDigitsId(fid)) return;
  store->SetString(NAME_RECORD_PREFIX + fid, CleanName(name));
  store->Save();
}

std::string UserProfileImageManager::GetFriendNameById(const std::string& fid) const {
  platform::SettingsStore* store = Store();
  const std::string name = store != nullptr ? store->GetString(NAME_RECORD_PREFIX + fid, "") : "";
  // Covers both an unknown friend and a name that CleanName reduced to nothing.
  return name.empty() ? std::string("...") : name;
}

void UserProfileImageManager::Loaded(const std::string& fid) {
  if (FacebookLeaderboardPannel* panel = FacebookLeaderboardPannel::GetInstance())
    panel->NotifyFriendsProfileLoaded(fid);
}

void UserProfileImageManager::LoadFriendImgFromID(const std::string& fid) {
  if (!platform::SocialSdk::IsDigitsId(fid)) return;
  if (IsHaveProfile(fid)) {
    Log("LoadFriendImgFromID  fid have the profile");
    return;
  }
  platform::SocialSdk* sdk = platform::SocialSdk::Current();
  // A second request for an id still being fetched is dropped; the reply to the first serves both.
  if (sdk == nullptr || inFlight_.count(fid) > 0) return;
  // Marked before the call, so that even a reply delivered at once finds the entry to erase.
  inFlight_.insert(fid);
  const std::string query = "/" + fid + "/picture" + "?g" +
                            "&width=" + std::to_string(PICTURE_SIZE) +
                            "&height=" + std::to_string(PICTURE_SIZE);
  platform::Ref<UserProfileImageManager> self(this);
  sdk->GraphGet(query, [self, fid](const platform::GraphResult& result) {
    // The reply may come after this object is gone, so self is tested before any member is
    // touched. The id is captured by value for the same reason.
    if (!self) return;
    // Erased before the error checks, so a failed fetch can be tried again later.
    self->inFlight_.erase(fid);
    if (!result.error.empty()) {
      // The friend's id stays out of the log.
      Log(result.error + ": for a friend");
      return;
    }
    if (!result.texture) {
      Log("LoadFriendImg: No Texture returned");
      return;
    }
    self->SaveProfile(fid, *result.texture);
    self->Loaded(fid);
  });
}

void UserProfileImageManager::RequestProfileByURL(const std::string& fid, const std::string& url) {
  if (!platform::SocialSdk::IsDigitsId(fid) || IsHaveProfile(fid)) return;
  if (gameObject() != nullptr) StartCoroutine(RequestProfileCo(fid, fid, url));
}

void UserProfileImageManager::RequestProfileByMyID(const std::string& fid) {
  if (!platform::SocialSdk::IsDigitsId(fid) || IsHaveProfile("me")) return;
  const std::string url = ServiceAddresses::PictureBase() + "/" + fid + "/picture";
  // The player's own picture is stored under "me", while the panel is notified with the real id.
  if (gameObject() != nullptr) StartCoroutine(RequestProfileCo("me", fid, url));
}

// The strings are taken by value because the coroutine outlives its caller's arguments once it
// waits for the request.
platform::Routine UserProfileImageManager::RequestProfileCo(std::string storeId,
                                                            std::string notifyId, std::string url) {
  platform::HttpClient* http = platform::HttpClient::Current();
  if (http == nullptr || url.rfind("https://", 0) != 0) co_return;
  platform::HttpClient::RequestOptions options;
  // The download shares its byte limit with the decoder, so no body is fetched that Decode would
  // refuse for its size.
  options.maxBodyBytes = Limits().maxBytes;
  auto request = http->Get(url, options, {});
  co_await platform::WaitForRequest(request);
  const platform::HttpResult& r = request->Result();
  Log(r.error);
  if (!r.ok) co_return;
  std::string why;
  auto image = platform::ImageCodec::Decode(r.body, Limits(), &why);
  if (!image) {
    Log("picture not shown: " + why);
    co_return;
  }
  SaveProfile(storeId, *image);
  Loaded(notifyId);
}

/*
 * Loads a list of advertised games with their pictures and offers them to the ad windows. Start
 * first fills the lists from the settings store, then fetches the configuration; an accepted reply
 * makes CheckAdPics rebuild the lists and download what is missing or has another version.
 * adItems, adTexturesPic, adTexturesIcon and adTextureVersion are parallel: one index means the
 * same game in all four, so they are resized together. Downloads finish in later frames and must
 * check that their slot still belongs to the same game.
 */
#include "services/HouseAdManager.h"

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/services/Http.h"
#include "platform/services/ImageCodec.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/SettingsStore.h"
#include "player/Base64.h"
#include "services/ServiceAddresses.h"
#include "stages/StageManager.h"
#include "ui/windows/MessageWindow.h"

HouseAdManager* HouseAdManager::instance_ = nullptr;

namespace {

void Log(const std::string& text) { platform::Log::Write("HouseAd ", text); }

// The cast matters: std::isspace is undefined for negative values, which a plain char above 127
// can have.
std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

bool Word(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Shared by downloaded and stored pictures, so a stored record is held to the same limits as a
// fresh one.
platform::ImageCodec::Limits PictureLimits() {
  platform::ImageCodec::Limits l;
  l.maxBytes = HouseAdManager::MAX_PICTURE_BYTES;
  l.maxWidth = HouseAdManager::MAX_PICTURE_SIDE;
  l.maxHeight = HouseAdManager::MAX_PICTURE_SIDE;
  return l;
}

// Ends a configured folder with a slash so that file names can be appended directly. An empty
// result means no folder is set, and FetchConfig then stops.
std::string Folder() {
  std::string folder = ServiceAddresses::Get(HouseAdManager::FOLDER_SETTING, "");
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace

// Accepts 1 to 40 letters, digits, underscores or hyphens. The name becomes the tail of the
// settings keys under which the game's pictures are stored.
bool HouseAdManager::IsSafeGameName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name)
    if (!Word(c) && c != '-') return false;
  return true;
}

// The name is appended to the folder address, so slashes, a leading dot and two dots in a row are
// refused. At least one dot is required because ParseConfig cuts there to form the icon's name.
bool HouseAdManager::IsSafeFileName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  if (name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (!Word(c) && c != '-' && c != '.') return false;
  return name.find('.') != std::string::npos;
}

bool HouseAdManager::IsSafePackageId(const std::string& id) {
  // A Java package name of two parts or more: com.maker.game
  if (id.empty() || id.size() > 150) return false;
  int parts = 0;
  std::size_t i = 0;
  // The test is <= so that a trailing dot is caught: for "com.game." the last pass starts at 9,
  // the length, finds an empty part and returns false. For "a.b" the index ends at 4 with two
  // parts counted.
  while (i <= id.size()) {
    const std::size_t dot = std::min(id.find('.', i), id.size());
    const std::string part = id.substr(i, dot - i);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return false;
    for (char c : part)
      if (!Word(c)) return false;
    ++parts;
    i = dot + 1;
  }
  return parts >= 2;
}

// Returns nullopt only when the text does not parse or is not an array. An unusable entry is
// skipped and the rest are kept, so the result can be an empty list.
std::optional<std::vector<HouseAdItem>> HouseAdManager::ParseConfig(const std::string& text,
                                                                    std::string* why) {
  // The members are read by their place in each object, so their order
  // must be the document's.
  nlohmann::ordered_json doc;
  try {
    doc = nlohmann::ordered_json::parse(text);
  } catch (const std::exception& e) {
    if (why) *why = e.what();
    return std::nullopt;
  }
  if (!doc.is_array()) {
    if (why) *why = "not an array";
    return std::nullopt;
  }
  std::vector<HouseAdItem> items;
  for (const auto& entry : doc) {
    // Counts accepted items; skipped entries do not use up the limit.
    if (items.size() >= MAX_ENTRIES) break;
    if (!entry.is_object() || entry.size() < 5) continue;
    // The keys themselves are ignored. The first five values are game name, picture file, version,
    // package and iTunes id; further ones are allowed and unused.
    std::vector<const nlohmann::ordered_json*> v;
    for (auto it = entry.begin(); it != entry.end(); ++it) v.push_back(&it.value());
    if (!v[0]->is_string() || !v[1]->is_string() || !v[2]->is_number() || !v[3]->is_string() ||
        !v[4]->is_string())
      continue;
    HouseAdItem item;
    item.GameName = v[0]->get<std::string>();
    item.PicUrl = v[1]->get<std::string>();
    const double version = v[2]->get<double>();
    item.GooglePackage = v[3]->get<std::string>();
    item.iTunesId = v[4]->get<std::string>();
    // The version's range is checked before the cast below, since converting a double that does
    // not fit into an int is undefined.
    if (!IsSafeGameName(item.GameName) || !IsSafeFileName(item.PicUrl) ||
        !IsSafePackageId(item.GooglePackage) || !std::isfinite(version) || version < 0 ||
        version > 1e6 || item.iTunesId.size() > 40) {
      Log("entry refused: unsafe name, file, package id or version");
      continue;
    }
    // Drops any fraction: 2.7 becomes 2.
    item.PicVersion = static_cast<int>(version);
    // Cuts at the first dot: "puzzle.png" gives "puzzle-icon.png", and "a.b.png" gives
    // "a-icon.png".
    item.IconUrl = item.PicUrl.substr(0, item.PicUrl.find('.')) + "-icon.png";
    items.push_back(std::move(item));
  }
  return items;
}

HouseAdManager::~HouseAdManager() {
  if (instance_ == this) instance_ = nullptr;
}

void HouseAdManager::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void HouseAdManager::Start() {
  instance_ = this;
  thisGameName = ServiceAddresses::Get(THIS_GAME_SETTING, DEFAULT_THIS_GAME);
  if (platform::SettingsStore* store = platform::SettingsStore::Current())
    configJsonString = store->GetString(CONFIG_RECORD, "");
  if (logFlag) Log("config " + configJsonString);
  // Makes stored pictures available before the network answers; they remain in use if the fetch
  // fails.
  ReadRecords();
  StartCoroutine(FetchConfig());
}

// Returns null for a missing, undersized, undecodable or mismatched record, which CheckAdPics
// takes as a reason to download.
std::shared_ptr<const platform::Image> HouseAdManager::LoadStored(const std::string& key,
                                                                  const std::string& wKey,
                                                                  const std::string& hKey) const {
  platform::SettingsStore* store = platform::SettingsStore::Current();
  if (store == nullptr) return nullptr;
  const std::string text = store->GetString(key, "");
  const int w = store->GetInt(wKey, 0);
  const int h = store->GetInt(hKey, 0);
  if (text.empty() || w < MIN_STORED_SIDE || h < MIN_STORED_SIDE) return nullptr;
  const auto bytes = Base64::Decode(text);
  if (!bytes) return nullptr;
  auto image = platform::ImageCodec::Decode(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
      PictureLimits());
  // A picture that is not of its recorded size is not the one saved.
  if (!image || image->width != w || image->height != h) return nullptr;
  return image;
}

void HouseAdManager::ReadRecords() {
  std::string why;
  auto items = ParseConfig(configJsonString, &why);
  // Returns before the lists are touched, so a configuration that does not parse leaves them as
  // they were.
  if (!items) {
    Log("ReadRecords  Exception =" + why);
    return;
  }
  adItems = std::move(*items);
  const std::size_t n = adItems.size();
  adTexturesPic.assign(n, nullptr);
  adTexturesIcon.assign(n, nullptr);
  adTextureVersion.assign(n, 0);
  platform::SettingsStore* store = platform::SettingsStore::Current();
  for (std::size_t i = 0; i < n; ++i) {
    const std::string& g = adItems[i].GameName;
    auto pic =
        LoadStored(PIC_PREFIX + g, HOUSE_AD_PIC_TEXTURE_WIDTH + g, HOUSE_AD_PIC_TEXTURE_HEIGHT + g);
    auto icon = LoadStored(ICON_PREFIX + g, HOUSE_AD_ICON_TEXTURE_WIDTH + g,
                           HOUSE_AD_ICON_TEXTURE_HEIGHT + g);
    const int version = store ? store->GetInt(PIC_VERSION_PREFIX + g, 0) : 0;
    // Compares the stored version with 1, not with the configured one, so an outdated picture can
    // be shown until CheckAdPics replaces it.
    if (pic && version >= 1 && pic->width > MIN_STORED_SIDE && pic->height > MIN_STORED_SIDE) {
      adTexturesPic[i] = pic;
      adTextureVersion[i] = version;
    }
    if (icon && icon->width > MIN_STORED_SIDE && icon->height > MIN_STORED_SIDE)
      adTexturesIcon[i] = icon;
  }
}

platform::Routine HouseAdManager::FetchConfig() {
  const std::string folder = Folder();
  platform::HttpClient* http = platform::HttpClient::Current();
  if (folder.empty() || http == nullptr) co_return;
  if (folder.rfind("https://", 0) != 0) {
    Log("the house-ad folder is not https; nothing fetched");
    co_return;
  }
  platform::HttpClient::RequestOptions options;
  options.maxBodyBytes = MAX_CONFIG_BYTES;
  // The callback is empty because the coroutine waits for the request and reads its result itself.
  auto request = http->Get(folder + CONFIG_FILE, options, [](const platform::HttpResult&) {});
  co_await platform::WaitForRequest(request);
  const platform::HttpResult& r = request->Result();
  // Status 0 stands for a request that got no HTTP reply, and carries an error text.
  if (r.status == 0) {
    Log("config request failed: " + r.error);
    co_return;
  }
  if (r.status != 200) co_return;
  const std::string text = Trim(r.body);
  // Parsed before it is stored, so a bad reply cannot replace a working configuration.
  if (!ParseConfig(text)) {
    Log("config reply is not a list; kept the stored one");
    co_return;
  }
  if (text != configJsonString) {
    configJsonString = text;
    if (platform::SettingsStore* store = platform::SettingsStore::Current()) {
      store->SetString(CONFIG_RECORD, text);
      store->Save();
    }
  }
  // Runs even when the text is unchanged, which gives pictures that failed to download earlier
  // another try.
  CheckAdPics();
}

void HouseAdManager::CheckAdPics() {
  auto items = ParseConfig(configJsonString);
  if (!items) return;
  adItems = std::move(*items);
  const std::size_t n = adItems.size();
  // Clears the slots first; those without a current stored picture stay null until their download
  // succeeds.
  adTexturesPic.assign(n, nullptr);
  adTexturesIcon.assign(n, nullptr);
  adTextureVersion.assign(n, 0);
  const std::string folder = Folder();
  platform::SettingsStore* store = platform::SettingsStore::Current();
  for (std::size_t i = 0; i < n; ++i) {
    const HouseAdItem& item = adItems[i];
    const std::string& g = item.GameName;
    auto pic =
        LoadStored(PIC_PREFIX + g, HOUSE_AD_PIC_TEXTURE_WIDTH + g, HOUSE_AD_PIC_TEXTURE_HEIGHT + g);
    const int version = store ? store->GetInt(PIC_VERSION_PREFIX + g, 0) : 0;
    // Any difference counts, not just a higher number: with version 3 stored and 2 configured, the
    // picture is fetched again.
    if (!pic || version != item.PicVersion) {
      StartCoroutine(Download(static_cast<int>(i), item, false, folder, configJsonString));
    } else {
      if (logFlag) Log("already have this texture.");
      adTexturesPic[i] = pic;
      adTextureVersion[i] = version;
    }
    auto icon = LoadStored(ICON_PREFIX + g, HOUSE_AD_ICON_TEXTURE_WIDTH + g,
                           HOUSE_AD_ICON_TEXTURE_HEIGHT + g);
    // Icons carry no version, so one that loads from the store is kept even when the picture's
    // version changes.
    if (!icon)
      StartCoroutine(Download(static_cast<int>(i), item, true, folder, configJsonString));
    else
      adTexturesIcon[i] = icon;
  }
}

// Takes its arguments by value because the coroutine outlives the call: the caller's locals are
// gone, and adItems may be rebuilt, before the reply arrives. configAtStart is the copy that
// reveals such a change.
platform::Routine HouseAdManager::Download(int slot, HouseAdItem item, bool icon,
                                           std::string folder, std::string configAtStart) {
  platform::HttpClient* http = platform::HttpClient::Current();
  if (http == nullptr) co_return;
  platform::HttpClient::RequestOptions options;
  options.maxBodyBytes = MAX_PICTURE_BYTES;
  ++downloads_;
  auto request = http->Get(folder + (icon ? item.IconUrl : item.PicUrl), options,
                           [](const platform::HttpResult&) {});
  co_await platform::WaitForRequest(request);
  // Lowered right after the wait, ahead of the early returns, so a failed download does not stay
  // counted.
  --downloads_;
  const platform::HttpResult& r = request->Result();
  if (r.status == 0) {
    Log("download failed: " + r.error);
    co_return;
  }
  if (r.status != 200) co_return;
  // A newer configuration has rebuilt the lists meanwhile.
  if (configAtStart != configJsonString || slot >= static_cast<int>(adItems.size()) ||
      adItems[slot].GameName != item.GameName)
    co_return;
  // From here on the slot is in range and belongs to this game, so the lists can be written by
  // index.
  std::string why;
  auto image = platform::ImageCodec::Decode(r.body, PictureLimits(), &why);
  // A refused picture leaves the slot empty and the stored record untouched.
  if (!image) {
    Log("picture refused: " + why);
    co_return;
  }
  const std::string& g = item.GameName;
  if (icon) {
    adTexturesIcon[slot] = image;
    SaveImage(*image, ICON_PREFIX + g, HOUSE_AD_ICON_TEXTURE_WIDTH + g,
              HOUSE_AD_ICON_TEXTURE_HEIGHT + g);
  } else {
    adTexturesPic[slot] = image;
    // Set together with the picture, since Usable asks for both. The stored version is written
    // before SaveImage, which makes the Save call for both.
    adTextureVersion[slot] = item.PicVersion;
    if (platform::SettingsStore* store = platform::SettingsStore::Current())
      store->SetInt(PIC_VERSION_PREFIX + g, item.PicVersion);
    SaveImage(*image, PIC_PREFIX + g, HOUSE_AD_PIC_TEXTURE_WIDTH + g,
              HOUSE_AD_PIC_TEXTURE_HEIGHT + g);
  }
}

// Stores the size beside the PNG text because LoadStored compares it with the decoded picture. If
// encoding fails, nothing is written.
void HouseAdManager::SaveImage(const platform::Image& image, const std::string& key,
                               const std::string& wKey, const std::string& hKey) {
  platform::SettingsStore* store = platform::SettingsStore::Current();
  if (store == nullptr) return;
  const std::string png = platform::ImageCodec::EncodePng(image);
  if (png.empty()) return;
  store->SetString(key, Base64::Encode(std::vector<std::uint8_t>(png.begin(), png.end())));
  store->SetInt(wKey, image.width);
  store->SetInt(hKey, image.height);
  store->Save();
}

// The version must be above 0, so an entry configured with version 0 passes ParseConfig but its
// picture is not offered.
bool HouseAdManager::Usable(int i) const {
  return i >= 0 && i < static_cast<int>(adTexturesPic.size()) && adTexturesPic[i] != nullptr &&
         adTextureVersion[i] > 0;
}

// Includes this game's own entry if its picture is usable, although GetHouseAdTextureExcept skips
// that one.
int HouseAdManager::GetHouseAdPicNumber() const {
  int n = 0;
  for (int i = 0; i < static_cast<int>(adTexturesPic.size()); ++i) n += Usable(i) ? 1 : 0;
  return n;
}

bool HouseAdManager::ShouldShowHouseAd() const {
  return StageManager::HighestStage() >= showHouseAdLevel;
}

void HouseAdManager::CheckHouseAdWindowPop() {
  if (!ShouldShowHouseAd() || _displayPopupFlag) return;
  // Set before the pictures are counted, so a call that finds fewer than two still uses up the one
  // popup.
  _displayPopupFlag = true;
  if (GetHouseAdPicNumber() > 1) {
    if (MessageWindow* mw = MessageWindow::GetInstance()) mw->ShowHouseAdWindow();
  }
}

// An index outside the list gives an empty string, so the -1 from GetHouseAdTextureExcept can be
// passed in.
std::string HouseAdManager::GetHouseAdGameName(int i) const {
  return i >= 0 && i < static_cast<int>(adItems.size()) ? adItems[i].GameName : std::string();
}

std::string HouseAdManager::GetHouseAdAndroidPackageId(int i) const {
  return i >= 0 && i < static_cast<int>(adItems.size()) ? adItems[i].GooglePackage : std::string();
}

std::string HouseAdManager::GetHouseAdiTunesId(int i) const {
  return i >= 0 && i < static_cast<int>(adItems.size()) ? adItems[i].iTunesId : std::string();
}

std::shared_ptr<const platform::Image> HouseAdManager::Picture(int i) const {
  return Usable(i) ? adTexturesPic[i] : nullptr;
}

// Checks only the range, as icons have no version; the result is null while an icon has not been
// loaded.
std::shared_ptr<const platform::Image> HouseAdManager::Icon(int i) const {
  return i >= 0 && i < static_cast<int>(adTexturesIcon.size()) ? adTexturesIcon[i] : nullptr;
}

// Picks a random start and walks once round the list, so each entry is tried at most once: with 4
// items and start 3 the order is 3, 0, 1, 2. Indexes in except, unusable pictures and this game
// itself are passed over. If nothing is left, the result is null and adIndex is -1.
std::shared_ptr<const platform::Image> HouseAdManager::GetHouseAdTextureExcept(
    const std::vector<int>& except, int& adIndex) const {
  adIndex = -1;
  const int n = static_cast<int>(adItems.size());
  // Must come before the random draw and the modulo, which need a list that is not empty.
  if (n == 0) return nullptr;
  const int start = platform::Random::Current().Range(0, n);
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    bool taken = false;
    for (int e : except) taken = taken || e == i;
    if (taken || !Usable(i) || adItems[i].GameName == thisGameName) continue;
    adIndex = i;
    if (logFlag)
      Log("Loop a new house adIndex=" + std::to_string(i) + " " +
          std::to_string(adTexturesPic[i]->width) + "x" + std::to_string(adTexturesPic[i]->height));
    return adTexturesPic[i];
  }
  return nullptr;
}

// Empties the stored texts for the games now in adItems. Sizes and versions stay behind, but
// LoadStored treats an empty text as no picture. The lists in memory are not cleared.
void HouseAdManager::ResetRecords() {
  platform::SettingsStore* store = platform::SettingsStore::Current();
  if (store == nullptr) return;
  store->SetString(CONFIG_RECORD, "");
  for (const HouseAdItem& item : adItems) {
    store->SetString(PIC_PREFIX + item.GameName, "");
    store->SetString(ICON_PREFIX + item.GameName, "");
  }
  store->Save();
}

/*
 * Turns Graph replies and stored records into checked lists, saves them and puts friends' avatars
 * on the map. Saved text has the same "data" wrapper as a reply, so both sources go through the
 * same parsers. Friends come first: NotifyFriendsLoaded starts their images and, if there are any,
 * asks for the scores. HandleScoresData then replaces friendScores and redraws the avatars. It
 * reads each entry's user without checks, so its input must have the shape ParseScores gives.
 */
#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/services/SettingsStore.h"
#include "platform/widgets/Label.h"
#include "services/FriendIconItemScript.h"
#include "services/UserProfileImageManager.h"
#include "ui/map/FacebookLeaderboardPannel.h"
#include "ui/map/MapPanel.h"

using nlohmann::json;
using platform::GameObject;

namespace {

constexpr float kFriendYOffset = 82.0f;

// The type test must come first, because get<std::string>() throws on any other type.
bool DigitsId(const json& v) {
  return v.is_string() && platform::SocialSdk::IsDigitsId(v.get<std::string>());
}

std::string Text(const json& o, const char* key) {
  // The key is looked up before it is read, as operator[] on a const object must not be given a
  // missing key.
  if (!o.is_object() || !o.contains(key) || !o[key].is_string()) return {};
  return UserProfileImageManager::CleanName(o[key].get<std::string>());
}

// The reply's data list, or null when the text is not a reply with one.
json DataList(const std::string& text) {
  // With exceptions turned off, malformed text gives a discarded value, which fails the is_object
  // test below instead of throwing.
  const json doc = json::parse(text, nullptr, false);
  // Null and an empty array mean different things to the callers: {"data":[]} is a good reply with
  // no entries, while {} gives null.
  if (!doc.is_object() || !doc.contains("data") || !doc["data"].is_array()) return json();
  return doc["data"];
}

// Reads the number wide and clamps it before narrowing to int, so 5000000 becomes 1000000. A
// missing, fractional or text score counts as 0, which the map leaves out.
int Score(const json& entry) {
  if (!entry.contains("score")) return 0;
  const json& v = entry["score"];
  if (v.is_number_integer())
    return static_cast<int>(std::clamp<long long>(v.get<long long>(), -1000000, 1000000));
  return 0;
}

platform::SettingsStore* Store() { return platform::SettingsStore::Current(); }

}  // namespace

// ---- checked lists ----

json FacebookLeaderboardPannel::ParseFriends(const std::string& text) {
  const json data = DataList(text);
  if (data.is_null()) return json();
  json out = json::array();
  for (const json& entry : data) {
    // A bad entry is skipped on its own and the rest of the list is kept.
    if (!entry.is_object() || !entry.contains("id") || !DigitsId(entry["id"])) continue;
    json f = {{"id", entry["id"]}, {"first_name", Text(entry, "first_name")}};
    // An absent name is left out rather than stored empty, because EntryName would take an empty
    // name in preference to the first name.
    if (entry.contains("name") && entry["name"].is_string()) f["name"] = Text(entry, "name");
    out.push_back(std::move(f));
  }
  return out;
}

json FacebookLeaderboardPannel::ParseScores(const std::string& text) {
  const json data = DataList(text);
  if (data.is_null()) return json();
  json out = json::array();
  for (const json& entry : data) {
    if (!entry.is_object() || !entry.contains("user") || !entry["user"].is_object()) continue;
    const json& user = entry["user"];
    if (!user.contains("id") || !DigitsId(user["id"])) continue;
    // The entry is built anew from the three values used here, so nothing else in the reply gets
    // into the list or the record.
    out.push_back(
        {{"score", Score(entry)}, {"user", {{"id", user["id"]}, {"name", Text(user, "name")}}}});
  }
  return out;
}

// ---- records ----

void FacebookLeaderboardPannel::SaveFriendsRecord(const std::string& text) {
  if (platform::SettingsStore* store = Store()) {
    store->SetString(FACEBOOK_FRIENDS_RECORD, text);
    store->Save();
  }
}

void FacebookLeaderboardPannel::SaveScoresRecord(const std::string& text) {
  if (platform::SettingsStore* store = Store()) {
    store->SetString(FACEBOOK_FRIENDS_SCORES_RECORD, text);
    store->Save();
  }
}

namespace {

// A stored list that cannot be read is dropped, so it is not read again.
json ReadRecord(const char* key, json (*parse)(const std::string&)) {
  platform::SettingsStore* store = Store();
  const std::string text = store != nullptr ? store->GetString(key, "") : std::string();
  // No record is not an error: it gives null without touching the store.
  if (text.empty()) return json();
  json list = parse(text);
  if (list.is_null()) {
    // The store cannot be null here, since the text that failed to parse came out of it.
    store->DeleteKey(key);
    store->Save();
  }
  return list;
}

}  // namespace

void FacebookLeaderboardPannel::RetrieveFriendsRecord() {
  const json list = ReadRecord(FACEBOOK_FRIENDS_RECORD, &ParseFriends);
  // Null leaves the current friends alone, while a stored empty list replaces them.
  if (list.is_null()) return;
  friends = list;
  NotifyFriendsLoaded();
}

void FacebookLeaderboardPannel::RetrieveScoresRecord() {
  const json list = ReadRecord(FACEBOOK_FRIENDS_SCORES_RECORD, &ParseScores);
  if (list.is_null()) return;
  HandleScoresData(list);
}

// ---- replies ----

void FacebookLeaderboardPannel::GetFriendsCallback(const platform::GraphResult& result) {
  // An error and an unreadable reply both become null. The friends already held then stay, and
  // NotifyFriendsLoaded still runs for them.
  const json list = result.error.empty() ? ParseFriends(result.rawResult) : json();
  if (list.is_null()) {
    Log("GetFriendsCallback  " + (result.error.empty() ? "unreadable reply" : result.error));
    SetLoadingText("Loading your friends...");
  } else {
    // Only the checked list is kept: a raw reply can carry addresses with
    // the token in them (its paging links).
    SaveFriendsRecord(json{{"data", list}}.dump());
    friends = list;
  }
  NotifyFriendsLoaded();
}

void FacebookLeaderboardPannel::NotifyFriendsLoaded() {
  UserProfileImageManager* images = UserProfileImageManager::GetInstance();
  for (const json& f : friends) {
    const std::string id = f.value("id", "");
    if (images != nullptr) {
      images->LoadFriendImgFromID(id);
      images->SaveFriendName(id, f.value("first_name", ""));
    }
  }
  // An empty list ends the chain here, with no request for scores.
  if (friends.empty()) {
    SetLoadingText("No friends loaded...");
  } else {
    GetScores();
    SetLoadingText("Reading your friends score...");
  }
}

void FacebookLeaderboardPannel::GetScoresCallback(const platform::GraphResult& result) {
  if (!result.error.empty()) {
    Log("GetScoresCallback  " + result.error);
    // An error returns before the save, so the stored scores and the avatars stay as they were.
    return;
  }
  json list = ParseScores(result.rawResult);
  // An unreadable reply counts as an empty list, which replaces both the stored record and
  // friendScores.
  if (list.is_null()) list = json::array();
  SaveScoresRecord(json{{"data", list}}.dump());
  HandleScoresData(list);
}

void FacebookLeaderboardPannel::GetInvitableFriendsCallback(const platform::GraphResult& result) {
  // The invitable friends are not kept.
  if (!result.error.empty()) Log("GetInvitableFriendsCallback  " + result.error);
}

void FacebookLeaderboardPannel::HandleScoresData(const json& list) {
  friendScores = json::array();
  const std::string me = MyUserId();
  UserProfileImageManager* images = UserProfileImageManager::GetInstance();
  for (const json& entry : list) {
    const std::string id = entry["user"].value("id", "");
    const std::string name = entry["user"].value("name", "");
    if (images != nullptr) images->SaveFriendName(id, name);
    friendScores.push_back(entry);
    // The player's own entry stays in friendScores and has its name saved, but its image is not
    // requested here.
    if (id != me && images != nullptr) images->LoadFriendImgFromID(id);
  }
  DisplayFacebookFriendsOnMap();
}

// ---- the friends on the map ----

void FacebookLeaderboardPannel::DisplayFacebookFriendsOnMap() {
  // With no scores this returns before the layer is cleared, so avatars already drawn remain.
  if (friendScores.empty()) return;
  GameObject* layer = facebookFriendsPlayerIconObj.get();
  if (layer == nullptr) return;
  while (layer->childCount() > 0) {
    GameObject* old = layer->GetChild(layer->childCount() - 1);
    // As in the score grid, the avatar leaves its parent first so that the child count is sure to
    // fall.
    old->SetParent(nullptr);
    platform::Destroy(old);
  }
  MapPanel* map = MapPanel::GetInstance();
  const std::string me = MyUserId();
  for (const json& entry : friendScores) {
    const int score = entry.value("score", 0);
    const std::string id = entry["user"].value("id", "");
    const std::string name = entry["user"].value("name", "");
    // Leaves out the player and any score outside 1 to 300, the stages that can have been passed.
    // Without a template nothing is drawn.
    if (id == me || score <= 0 || score > MAX_STAGE || !friendAvatarTemplate) continue;
    // The friend stands at the stage played now: the one after the highest
    // passed, or the last stage once every stage is passed.
    const int stage = std::min(score + 1, MAX_STAGE);
    // A score of 41 puts the friend at stage 42; 300 would give 301 and is held at 300. Without a
    // map the position starts from the origin.
    platform::Vec3 at = map != nullptr ? map->GetStagePosition(stage) : platform::Vec3{};
    at.y -= kFriendYOffset;
    at.z = -1.0f;
    GameObject* avatar = layer->scene().Instantiate(friendAvatarTemplate.get(), layer);
    // Active state and scale are set outright, so neither depends on how the template was left in
    // the scene.
    avatar->SetActive(true);
    avatar->SetLocalScale({1.0f, 1.0f, 1.0f});
    avatar->SetLocalPosition(at);
    if (GameObject* label = avatar->FindChild("PlayerName-Label")) {
      if (auto* l = label->GetComponent<platform::Label>()) l->text = name;
    }
    if (auto* item = avatar->GetComponent<FriendIconItemScript>()) item->FacebookId = id;
  }
}

// The id is not used: every avatar under the layer is refreshed, whichever profile has arrived.
void FacebookLeaderboardPannel::NotifyFriendsProfileLoaded(const std::string&) {
  GameObject* layer = facebookFriendsPlayerIconObj.get();
  if (layer == nullptr) return;
  for (FriendIconItemScript* item : layer->GetComponentsInChildren<FriendIconItemScript>(true))
    item->UpdateFriendProfile();
}

#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/Texture.h"

// The friends' profile pictures and names, kept in the settings store under
// each friend's Facebook id, so a picture fetched once is never fetched
// again. Downloads are capped in bytes and pixels before they are decoded; a
// picture that is too large or broken is dropped and the avatar keeps its
// default icon.
class UserProfileImageManager : public platform::Behaviour {
 public:
  static constexpr const char* LOG_PREFIX = "MY_UserProfileImageManager ";
  static constexpr const char* IMAGE_RECORD_PREFIX = "UserProfileImageRecordPre-";
  static constexpr const char* WIDTH_RECORD_PREFIX = "UserProfileImageWidthPre-";
  static constexpr const char* HEIGHT_RECORD_PREFIX = "UserProfileImageHeightPre-";
  static constexpr const char* NAME_RECORD_PREFIX = "UserProfileNamePre-";
  static constexpr int PICTURE_SIZE = 128;
  // Names are shown on the map; a longer one is cut.
  static constexpr std::size_t MAX_NAME_BYTES = 64;

  ~UserProfileImageManager() override;

  static UserProfileImageManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }
  void Start() override;
  void OnDestroy() override;

  bool IsHaveProfile(const std::string& fid) const;
  // nullptr without a stored picture (or one that no longer decodes).
  std::shared_ptr<const platform::Image> GetProfile(const std::string& fid);
  void SaveProfile(const std::string& fid, const platform::Image& texture);
  void SaveFriendName(const std::string& fid, const std::string& name);
  std::string GetFriendNameById(const std::string& fid) const;

  void LoadFriendImgFromID(const std::string& fid);
  void RequestProfileByURL(const std::string& fid, const std::string& url);
  void RequestProfileByMyID(const std::string& fid);

  // A name as it may be stored: valid UTF-8 cut to MAX_NAME_BYTES.
  static std::string CleanName(const std::string& name);

 private:
  platform::Routine RequestProfileCo(std::string storeId, std::string notifyId, std::string url);
  void Loaded(const std::string& fid);

  static UserProfileImageManager* instance_;
  // Decoded pictures, so that avatars refreshing do not decode again.
  std::map<std::string, std::shared_ptr<const platform::Image>> decoded_;
  std::set<std::string> inFlight_;
};

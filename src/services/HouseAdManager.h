#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/motion/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/Texture.h"

// One promoted game of the configuration.
struct HouseAdItem {
  std::string GameName;
  std::string PicUrl;
  std::string IconUrl;
  int PicVersion = 0;
  std::string GooglePackage;
  std::string iTunesId;
};

// House ads for the maker's other games: a small JSON configuration from
// the maker's storage, each game's picture and icon downloaded once per
// version and kept in the settings store, and the house-ad window offered
// at most once per run. Everything downloaded is checked before use: names
// and package ids by pattern (they become store keys and store addresses),
// replies and pictures by size.
class HouseAdManager : public platform::Behaviour {
 public:
  static constexpr const char* CONFIG_RECORD = "HouseAdConfigJsonString";
  static constexpr const char* PIC_PREFIX = "HouseAdPic";
  static constexpr const char* ICON_PREFIX = "HouseAdIcon";
  static constexpr const char* HOUSE_AD_PIC_TEXTURE_WIDTH = "HouseAdPicWidth";
  static constexpr const char* HOUSE_AD_PIC_TEXTURE_HEIGHT = "HouseAdPicHeight";
  // Icons keep their own sizes: sharing the picture's keys let a later icon
  // overwrite the picture's size.
  static constexpr const char* HOUSE_AD_ICON_TEXTURE_WIDTH = "HouseAdIconWidth";
  static constexpr const char* HOUSE_AD_ICON_TEXTURE_HEIGHT = "HouseAdIconHeight";
  static constexpr const char* PIC_VERSION_PREFIX = "HouseAdPicVersion";
  static constexpr const char* CONFIG_FILE = "HouseAd.json";
  // Settings: the house-ad folder ("https://host/folder/"; none: nothing is
  // fetched) and this game's name in the configuration.
  static constexpr const char* FOLDER_SETTING = "house_ad_folder";
  static constexpr const char* THIS_GAME_SETTING = "house_ad_this_game";
  static constexpr const char* DEFAULT_THIS_GAME = "Brimvale";

  static constexpr std::size_t MAX_CONFIG_BYTES = 64 * 1024;
  static constexpr std::size_t MAX_ENTRIES = 32;
  static constexpr std::size_t MAX_PICTURE_BYTES = 512 * 1024;
  static constexpr int MAX_PICTURE_SIDE = 1024;
  static constexpr int MIN_STORED_SIDE = 100;

  ~HouseAdManager() override;

  static HouseAdManager* GetInstance() { return instance_; }
  static void ClearInstance() { instance_ = nullptr; }

  void Start() override;
  void OnDestroy() override;

  // Entries of a configuration text, in order; entries whose values are
  // unsafe or of the wrong kind are left out. Nothing when the text is not
  // a JSON array.
  static std::optional<std::vector<HouseAdItem>> ParseConfig(const std::string& text,
                                                             std::string* why = nullptr);
  static bool IsSafeGameName(const std::string& name);
  static bool IsSafeFileName(const std::string& name);
  static bool IsSafePackageId(const std::string& id);

  virtual void CheckHouseAdWindowPop();
  bool ShouldShowHouseAd() const;
  int GetHouseAdPicNumber() const;
  std::string GetHouseAdGameName(int i) const;
  std::string GetHouseAdAndroidPackageId(int i) const;
  std::string GetHouseAdiTunesId(int i) const;
  // A usable picture whose entry is not in except and is not this game; its
  // index in adIndex (-1 and nullptr when none).
  std::shared_ptr<const platform::Image> GetHouseAdTextureExcept(const std::vector<int>& except,
                                                                 int& adIndex) const;
  std::shared_ptr<const platform::Image> Picture(int i) const;
  std::shared_ptr<const platform::Image> Icon(int i) const;
  void ResetRecords();

  int showHouseAdLevel = 2;
  std::string thisGameName = DEFAULT_THIS_GAME;
  bool logFlag = false;
  std::string configJsonString;
  std::vector<HouseAdItem> adItems;
  std::vector<std::shared_ptr<const platform::Image>> adTexturesPic;
  std::vector<std::shared_ptr<const platform::Image>> adTexturesIcon;
  std::vector<int> adTextureVersion;
  bool _displayPopupFlag = false;

  // Downloads still on their way (tests wait for them).
  int DownloadsUnderWay() const { return downloads_; }

 private:
  bool Usable(int i) const;
  void ReadRecords();
  platform::Routine FetchConfig();
  void CheckAdPics();
  platform::Routine Download(int slot, HouseAdItem item, bool icon, std::string folder,
                             std::string configAtStart);
  std::shared_ptr<const platform::Image> LoadStored(const std::string& key, const std::string& wKey,
                                                    const std::string& hKey) const;
  void SaveImage(const platform::Image& image, const std::string& key, const std::string& wKey,
                 const std::string& hKey);

  static HouseAdManager* instance_;
  int downloads_ = 0;
};

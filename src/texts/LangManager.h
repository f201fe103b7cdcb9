/*
 * Declares the single object that loads the string tables and hands out their entries by position.
 * GetInstance creates and fills it; ReInit reloads all four tables for the current language, and
 * each read method replaces just one of them. The getters return empty text when a number has no
 * entry, so an absent resource shows as blank labels and not as a failure.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The game's texts: interface, stage, hero and achievement tables, each a text
// resource cut at every "&". Screens fetch interface texts by number.
class LangManager {
 public:
  // The language decides which files ReInit reads: LANG_ENGLISH takes "en", LANG_T_CHINESE takes
  // "tn", and the other values, LANG_NONE included, take "cn".
  static constexpr int LANG_NONE = 0;
  static constexpr int LANG_ENGLISH = 1;
  static constexpr int LANG_S_CHINESE = 2;
  static constexpr int LANG_T_CHINESE = 3;

  // These numbers are positions in the interface table, counted from 0: STR_ID_PLAY is the text
  // between the first and second "&". An entry inserted in the middle of a resource shifts those
  // after it, so the order must match these constants in every language.
  static constexpr int STR_ID_NONE = 0;
  static constexpr int STR_ID_PLAY = 1;
  static constexpr int STR_ID_MY_HEROS = 2;
  static constexpr int STR_ID_ACHIEVEMENT = 3;
  static constexpr int STR_ID_THE_CHARTS = 4;
  static constexpr int STR_ID_THE_OPTIONS = 5;
  static constexpr int STR_ID_THE_ABOUT = 6;
  static constexpr int STR_ID_OK = 7;
  static constexpr int STR_ID_BACK = 8;
  static constexpr int STR_ID_VERSION = 9;
  static constexpr int STR_ID_HOLLIN = 10;
  static constexpr int STR_ID_DEVELOPER = 11;
  static constexpr int STR_ID_TESTER = 12;
  static constexpr int STR_ID_MAGIC_EFFECT = 13;
  static constexpr int STR_ID_BGM = 14;
  static constexpr int STR_ID_SE = 15;
  static constexpr int STR_ID_PLAY_AGAIN = 16;
  static constexpr int STR_ID_NEXT_LEVEL = 17;
  static constexpr int STR_ID_EXP = 18;
  static constexpr int STR_ID_CORNS = 19;
  static constexpr int STR_ID_AWARD = 20;
  static constexpr int STR_ID_WIN = 21;
  static constexpr int STR_ID_LOSE = 22;
  static constexpr int STR_ID_HERO_TYPE_METAL = 23;
  static constexpr int STR_ID_HERO_TYPE_WOOD = 24;
  static constexpr int STR_ID_HERO_TYPE_WATER = 25;
  static constexpr int STR_ID_HERO_TYPE_FIRE = 26;
  static constexpr int STR_ID_HERO_TYPE_STONE = 27;
  static constexpr int STR_ID_HERO_TYPE_BLACK = 28;
  static constexpr int STR_ID_HERO_TYPE_LIGHT = 29;
  static constexpr int STR_ID_GAME_END_PROMPT = 30;
  static constexpr int STR_ID_CONTINUE_GAME = 31;
  static constexpr int STR_ID_BACK_MAIN_MENU = 32;
  static constexpr int STR_ID_LEVEL = 33;
  static constexpr int STR_ID_ATTACK_AMT = 34;
  static constexpr int STR_ID_LIFE = 35;
  static constexpr int STR_ID_ATTACK_TYPE = 36;
  static constexpr int STR_ID_SPECIAL_SKILL = 37;
  static constexpr int STR_ID_HERO_TIP = 38;
  static constexpr int STR_ID_ATTACK_TYPE_SINGLE = 39;
  static constexpr int STR_ID_ATTACK_TYPE_ALL = 40;
  static constexpr int STR_ID_COMBO = 41;
  static constexpr int STR_ID_SYSTEM_MENU = 42;
  static constexpr int STR_ID_NEW_GAME = 43;
  static constexpr int STR_ID_HEAL_AMT = 44;
  static constexpr int STR_ID_HERO_TYPE = 45;
  static constexpr int STR_ID_HELP = 46;
  static constexpr int STR_ID_HELP_CONTENT = 47;
  static constexpr int STR_ID_DODGE = 48;
  static constexpr int STR_ID_CRITICAL = 49;
  static constexpr int STR_ID_VAMPIRE = 50;
  static constexpr int STR_ID_HERO_SKILL_A = 51;
  static constexpr int STR_ID_HERO_SKILL_B = 52;
  static constexpr int STR_ID_HERO_SKILL_C = 53;
  static constexpr int STR_ID_AT_LEAST_ONE_HERO = 54;
  static constexpr int STR_ID_AT_MOST_FIVE_HERO = 55;
  static constexpr int STR_ID_NO_ENOUGH_CORNS = 56;
  static constexpr int STR_ID_LEVEL_LOCK = 57;
  static constexpr int STR_ID_CANCEL = 58;
  static constexpr int STR_ID_GET_CORNS = 59;
  // Start and end of a run of entries; 61 to 87 have no constant of their own. Since 89 is taken,
  // the run cannot grow without renumbering what follows.
  static constexpr int STR_ID_GAME_TIP_START = 60;
  static constexpr int STR_ID_GAME_TIP_END = 88;
  static constexpr int STR_ID_PURCHASE_OK = 89;
  static constexpr int STR_ID_PURCHASE_FAIL = 90;
  static constexpr int STR_ID_PURCHASE_RESTORE = 91;
  static constexpr int STR_ID_LOSE_AGAIN_PICK_HEROS = 92;
  static constexpr int STR_ID_PICK_HEROS = 93;
  static constexpr int STR_ID_ENABLE_IA_SETTING = 94;
  static constexpr int STR_ID_REQUEST_PRODUCT_INFO = 95;
  static constexpr int STR_ID_BUY_PRODUCT = 96;
  static constexpr int STR_ID_TIME_OUT = 97;

  // Creates the object on first use and does not return null. The class keeps ownership, so
  // callers must not delete the pointer.
  static LangManager* GetInstance();
  static void ResetInstance();

  // Folder of the text resources; the source assets/ folder unless set.
  static void SetResourceDir(const std::filesystem::path& dir);
  static std::filesystem::path ResourceDir();

  // Has to be called again after a change of folder for the new files to take effect.
  void ReInit();
  // The read methods take a file name relative to ResourceDir and replace their table only when
  // the file yields some text.
  void readStr(const std::string& filename);
  void readLevelStr(const std::string& filename);
  void readHeroStr(const std::string& filename);
  void readAchievementStr(const std::string& filename);

  std::string GetString(int id) const;
  // The same text without a copy; valid until the language changes.
  std::string_view StringView(int id) const;
  // Only type 1 has texts here; other types give an empty string.
  std::string GetLevelString(int level, int type) const;
  // Type runs from 1 to 3 and picks a block of the hero table; id counts from 0 within the block.
  std::string GetHeroString(int id, int type) const;
  std::string GetAchievementString(int id, int type) const;
  bool IsChinese() const;

  int CurrentLanguage() const { return _currentLangIndex; }
  // Valid interface numbers run from 0 to this count minus 1. A count of 0 means no interface text
  // has been loaded.
  int StringCount() const { return static_cast<int>(_strings.size()); }

  // Cuts a text at every "&"; empty entries stay and nothing is trimmed.
  static std::vector<std::string> Split(const std::string& text);

 private:
  // Private, so that GetInstance is the one way to get an object and its tables are filled before
  // use.
  LangManager() = default;
  static void ReadTable(const std::string& filename, std::vector<std::string>& table);

  // Owns the object until ResetInstance or the end of the program.
  static std::unique_ptr<LangManager> instance_;

  // Holds LANG_NONE only between construction and the assignment in GetInstance.
  int _currentLangIndex = LANG_NONE;
  std::vector<std::string> _strings;
  std::vector<std::string> _levelStrings;
  std::vector<std::string> _heroStrings;
  std::vector<std::string> _achievementStrings;
};

/*
 * Keeps one shared LangManager and fills its tables from files. The first GetInstance call fixes
 * the language and runs ReInit, which turns it into a file suffix and reads the four files;
 * ReadTable loads each and Split cuts it up. The getters then look entries up by position and give
 * empty text for a number outside the table. The folder is kept apart from the instance, so it can
 * be set before the first call and outlives a reset.
 */
#include "texts/LangManager.h"

#include <fstream>
#include <sstream>

#include "platform/services/Log.h"
#include "platform/services/SettingsStore.h"
#include "player/HeroManager.h"

std::unique_ptr<LangManager> LangManager::instance_;

namespace {

// A local static, built at first use, so the folder is ready even for callers that run during
// static initialisation.
std::filesystem::path& Dir() {
  static std::filesystem::path dir = BRIMVALE_ASSET_DIR;
  return dir;
}

// The size is cast to a signed type so that a negative index compares correctly.
std::string Entry(const std::vector<std::string>& table, long long index) {
  if (index < 0 || index >= static_cast<long long>(table.size())) return "";
  return table[static_cast<std::size_t>(index)];
}

}  // namespace

LangManager* LangManager::GetInstance() {
  if (!instance_) {
    instance_.reset(new LangManager());
    std::string stored;
    if (auto* store = platform::SettingsStore::Current()) {
      stored = store->GetString("YourLanguageKey", "");
    }
    // The stored value goes to the log and nowhere else.
    platform::Log::Write("GetCurrentLanguage", " lang=" + stored);
    // English is the only language in use, whatever was stored.
    instance_->_currentLangIndex = LANG_ENGLISH;
    // The language must be set by now: with LANG_NONE, ReInit would load the "cn" files.
    instance_->ReInit();
  }
  return instance_.get();
}

// Ends the life of pointers and views taken from the old object; the next GetInstance reads the
// files again.
void LangManager::ResetInstance() { instance_.reset(); }

// Tables already loaded stay as they are until the next ReInit or a new instance.
void LangManager::SetResourceDir(const std::filesystem::path& dir) { Dir() = dir; }

std::filesystem::path LangManager::ResourceDir() { return Dir(); }

void LangManager::ReInit() {
  std::string suffix;
  if (_currentLangIndex == LANG_ENGLISH) {
    suffix = "en";
  } else if (_currentLangIndex == LANG_T_CHINESE) {
    suffix = "tn";
  } else {
    suffix = "cn";
  }
  readStr("uiStr_" + suffix + ".txt");
  readLevelStr("levelStr_" + suffix + ".txt");
  readHeroStr("heroStr_" + suffix + ".txt");
  readAchievementStr("achievementStr_" + suffix + ".txt");
}

void LangManager::readStr(const std::string& filename) { ReadTable(filename, _strings); }
void LangManager::readLevelStr(const std::string& filename) { ReadTable(filename, _levelStrings); }
void LangManager::readHeroStr(const std::string& filename) { ReadTable(filename, _heroStrings); }
void LangManager::readAchievementStr(const std::string& filename) {
  ReadTable(filename, _achievementStrings);
}

void LangManager::ReadTable(const std::string& filename, std::vector<std::string>& table) {
  std::ifstream in(Dir() / filename, std::ios::binary);
  // A file that cannot be opened also leaves the old entries in place.
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  // A resource without text leaves the table as it was.
  if (content.empty()) return;
  table = Split(content);
}

// A text with n separators gives n + 1 entries: "a&&b" becomes "a", "" and "b", and an empty text
// becomes one empty entry.
std::vector<std::string> LangManager::Split(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t amp = text.find('&', start);
    if (amp == std::string::npos) {
      parts.push_back(text.substr(start));
      break;
    }
    parts.push_back(text.substr(start, amp - start));
    start = amp + 1;
  }
  return parts;
}

std::string LangManager::GetString(int id) const { return Entry(_strings, id); }

// The view points into _strings, so readStr and ResetInstance end its validity too.
std::string_view LangManager::StringView(int id) const {
  if (id < 0 || id >= static_cast<int>(_strings.size())) return {};
  return _strings[static_cast<std::size_t>(id)];
}

std::string LangManager::GetLevelString(int level, int type) const {
  return type == 1 ? Entry(_levelStrings, level) : "";
}

// The table holds three blocks, one per type, each as long as the hero count. With 10 heroes, id 3
// and type 2 read entry 3 + 1 * 10 = 13, so a changed hero count moves the second and third
// blocks.
std::string LangManager::GetHeroString(int id, int type) const {
  const long long heroes = HeroManager::GetInstance()->GetHeroCount();
  if (type < 1 || type > 3) return "";
  return Entry(_heroStrings, id + (type - 1) * heroes);
}

std::string LangManager::GetAchievementString(int id, int type) const {
  return type == 1 ? Entry(_achievementStrings, id) : "";
}

bool LangManager::IsChinese() const {
  return _currentLangIndex == LANG_S_CHINESE || _currentLangIndex == LANG_T_CHINESE;
}

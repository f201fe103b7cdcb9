/*
 * Draws a text id from the tip range, both ends included, and returns its string without the white
 * space around it. The one instance is made at first use and kept until ClearInstance.
 */
#include "ui/game/GameTipManager.h"

#include "platform/services/Random.h"
#include "texts/LangManager.h"

GameTipManager* GameTipManager::_instance = nullptr;

GameTipManager::GameTipManager()
    : _random(platform::Random::Current().SeedValue() ^ 0x7469700000ull) {}

GameTipManager* GameTipManager::GetInstance() {
  if (_instance == nullptr) _instance = new GameTipManager();
  return _instance;
}

void GameTipManager::ClearInstance() {
  delete _instance;
  _instance = nullptr;
}

std::string GameTipManager::GetRandomTip() {
  const int id =
      _random.RangeInclusive(LangManager::STR_ID_GAME_TIP_START, LangManager::STR_ID_GAME_TIP_END);
  std::string s = LangManager::GetInstance()->GetString(id);
  const char* space = " \t\r\n\f\v";
  const std::size_t first = s.find_first_not_of(space);
  if (first == std::string::npos) return {};
  // With two blanks before "Hi", first is 2 and the last letter is at 3, so 3 - 2 + 1 = 2
  // characters are kept.
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

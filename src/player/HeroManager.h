/*
 * Gives access to one shared, read-only list of heroes, made on the first GetInstance call.
 * Lookups return pointers into that list, or null when nothing matches, and ResetInstance ends
 * their validity. Ids start at 1 and run without gaps, so an id is also a position.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "player/HeroVO.h"

// The fixed table of 26 heroes, in id order.
class HeroManager {
 public:
  // These ids equal the row ids in the table; a renumbered row needs its constant changed with it.
  static constexpr int HERO_GRANITUS = 1;
  static constexpr int HERO_EMBERLYNN = 2;
  static constexpr int HERO_TIDEWELL = 3;
  static constexpr int HERO_IRONCLAD = 4;
  static constexpr int HERO_THORNWICK = 5;
  static constexpr int HERO_SHADEVEIL = 6;
  static constexpr int HERO_DAWNRAY = 7;
  static constexpr int HERO_PYRELORD = 8;
  static constexpr int HERO_BROOKLING = 9;
  static constexpr int HERO_TINKER = 10;
  static constexpr int HERO_ELDEROAK = 11;
  static constexpr int HERO_CRAGMAW = 12;
  static constexpr int HERO_NIGHTFANG = 13;
  static constexpr int HERO_GLIMMER = 14;
  static constexpr int HERO_CINDERPAW = 15;
  static constexpr int HERO_FROSTMERE = 16;
  static constexpr int HERO_STEELWING = 17;
  static constexpr int HERO_MOSSBACK = 18;
  static constexpr int HERO_BOULDERHORN = 19;
  static constexpr int HERO_DUSKWHISPER = 20;
  static constexpr int HERO_SUNPETAL = 21;
  static constexpr int HERO_BLAZEHEART = 22;
  static constexpr int HERO_STORMTIDE = 23;
  static constexpr int HERO_GOLDFORGE = 24;
  static constexpr int HERO_SPROUT = 25;
  static constexpr int HERO_TITANSPIRE = 26;
  // Upper id limit in GetHeroPrice, while GetHeroByID uses the list size; the two have to agree.
  static constexpr int HERO_NUM = 26;
  static constexpr float HERO_LIFE_FACTOR = 1.5f;

  static HeroManager* GetInstance();
  static void ResetInstance();

  const HeroVO* GetHeroByName(const std::string& name) const;
  const HeroVO* GetHeroByID(int id) const;
  int GetHeroCount() const { return static_cast<int>(_heros.size()); }
  int GetHeroPrice(int heroID) const;

 private:
  HeroManager();
  static std::unique_ptr<HeroManager> instance_;
  std::vector<HeroVO> _heros;
};

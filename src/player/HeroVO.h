/*
 * Holds one hero's base values and growth settings, and offers const methods that turn them into
 * figures for a level. The level is passed in on each call and not kept here. Abilities follow one
 * pattern of amount, factor and factor level, and a fresh object has amounts of 0, so its ability
 * queries give the neutral result.
 */
#pragma once

#include <string>

// One hero of the battle-statistics model: a type, a life and attack profile
// and abilities that grow with the hero's level. Every factor level is 1 and
// every ability amount 0 unless the table sets it.
class HeroVO {
 public:
  // Applied to life only, after growth.
  static constexpr float HERO_LIFE_FACTOR = 1.5f;

  int GetLifeCount(int level) const;
  int GetAttackMin(int level) const;
  int GetAttackMax(int level) const;
  int GetAttackDamage(int level) const;
  float GetCriticalRate(int level) const;
  float GetCriticalAmt(int level) const;
  float GetVampireAmt(int level) const;
  float GetDodgeAmt(int level) const;
  float GetProtectionAmt(int level) const;
  bool Dodge(int level) const;
  float GetSputteringAmt(int level) const;
  int GetAttackSuperimposedAmt(int level) const;
  int GetAttackPlusAmt(int level) const;
  int GetHealAmt(int level) const;
  std::string GetSpecialSkillDesc(int /*level*/) const { return "No"; }
  std::string GetHeroTip(int /*level*/) const { return "No"; }

  int heroID = 0;
  int heroType = 0;
  std::string name;
  std::string image;
  std::string detail;
  int lifeBase = 0;
  int lifeFactor = 0;
  // Highest level that still has the plain base value; growth counts the levels above it.
  int lifeFactorLevel = 1;
  int attackRangeMin = 0;
  int attackRangeMax = 0;
  int attackFactor = 0;
  int attackFactorLevel = 1;
  float critRate = 0;
  // The multiplier GetCriticalAmt returns on a hit; below 1 the ability is off and it returns 1.
  float critAmt = 0;
  float critFactor = 0;
  int critFactorLevel = 1;
  bool critAll = false;
  float vampireAmt = 0;
  float vampireFactor = 0;
  int vampireFactorLevel = 1;
  bool vampireAll = false;
  float sputteringAmt = 0;
  float sputteringFactor = 0;
  int sputteringFactorLevel = 1;
  bool sputteringAll = false;
  // The chance that GetDodgeAmt starts from, as a share of 1: 0.08 is 80 in 1000 rolls.
  float dodgeRate = 0;
  float dodgeAmt = 0;
  float dodgeFactor = 0;
  int dodgeFactorLevel = 1;
  bool dodgeAll = false;
  int attackSuperimposedAmt = 0;
  int attackSuperimposedFactor = 0;
  int attackSuperimposedFactorLevel = 1;
  float healAmt = 0;
  float healFactor = 0;
  int healFactorLevel = 1;
  bool healAll = false;
  int attackPlusAmt = 0;
  int attackPlusFactor = 0;
  int attackPlusFactorLevel = 1;
  float protectionPercent = 0;
  float protectionFactor = 0;
  int protectionFactorLevel = 1;
  bool protectionAll = false;
};

/*
 * Computes a hero's figures for a given level from base values, per-level factors and the level at
 * which growth starts. Up to that level the base value holds, and each level above it adds one
 * factor. Nothing is stored in the hero, so one object can serve different levels; only the
 * damage, critical and dodge calls depend on a random draw.
 */
#include "player/HeroVO.h"

#include "platform/services/Random.h"

namespace {

int Grown(int base, int factor, int level, int fromLevel) {
  return level >= fromLevel ? base + (level - fromLevel) * factor : base;
}

}  // namespace

// The multiplier comes after growth and the fraction is dropped: sprout at level 2 has 1010 + 101
// = 1111, times 1.5 is 1666.5, so 1666.
int HeroVO::GetLifeCount(int level) const {
  return static_cast<int>(Grown(lifeBase, lifeFactor, level, lifeFactorLevel) * HERO_LIFE_FACTOR);
}

int HeroVO::GetAttackMin(int level) const {
  return Grown(attackRangeMin, attackFactor, level, attackFactorLevel);
}

int HeroVO::GetAttackMax(int level) const {
  return Grown(attackRangeMax, attackFactor, level, attackFactorLevel);
}

// Growth is added after the roll, so the result stays between GetAttackMin and GetAttackMax for
// that level.
int HeroVO::GetAttackDamage(int level) const {
  const int base = platform::Random::Current().RangeInclusive(attackRangeMin, attackRangeMax);
  return Grown(base, attackFactor, level, attackFactorLevel);
}

float HeroVO::GetCriticalRate(int level) const {
  return level > critFactorLevel ? critRate + critFactor * (level - critFactorLevel) : critRate;
}

float HeroVO::GetCriticalAmt(int level) const {
  // Without a critical ability the multiplier is 1 and no number is drawn.
  if (critRate <= 0 || critAmt < 1) return 1;
  const int r = platform::Random::Current().RangeInclusive(0, 999);
  return GetCriticalRate(level) * 1000 >= r ? critAmt : 1;
}

float HeroVO::GetVampireAmt(int level) const {
  return level > vampireFactorLevel ? vampireAmt + vampireFactor * (level - vampireFactorLevel)
                                    : vampireAmt;
}

float HeroVO::GetDodgeAmt(int level) const {
  return level > dodgeFactorLevel ? dodgeRate + dodgeFactor * (level - dodgeFactorLevel)
                                  : dodgeRate;
}

float HeroVO::GetProtectionAmt(int level) const {
  return level >= protectionFactorLevel
             ? protectionPercent + protectionFactor * (level - protectionFactorLevel)
             : protectionPercent;
}

bool HeroVO::Dodge(int level) const {
  // The comparison is strict, so a chance of 0 fails even on a roll of 0.
  return GetDodgeAmt(level) * 1000 > platform::Random::Current().RangeInclusive(0, 999);
}

float HeroVO::GetSputteringAmt(int level) const {
  if (sputteringAmt <= 0) return 0;
  if (sputteringAmt >= 1) return 1;
  return level >= sputteringFactorLevel
             ? sputteringAmt + sputteringFactor * (level - sputteringFactorLevel)
             : sputteringAmt;
}

int HeroVO::GetAttackSuperimposedAmt(int level) const {
  return Grown(attackSuperimposedAmt, attackSuperimposedFactor, level,
               attackSuperimposedFactorLevel);
}

int HeroVO::GetAttackPlusAmt(int level) const {
  return Grown(attackPlusAmt, attackPlusFactor, level, attackPlusFactorLevel);
}

int HeroVO::GetHealAmt(int level) const {
  const float heal =
      level >= healFactorLevel ? healAmt + healFactor * (level - healFactorLevel) : healAmt;
  return static_cast<int>(heal);
}

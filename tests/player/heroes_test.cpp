/*
 * Checks the hero table, the arithmetic that turns a hero's base values into values for a level,
 * and the halo bonuses of the player's and the computer's side. HeroManager hands out HeroVO rows
 * by id or name; the rows compute damage, criticals and dodges, partly by rolling dice. Every test
 * runs with a seeded generator installed as the current one, and teardown removes it and resets
 * both singletons so that changed halo fields do not reach the next test.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/services/Random.h"
#include "player/HaloManager.h"
#include "player/HeroManager.h"

namespace {

class HeroesTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Random::SetCurrent(&rng_); }
  void TearDown() override {
    // The generator is a member of the fixture, so the global pointer is cleared before the object
    // it points to is destroyed.
    platform::Random::SetCurrent(nullptr);
    HeroManager::ResetInstance();
    HaloManager::ResetInstance();
  }
  platform::Random rng_{42};
};

TEST_F(HeroesTest, TableHasTwentySixHeroesInIdOrder) {
  auto* heroes = HeroManager::GetInstance();
  ASSERT_EQ(heroes->GetHeroCount(), 26);
  std::set<std::string> keys;
  for (int id = 1; id <= 26; ++id) {
    const HeroVO* hero = heroes->GetHeroByID(id);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->heroID, id);
    EXPECT_GE(hero->heroType, 1);
    EXPECT_LE(hero->heroType, 7);
    EXPECT_EQ(hero->name, hero->image);
    EXPECT_EQ(hero->name, hero->detail);
    EXPECT_LE(hero->attackRangeMin, hero->attackRangeMax);
    EXPECT_GT(hero->lifeBase, 0);
    keys.insert(hero->name);
    // Compares addresses: looking up by name must give the very row that the id gives, not an
    // equal copy.
    EXPECT_EQ(heroes->GetHeroByName(hero->name), hero);
  }
  EXPECT_EQ(keys.size(), 26u);
  for (int id : {0, -1, 27}) EXPECT_EQ(heroes->GetHeroByID(id), nullptr);
  EXPECT_EQ(heroes->GetHeroByName("nobody"), nullptr);
}

TEST_F(HeroesTest, FirstHeroHasTheGivenProfile) {
  const HeroVO& h = *HeroManager::GetInstance()->GetHeroByID(HeroManager::HERO_GRANITUS);
  EXPECT_EQ(h.heroType, 5);
  EXPECT_EQ(h.GetLifeCount(1), 1500);
  EXPECT_EQ(h.GetLifeCount(3), 1800);  // (1000 + 2 x 100) x 1.5
  EXPECT_EQ(h.GetAttackMin(1), 109);
  // Level 1 is the base, so level n adds n - 1 steps: 131 + 3 x 13 = 170 at level 4.
  EXPECT_EQ(h.GetAttackMax(4), 131 + 3 * 13);
  EXPECT_EQ(h.GetAttackSuperimposedAmt(19), 1);
  // The numbers fit a growth of 4 for each level past 20: level 22 gives 9, while level 19 still
  // has the base of 1.
  EXPECT_EQ(h.GetAttackSuperimposedAmt(22), 1 + 2 * 4);
  EXPECT_EQ(h.GetCriticalAmt(30), 1.0f);
  EXPECT_EQ(h.GetVampireAmt(30), 0.0f);
  EXPECT_EQ(h.GetSputteringAmt(30), 0.0f);
  EXPECT_FALSE(h.Dodge(50));
  for (int i = 0; i < 200; ++i) {
    const int d = h.GetAttackDamage(2);
    // Both ends of the range count as valid rolls: at level 2 it runs from 122 to 144.
    EXPECT_GE(d, 109 + 13);
    EXPECT_LE(d, 131 + 13);
  }
  EXPECT_EQ(h.GetSpecialSkillDesc(1), "No");
  EXPECT_EQ(h.GetHeroTip(1), "No");
}

TEST_F(HeroesTest, PricesByTheTable) {
  auto* heroes = HeroManager::GetInstance();
  struct Case {
    int id;
    int price;
  };
  // Ids without a hero, such as 27 and 0, cost 0 just as hero 1 does, so a price of 0 does not
  // prove that the hero exists.
  for (Case c : {Case{1, 0}, Case{2, 7800}, Case{8, 100000}, Case{13, 90000}, Case{21, 1000},
                 Case{25, 600}, Case{26, 100000}, Case{27, 0}, Case{0, 0}}) {
    EXPECT_EQ(heroes->GetHeroPrice(c.id), c.price) << "hero " << c.id;
  }
}

TEST_F(HeroesTest, LevelThresholdsFollowEachRule) {
  HeroVO h;
  h.critRate = 0.1f;
  h.critAmt = 2.0f;
  h.critFactor = 0.01f;
  h.critFactorLevel = 5;
  h.protectionPercent = 0.2f;
  h.protectionFactor = 0.01f;
  h.protectionFactorLevel = 5;
  h.sputteringAmt = 0.5f;
  h.sputteringFactor = 0.1f;
  h.sputteringFactorLevel = 5;
  h.healAmt = 10.5f;
  h.healFactor = 1.5f;
  h.healFactorLevel = 5;
  // Critical grows only above its level, protection from it.
  EXPECT_FLOAT_EQ(h.GetCriticalRate(5), 0.1f);
  EXPECT_FLOAT_EQ(h.GetCriticalRate(7), 0.12f);
  EXPECT_FLOAT_EQ(h.GetProtectionAmt(5), 0.2f);
  EXPECT_FLOAT_EQ(h.GetProtectionAmt(7), 0.22f);
  // Two levels past 5 add 2 x 0.1 to 0.5. With a base of 1.5 the same sum would be 1.7, and the
  // result is capped at 1.
  EXPECT_FLOAT_EQ(h.GetSputteringAmt(7), 0.7f);
  EXPECT_EQ(h.GetHealAmt(4), 10);
  // One level past 5 makes 10.5 + 1.5 = 12. Below the threshold the plain 10.5 comes back as the
  // whole number 10.
  EXPECT_EQ(h.GetHealAmt(6), 12);
  h.sputteringAmt = 1.5f;
  EXPECT_FLOAT_EQ(h.GetSputteringAmt(7), 1.0f);
  h.critAmt = 0.5f;
  EXPECT_FLOAT_EQ(h.GetCriticalAmt(7), 1.0f);
}

TEST_F(HeroesTest, CertainAndImpossibleRolls) {
  HeroVO h;
  h.critRate = 1.0f;
  h.critAmt = 2.5f;
  h.dodgeRate = 1.0f;
  // A rate of 1 has to succeed on every draw, so the roll is repeated to catch a comparison that
  // fails at the edge of the generator's range.
  for (int i = 0; i < 100; ++i) {
    EXPECT_FLOAT_EQ(h.GetCriticalAmt(1), 2.5f);
    EXPECT_TRUE(h.Dodge(1));
  }

  auto* halo = HaloManager::GetInstance();
  halo->critRate = 1.0f;
  halo->critAmt = 3.0f;
  halo->dodgeAmt = 1.0f;
  halo->aiCritRate = 1.0f;
  halo->aiCritAmt = 1.0f;  // a multiplier of 1 never counts as critical
  for (int i = 0; i < 100; ++i) {
    EXPECT_FLOAT_EQ(halo->CharacterHaloCritical(), 3.0f);
    EXPECT_TRUE(halo->CharacterHaloDodge());
    EXPECT_FLOAT_EQ(halo->AIHaloCritical(), 1.0f);
    // The computer's dodge was left at its default; the player's certain dodge must not carry
    // over.
    EXPECT_FALSE(halo->AIHaloDodge());
  }
}

TEST_F(HeroesTest, HaloStacksAttackAndResets) {
  auto* halo = HaloManager::GetInstance();
  halo->attackSuperimposedAmt = 4;
  halo->CharacterAttack();
  halo->CharacterAttack();
  // Each attack adds the amount once more: 2 x 4 = 8.
  EXPECT_EQ(halo->CharacterAttackSuperimposedAmt(), 8);
  halo->vampireAmt = 0.3f;
  halo->aiAttackSuperimposedAmt = 2;
  halo->AIAttack();
  halo->ResetCharacterHalo();
  EXPECT_EQ(halo->CharacterAttackSuperimposedAmt(), 0);
  EXPECT_EQ(halo->CharacterVampire(), 0.0f);
  EXPECT_EQ(halo->AIAttackSuperimposedAmt(), 2);  // the computer's side is untouched
}

}  // namespace

/*
 * Builds the hero list once from a constant table and answers lookups by name, id and price. The
 * constructor turns each compact row into a HeroVO, where Build spreads the row's abilities over
 * the matching fields. After that the list does not change, so the pointers handed out stay valid
 * until ResetInstance. Id lookup and prices go by position, so row order, ids and the price list
 * have to be kept in step.
 */
#include "player/HeroManager.h"

#include <initializer_list>

std::unique_ptr<HeroManager> HeroManager::instance_;

namespace {

// One entry of a hero's ability list; what amount and factor measure depends on kind, such as a
// share of 1 for kCritical or whole points for kStack.
struct Ability {
  enum Kind { kCritical, kVampire, kSputtering, kDodge, kStack, kHeal, kAttackPlus, kProtection };
  Kind kind;
  float amount;
  float extra;  // the critical multiplier
  // Added once for each hero level above level: emberlynn's critical rate of 0.1 at hero level 10
  // becomes 0.12 at 14, four steps of 0.005.
  float factor;
  int level;
};

// Fields are filled by position, so a new field has to go in at the same place in every row.
struct HeroRow {
  int id;
  const char* key;
  int type;
  // In each row lifeFactor is a tenth of lifeBase and growth starts at level 1, so a level 2 hero
  // has 11 tenths of its base life before the life multiplier.
  int lifeBase, lifeFactor, lifeFactorLevel;
  int attackMin, attackMax, attackFactor, attackFactorLevel;
  // The list only points at its elements, which last as long as the namespace-scope table does.
  std::initializer_list<Ability> abilities;
};

// Price sets the tier: cheap heroes have one ability that grows late, dear
// ones a second ability and growth from the first level. Fire strikes hard,
// water heals, metal shields, wood drains, stone stacks, black dodges and
// light adds flat damage.
const HeroRow kHeroes[] = {
    {1, "granitus", 5, 1000, 100, 1, 109, 131, 13, 1, {{Ability::kStack, 1.0f, 0.0f, 4.0f, 20}}},
    {2,
     "emberlynn",
     1,
     1160,
     116,
     1,
     124,
     152,
     15,
     1,
     {{Ability::kCritical, 0.1f, 1.5f, 0.005f, 10}}},
    {3, "tidewell", 2, 1240, 124, 1, 133, 163, 16, 1, {{Ability::kHeal, 50.0f, 0.0f, 5.0f, 10}}},
    {4,
     "ironclad",
     3,
     2560,
     256,
     1,
     276,
     337,
     33,
     1,
     {{Ability::kProtection, 0.12f, 0.0f, 0.004f, 1},
      {Ability::kCritical, 0.08f, 1.5f, 0.004f, 1}}},
    {5,
     "thornwick",
     4,
     1350,
     135,
     1,
     145,
     178,
     18,
     1,
     {{Ability::kVampire, 0.08f, 0.0f, 0.004f, 10}}},
    {6, "shadeveil", 6, 1440, 144, 1, 155, 190, 19, 1, {{Ability::kDodge, 0.08f, 0.0f, 0.004f, 5}}},
    {7,
     "dawnray",
     7,
     1660,
     166,
     1,
     179,
     219,
     22,
     1,
     {{Ability::kAttackPlus, 17.0f, 0.0f, 3.0f, 5}}},
    {8,
     "pyrelord",
     1,
     3000,
     300,
     1,
     324,
     396,
     39,
     1,
     {{Ability::kCritical, 0.15f, 2.0f, 0.005f, 1}, {Ability::kSputtering, 0.2f, 0.0f, 0.01f, 1}}},
    {9, "brookling", 2, 1060, 106, 1, 114, 140, 14, 1, {{Ability::kHeal, 43.0f, 0.0f, 4.0f, 10}}},
    {10,
     "tinker",
     3,
     1080,
     108,
     1,
     116,
     142,
     14,
     1,
     {{Ability::kProtection, 0.08f, 0.0f, 0.004f, 10}}},
    {11,
     "elderoak",
     4,
     2580,
     258,
     1,
     278,
     340,
     34,
     1,
     {{Ability::kVampire, 0.12f, 0.0f, 0.004f, 1}, {Ability::kHeal, 77.0f, 0.0f, 8.0f, 1}}},
    {12, "cragmaw", 5, 1380, 138, 1, 149, 182, 18, 1, {{Ability::kStack, 1.0f, 0.0f, 6.0f, 20}}},
    {13,
     "nightfang",
     6,
     2800,
     280,
     1,
     302,
     369,
     36,
     1,
     {{Ability::kDodge, 0.12f, 0.0f, 0.004f, 1}, {Ability::kCritical, 0.12f, 2.0f, 0.005f, 1}}},
    {14,
     "glimmer",
     7,
     1200,
     120,
     1,
     129,
     158,
     16,
     1,
     {{Ability::kAttackPlus, 12.0f, 0.0f, 2.0f, 10}}},
    {15,
     "cinderpaw",
     1,
     1420,
     142,
     1,
     153,
     187,
     18,
     1,
     {{Ability::kCritical, 0.1f, 1.5f, 0.005f, 5}}},
    {16,
     "frostmere",
     2,
     1820,
     182,
     1,
     196,
     240,
     24,
     1,
     {{Ability::kHeal, 73.0f, 0.0f, 7.0f, 5}, {Ability::kProtection, 0.06f, 0.0f, 0.003f, 5}}},
    {17,
     "steelwing",
     3,
     1200,
     120,
     1,
     129,
     157,
     16,
     1,
     {{Ability::kProtection, 0.08f, 0.0f, 0.004f, 10}}},
    {18,
     "mossback",
     4,
     1520,
     152,
     1,
     164,
     200,
     20,
     1,
     {{Ability::kVampire, 0.08f, 0.0f, 0.004f, 5}}},
    {19,
     "boulderhorn",
     5,
     1460,
     146,
     1,
     157,
     192,
     19,
     1,
     {{Ability::kStack, 1.0f, 0.0f, 6.0f, 20}}},
    {20,
     "duskwhisper",
     6,
     1220,
     122,
     1,
     131,
     161,
     16,
     1,
     {{Ability::kDodge, 0.08f, 0.0f, 0.004f, 10}}},
    {21,
     "sunpetal",
     7,
     1020,
     102,
     1,
     110,
     134,
     13,
     1,
     {{Ability::kAttackPlus, 10.0f, 0.0f, 2.0f, 10}}},
    {22,
     "blazeheart",
     1,
     2840,
     284,
     1,
     306,
     374,
     37,
     1,
     {{Ability::kCritical, 0.15f, 2.0f, 0.005f, 1}, {Ability::kSputtering, 0.2f, 0.0f, 0.01f, 1}}},
    {23,
     "stormtide",
     2,
     2380,
     238,
     1,
     257,
     314,
     31,
     1,
     {{Ability::kHeal, 95.0f, 0.0f, 10.0f, 5}, {Ability::kProtection, 0.06f, 0.0f, 0.003f, 5}}},
    {24,
     "goldforge",
     3,
     2260,
     226,
     1,
     244,
     298,
     29,
     1,
     {{Ability::kProtection, 0.12f, 0.0f, 0.004f, 5},
      {Ability::kCritical, 0.08f, 1.5f, 0.004f, 5}}},
    {25,
     "sprout",
     4,
     1010,
     101,
     1,
     109,
     133,
     13,
     1,
     {{Ability::kVampire, 0.08f, 0.0f, 0.004f, 10}}},
    {26,
     "titanspire",
     5,
     3000,
     300,
     1,
     324,
     396,
     39,
     1,
     {{Ability::kStack, 3.0f, 0.0f, 12.0f, 10}, {Ability::kProtection, 0.1f, 0.0f, 0.004f, 1}}},
};

// Entry 0 belongs to id 2, since id 1 has no price: ironclad, id 4, reads entry 2 and costs 78000.
// A new hero needs an entry here as well.
const int kPrices[] = {7800,  12000, 78000, 17500, 22000, 33000, 100000, 3200,  3900,
                       79000, 19000, 90000, 9900,  21000, 41000, 9800,   26000, 23000,
                       11000, 1000,  92000, 69000, 63000, 600,   100000};

// Starts from the HeroVO defaults, so an ability that the row does not list keeps an amount and
// factor of 0 and growth adds nothing.
HeroVO Build(const HeroRow& row) {
  HeroVO hero;
  hero.heroID = row.id;
  hero.heroType = row.type;
  // The row's key serves as name, image and detail alike, and GetHeroByName matches against it.
  hero.name = hero.image = hero.detail = row.key;
  hero.lifeBase = row.lifeBase;
  hero.lifeFactor = row.lifeFactor;
  hero.lifeFactorLevel = row.lifeFactorLevel;
  hero.attackRangeMin = row.attackMin;
  hero.attackRangeMax = row.attackMax;
  hero.attackFactor = row.attackFactor;
  hero.attackFactorLevel = row.attackFactorLevel;
  // Each kind writes its own fields, so order within a list does not matter; a kind listed twice
  // would keep the last entry.
  for (const Ability& a : row.abilities) {
    switch (a.kind) {
      case Ability::kCritical:
        hero.critRate = a.amount;
        hero.critAmt = a.extra;
        hero.critFactor = a.factor;
        hero.critFactorLevel = a.level;
        break;
      case Ability::kVampire:
        hero.vampireAmt = a.amount;
        hero.vampireFactor = a.factor;
        hero.vampireFactorLevel = a.level;
        break;
      case Ability::kSputtering:
        hero.sputteringAmt = a.amount;
        hero.sputteringFactor = a.factor;
        hero.sputteringFactorLevel = a.level;
        break;
      case Ability::kDodge:
        // Both fields get the chance, but GetDodgeAmt grows and returns dodgeRate.
        hero.dodgeRate = a.amount;
        hero.dodgeAmt = a.amount;
        hero.dodgeFactor = a.factor;
        hero.dodgeFactorLevel = a.level;
        break;
      case Ability::kStack:
        // Whole points: the table's amounts and factors for this kind have no fraction, so the
        // casts lose nothing.
        hero.attackSuperimposedAmt = static_cast<int>(a.amount);
        hero.attackSuperimposedFactor = static_cast<int>(a.factor);
        hero.attackSuperimposedFactorLevel = a.level;
        break;
      case Ability::kHeal:
        hero.healAmt = a.amount;
        hero.healFactor = a.factor;
        hero.healFactorLevel = a.level;
        break;
      case Ability::kAttackPlus:
        // Cast to whole points in the same way, so a fractional factor such as 2.5 would grow by
        // 2.
        hero.attackPlusAmt = static_cast<int>(a.amount);
        hero.attackPlusFactor = static_cast<int>(a.factor);
        hero.attackPlusFactorLevel = a.level;
        break;
      case Ability::kProtection:
        hero.protectionPercent = a.amount;
        hero.protectionFactor = a.factor;
        hero.protectionFactorLevel = a.level;
        break;
    }
  }
  return hero;
}

}  // namespace

// Keeps table order, which GetHeroByID relies on when it uses id - 1 as the index.
HeroManager::HeroManager() {
  for (const HeroRow& row : kHeroes) _heros.push_back(Build(row));
}

HeroManager* HeroManager::GetInstance() {
  if (!instance_) instance_.reset(new HeroManager());
  return instance_.get();
}

void HeroManager::ResetInstance() { instance_.reset(); }

const HeroVO* HeroManager::GetHeroByName(const std::string& name) const {
  for (const HeroVO& hero : _heros) {
    if (hero.name == name) return &hero;
  }
  return nullptr;
}

const HeroVO* HeroManager::GetHeroByID(int id) const {
  // Rejects ids outside 1 to the list size before the index is formed.
  if (id <= 0 || id > GetHeroCount()) return nullptr;
  return &_heros[id - 1];
}

// 0 stands both for hero 1 and for ids outside the table, so it does not prove that an id exists.
int HeroManager::GetHeroPrice(int heroID) const {
  if (heroID < 2 || heroID > HERO_NUM) return 0;
  return kPrices[heroID - 2];
}

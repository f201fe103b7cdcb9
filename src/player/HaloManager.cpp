/*
 * Rolls dodge and critical chances for both sides of a battle from the public fields of one shared
 * object. Player and computer go through the same two helpers, so a rule changed there changes
 * both.
 */
#include "player/HaloManager.h"

#include <string>

#include "platform/services/Log.h"
#include "platform/services/Random.h"

std::unique_ptr<HaloManager> HaloManager::instance_;

namespace {

bool DodgeRoll(float amount) {
  if (amount <= 0) return false;
  // A chance of 0.25 becomes 250, and the rolls 0 to 249 of 1000 pass.
  return amount * 1000 > platform::Random::Current().RangeInclusive(0, 999);
}

float CriticalRoll(float rate, float amount) {
  // The result is a multiplier, so 1 means no critical.
  if (amount <= 1 || rate <= 0) return 1;
  return rate * 1000 > platform::Random::Current().RangeInclusive(0, 999) ? amount : 1;
}

}  // namespace

HaloManager* HaloManager::GetInstance() {
  if (!instance_) instance_.reset(new HaloManager());
  return instance_.get();
}

void HaloManager::ResetInstance() { instance_.reset(); }

bool HaloManager::CharacterHaloDodge() const { return DodgeRoll(dodgeAmt); }
float HaloManager::CharacterHaloCritical() const { return CriticalRoll(critRate, critAmt); }
bool HaloManager::AIHaloDodge() const { return DodgeRoll(aiDodgeAmt); }
float HaloManager::AIHaloCritical() const { return CriticalRoll(aiCritRate, aiCritAmt); }

// Leaves the computer's side as it is.
void HaloManager::ResetCharacterHalo() {
  critRate = 0;
  critAmt = 0;
  vampireAmt = 0;
  dodgeAmt = 0;
  attackPlusAmt = 0;
  attackSuperimposedAmt = 0;
  attackSuperimposedAmtCurrent = 0;
  protectionAmt = 0;
}

void HaloManager::InitCharacterHalo() {
  platform::Log::Write("InitCharacterHalo", "dodgeAmt =" + std::to_string(dodgeAmt));
}

/*
 * Holds two matching sets of modifiers, one per side, in public fields of a single shared object.
 * Dodge and critical queries may draw a new random number on each call, while the other queries
 * just return the current field. The stacking attack bonus is the one value that the class itself
 * builds up, through CharacterAttack and AIAttack.
 */
#pragma once

#include <memory>

// Battle modifiers of the player's side and of the computer's side.
class HaloManager {
 public:
  static constexpr int HALO_CRITICAL = 1;
  static constexpr int HALO_VAMPIRE = 2;
  static constexpr int HALO_DODGE = 3;
  static constexpr int HALO_ATTACK_PLUS = 4;
  static constexpr int HALO_ATTACK_SUPERIMPOSED = 5;

  // Built on first use; the pointer is valid until ResetInstance, after which the next call makes
  // a new object with zero modifiers.
  static HaloManager* GetInstance();
  static void ResetInstance();

  bool CharacterHaloDodge() const;
  float CharacterHaloCritical() const;
  float CharacterVampire() const { return vampireAmt; }
  int CharacterAttackPlusAmt() const { return attackPlusAmt; }
  int CharacterAttackSuperimposedAmt() const { return attackSuperimposedAmtCurrent; }
  float CharacterProtectionAmt() const { return protectionAmt; }
  // Adds one step per call: with a step of 4, three calls bring the bonus to 12.
  void CharacterAttack() { attackSuperimposedAmtCurrent += attackSuperimposedAmt; }
  void ResetCharacterHalo();
  void InitCharacterHalo();
  void UpdateCharacterHalo() {}

  bool AIHaloDodge() const;
  float AIHaloCritical() const;
  float AIVampire() const { return aiVampireAmt; }
  int AIAttackPlusAmt() const { return aiAttackPlusAmt; }
  int AIAttackSuperimposedAmt() const { return aiAttackSuperimposedAmtCurrent; }
  float AIProtectionAmt() const { return aiProtectionAmt; }
  void AIAttack() { aiAttackSuperimposedAmtCurrent += aiAttackSuperimposedAmt; }
  void InitAIHalo() {}
  void UpdateAIHalo() {}

  float critRate = 0;
  float critAmt = 0;
  float vampireAmt = 0;
  float dodgeAmt = 0;
  int attackPlusAmt = 0;
  int attackSuperimposedAmt = 0;
  int attackSuperimposedAmtCurrent = 0;
  float protectionAmt = 0;

  float aiCritRate = 0;
  float aiCritAmt = 0;
  float aiVampireAmt = 0;
  float aiDodgeAmt = 0;
  int aiAttackPlusAmt = 0;
  int aiAttackSuperimposedAmt = 0;
  int aiAttackSuperimposedAmtCurrent = 0;
  float aiProtectionAmt = 0;

 private:
  HaloManager() = default;
  static std::unique_ptr<HaloManager> instance_;
};

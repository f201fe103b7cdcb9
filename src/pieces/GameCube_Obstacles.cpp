#include "pieces/GameCube.h"

// Obstacles a piece carries: chains, spreading ice, cases, black holes,
// keys and locks, eggs and white mines, with the short drop flights.

void GameCube::EnableChain1() { chainType = CHAIN_1; }
void GameCube::EnableChain2(bool /*magicFlag*/) { chainType = CHAIN_2; }
void GameCube::EnableChain3() { chainType = CHAIN_3; }
void GameCube::EnableChainLock() { chainType = CHAIN_4; }
void GameCube::DisableChain() { chainType = CHAIN_NONE; }
void GameCube::EnableSpreadIce(int /*magicIndex*/) { iceType = ICE_1; }
void GameCube::DisableSpreadIce() { iceType = ICE_NONE; }
void GameCube::EnableCase(int caseType, int cTarget) { SetCase(caseType, cTarget); }
void GameCube::CaseJewelMoveInStart(float /*xD*/, float /*yD*/) {}
void GameCube::CaseJewelsMoveComplete() {}
void GameCube::CaseAddJewel() { ++_caseCredit; }
bool GameCube::CaseFull() const { return _caseCredit >= _caseTargetCredit; }
void GameCube::EnableBlackHole(int sSize) { SetBlackHole(sSize); }
void GameCube::BlackHoleJewelMoveInStart(float /*xD*/, float /*yD*/, int /*bulletType*/) {}
void GameCube::BlackHoleJewelsMoveComplete() {}
void GameCube::LockKeyMoveInStart(float /*xD*/, float /*yD*/) {}
void GameCube::LockKeyMoveComplete() {}
void GameCube::DestroyKey() {}
void GameCube::EnableWhiteMine1() { SetWhiteMine(80); }
void GameCube::EnableWhiteMine2() { SetWhiteMine(81); }
void GameCube::EnableWhiteMine3() { SetWhiteMine(82); }
void GameCube::EggGrow() {}
void GameCube::FruitPowerFlyToRandomFruit() {}
void GameCube::InvokeDestroyMushroomEffect() {}

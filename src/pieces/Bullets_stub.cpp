/*
 * Gives the egg, gather and trapped-fruit bullets empty bodies, so starting, updating or flying
 * them has no effect and signals no completion.
 */
#include "pieces/EggBulletScript.h"
#include "pieces/FruitTrappedBulletScript.h"
#include "pieces/GatherBullet.h"
#include "pieces/PieceTemplates.h"

void EggBulletScript::Start() {}
void EggBulletScript::OnDestroy() {}
void EggBulletScript::FlyTo(GameCube* /*egg*/) {}
void EggBulletScript::FlyUpTweenCompleteHandle() {}
void GatherBullet::Start() {}
void GatherBullet::Update() {}
void FruitTrappedBulletScript::Start() {}
void FruitTrappedBulletScript::Update() {}
void FruitTrappedBulletScript::FlyToFruit(platform::GameObject* /*fruit*/) {}
// The three factories return null and leave the scene alone, so a caller must cope with having no
// bullet.
platform::GameObject* PieceTemplates::EggBullet(platform::Scene& /*scene*/) { return nullptr; }
platform::GameObject* PieceTemplates::GatherBulet(platform::Scene& /*scene*/) { return nullptr; }
platform::GameObject* PieceTemplates::TrappedBullet(platform::Scene& /*scene*/) { return nullptr; }

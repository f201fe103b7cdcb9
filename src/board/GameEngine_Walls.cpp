#include "board/GameEngine.h"
#include "pieces/GameCube.h"

// Hits on the background of a cell: walls, mud, mushrooms and gilding.

void GameEngine::DestroyCubeByPower(int /*xCo*/, int /*yCo*/) {}
void GameEngine::CheckDestroyTypeWall(int /*xCo*/, int /*yCo*/) {}
void GameEngine::NotifyWallDestroyed(int /*xCo*/, int /*yCo*/, int /*lastX*/, int /*lastY*/) {}
void GameEngine::NotifyMushroomDestroyed(int /*xCo*/, int /*yCo*/, int /*lastX*/, int /*lastY*/) {}
void GameEngine::PlayMushroomDowngradeEffect(platform::Vec3 /*world*/) {}
void GameEngine::NotifyBackgroundGolden(int /*xCo*/, int /*yCo*/, GameCube* /*cube*/) {}
void GameEngine::SetBackgroundGolden(int /*xCo*/, int /*yCo*/) {}
int GameEngine::GetCubeDamage() { return 15; }

void GameEngine::NotifyEnemyDestroyed(int xCo, int yCo, GameCube* cube, int lastX, int lastY) {
  NotifyCubeDestroyedEx1(xCo, yCo, cube, lastX, lastY, false);
}
void GameEngine::NotifyBugDestroyed(int xCo, int yCo, GameCube* cube, int lastX, int lastY) {
  NotifyCubeDestroyedEx1(xCo, yCo, cube, lastX, lastY, false);
}
void GameEngine::NotifyTrappedCubeDestroyed(int /*xCo*/, int /*yCo*/, GameCube* /*cube*/,
                                            int /*lastX*/, int /*lastY*/) {}
GameCube* GameEngine::GetRandomTrappedTarget(int /*type*/) { return nullptr; }
void GameEngine::NotifyWhiteJewelsAt(int /*xCo*/, int /*yCo*/) {}

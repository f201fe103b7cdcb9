#pragma once

#include "platform/scene/Behaviour.h"

// The press target of one board cell while hammer mode is on, so the
// hammer can aim at and strike a cell that holds no piece. It keeps the
// cell it was made for.
class GameCubeBackground : public platform::Behaviour {
 public:
  GameCubeBackground(int x, int y) : xCo(x), yCo(y) {}
  void OnPress(bool press) override;
  void DestroyByChui();

  int xCo = 0;
  int yCo = 0;
};

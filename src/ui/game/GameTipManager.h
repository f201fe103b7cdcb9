#pragma once

#include <string>

#include "platform/services/Random.h"

// Picks one of the game's tip texts at random.
class GameTipManager {
 public:
  static GameTipManager* GetInstance();
  static void ClearInstance();

  std::string GetRandomTip();

 private:
  GameTipManager();

  static GameTipManager* _instance;
  // Its own stream, from the game's seed: tips must not shift the board's draws.
  platform::Random _random;
};

#pragma once

// Coins a hero's level is worth.
class CornsManager {
 public:
  static constexpr int CORNS_PER_LEVEL = 10;

  // Uniform from 0.8 x to 1.2 x (excluded) of level x CORNS_PER_LEVEL;
  // heroID plays no part.
  static int LevelToCorns(int heroID, int level);
};

/*
 * Turns a level into a random coin count: level 10 draws from 80 to 119.
 */
#include "player/CornsManager.h"

#include "platform/services/Random.h"

int CornsManager::LevelToCorns(int /*heroID*/, int level) {
  const float x = static_cast<float>(level * CORNS_PER_LEVEL);
  const int lo = static_cast<int>(x * 0.8f);
  const int hi = static_cast<int>(x * 1.2f);
  return platform::Random::Current().Range(lo, hi);
}

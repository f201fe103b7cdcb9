#include "pieces/GameClock.h"

GameClock* GameClock::instance_ = nullptr;

GameClock::~GameClock() {
  if (instance_ == this) instance_ = nullptr;
}

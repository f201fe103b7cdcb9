#pragma once

#include <memory>

#include "platform/scene/Engine.h"

// One game: the engine with its scene, and every manager instance the game's
// code reaches through GetInstance. Making a game drops whatever an earlier
// game left registered; destroying it clears every instance, so nothing of
// one game reaches the next (tests make and throw away many).
class Game {
 public:
  explicit Game(const platform::Engine::Options& options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  platform::Engine& engine() { return *engine_; }

  // Clears every static instance and plain singleton of the game's code.
  static void ClearAllInstances();

 private:
  std::unique_ptr<platform::Engine> engine_;
};

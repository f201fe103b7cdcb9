#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"
#include "platform/services/Random.h"

namespace platform {
class Label;
}

// A line of text over the board that stays a while, fades, and now and then
// comes back with a random tip.
class GameMessage : public platform::Behaviour {
 public:
  ~GameMessage() override;

  static GameMessage* GetInstance() { return _instance; }
  static void ClearInstance() { _instance = nullptr; }

  void OnEnable() override;
  void Update() override;

  void ShowMessage(const std::string& s);
  void Clear();
  bool HitRandom();

  int FrameIndex() const { return _frameIndex; }

 private:
  static GameMessage* _instance;
  platform::Ref<platform::Label> _label;
  int _frameIndex = 0;
  bool _enabledOnce = false;
  // Its own stream, from the game's seed: tips must not shift the board's draws.
  platform::Random _random;
};

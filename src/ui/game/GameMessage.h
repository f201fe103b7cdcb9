#pragma once

#include <cstdint>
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
  void OnDisable() override;
  void Update() override;
  // The frames that only count or roll for a tip change nothing shown: the
  // next one that does is worked out ahead, and those left out are caught
  // up in order when it runs, so the tips come as they would frame by frame.
  double NextUpdateIn() const override;
  // It fades and writes its own label, nothing else.
  bool DrawsOnlyItsObject() const override { return true; }

  void ShowMessage(const std::string& s);
  void Clear();
  bool HitRandom();

  int FrameIndex() const { return _frameIndex; }

 private:
  static GameMessage* _instance;
  platform::Ref<platform::Label> _label;
  void Step();

  int _frameIndex = 0;
  bool _enabledOnce = false;
  std::int64_t _lastFrame = -1;  // the frame Update last ran in, -1 while off
  // Its own stream, from the game's seed: tips must not shift the board's draws.
  platform::Random _random;
};

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Scene;
class Sprite;
}  // namespace platform

class GameCube;

// A destroyed egg on its way to the egg that grows; on arrival that egg
// grows one grade. While it flies the pieces hold still: the engine's count
// of egg flights (`GameEngine::_flyEggNumber`) covers it from the start of
// its flight until the flight ends or the bullet is destroyed, whichever
// comes first.
class EggBulletScript : public platform::Behaviour {
 public:
  static constexpr float FLY_UP_TWEEN_TIME = 0.5f;

  void Start() override;
  void OnDestroy() override;
  void FlyTo(GameCube* egg);
  void SetType(int t) { targetType = t; }
  void FlyUpTweenCompleteHandle();

  // Between the start of its flight and its end.
  bool InFlight() const { return _inFlight; }
  // Egg bullets of the scene that are in flight now.
  static int FlightsInProgress(const platform::Scene& scene);

  platform::Ref<platform::Sprite> _sprite;
  platform::Ref<platform::GameObject> targetCubeObj;
  int targetType = 31;

 private:
  // The engine's count is set from the flights under way rather than moved
  // up and down, so a stage torn down mid-flight (which zeroes the count)
  // is not driven below zero when its last bullets land.
  void RecountFlights() const;

  bool _inFlight = false;
};

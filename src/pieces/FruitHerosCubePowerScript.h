#pragma once

#include "pieces/CubePowerScript.h"

// A hero power light: flies as a power light does, but on landing it stays
// on the fruit as its hero-power marker with a direction.
class FruitHerosCubePowerScript : public CubePowerScript {
 public:
  void FlyDownTweenCompleteHandle() override;

  bool rowFlag = false;
  bool columFlag = false;
  bool bombFlag = false;
  bool magicFlag = false;

 protected:
  void StartDepths() override;
};

#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class Label;
}  // namespace platform

// The target panel of the stage-target banner: one block per stage mode,
// only the current mode's block in view, with its goal in words.
class StageTargetObj : public platform::Behaviour {
 public:
  static StageTargetObj* GetInstance() { return _instance; }
  void OnEnable() override;
  void OnDestroy() override;

  void UpdateTarget();
  void HideObjs();

  // The goal of a mode; modes 1 to 12, any other gives no text.
  static std::string GoalText(int mode, int targetScore, int targetDiamonds, int moves);

  // Blocks and labels in mode order: score, mud, gather, diamond, mushroom,
  // rescue, enemy, rescue from mud, colour sequence, egg, flower, pig.
  platform::Ref<platform::GameObject> blocks[12];
  platform::Ref<platform::Label> labels[12];

 private:
  static StageTargetObj* _instance;
};

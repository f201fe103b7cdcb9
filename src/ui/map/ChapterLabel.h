#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Label.h"

// The chapter view's text: "Chapter N", a line break and "Complete!".
class ChapterLabel : public platform::Behaviour {
 public:
  // The chapter the player's stage belongs to here.
  static int ChapterOf(int stage) { return (stage + 2) / 8; }

  void Start() override;
  void Update() override;
  platform::Ref<platform::Label> _label;
};

#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Sprite.h"

// The chapter view's picture: "city" and the chapter's number.
class ChapterIcon : public platform::Behaviour {
 public:
  void Start() override;
  void Update() override;
  platform::Ref<platform::Sprite> _sprite;
};

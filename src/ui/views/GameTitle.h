#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/Sprite.h"

// The game's title picture, in the language of the texts.
class GameTitle : public platform::Behaviour {
 public:
  void Start() override;

  platform::Ref<platform::Sprite> _sprite;
};

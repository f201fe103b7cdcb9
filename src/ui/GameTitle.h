#pragma once

#include "platform/Behaviour.h"
#include "platform/Sprite.h"

// The game's title picture, in the language of the texts.
class GameTitle : public platform::Behaviour {
 public:
  void Start() override;

  platform::Ref<platform::Sprite> _sprite;
};

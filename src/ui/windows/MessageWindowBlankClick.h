#pragma once

#include "platform/scene/Behaviour.h"

// The dialogs' background: catches clicks so that nothing below gets them.
class MessageWindowBlankClick : public platform::Behaviour {
 public:
  void OnClick() override;
};

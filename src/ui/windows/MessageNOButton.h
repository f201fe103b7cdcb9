#pragma once

#include "platform/scene/Behaviour.h"

// Cancel of the message dialogs: only closes the dialog.
class MessageNOButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

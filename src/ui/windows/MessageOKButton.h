#pragma once

#include "platform/scene/Behaviour.h"

// OK of the message and warning dialogs: closes the dialog, then acts by the
// type of the message last opened.
class MessageOKButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

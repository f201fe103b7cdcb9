#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

// Receives a deep link the platform delivers and shows it.
class FacebookURLReceiver : public platform::Behaviour {
 public:
  void OnReceiveFacebookURL(const std::string& uri);
};

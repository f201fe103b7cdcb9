#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

// The scene's six font references, by name; it does nothing itself.
class FontConfig : public platform::Behaviour {
 public:
  std::string refFont36;
  std::string refFont24;
  std::string jianzhi36;
  std::string jianzhi24;
  std::string Miaowu36;
  std::string Miaowu24;
};

#pragma once

#include <string>

#include "platform/scene/Behaviour.h"

// Closes the house-ad window.
class HouseAdWindowCloseButton : public platform::Behaviour {
 public:
  void OnClick() override;
};

// A built-in picture of one of the maker's other games: a click opens its
// store page.
class HouseAdListDefaultSpriteItem : public platform::Behaviour {
 public:
  void OnClick() override;
  std::string packageId = "com.brimvale.jewelquest";
  std::string iTunesId;
};

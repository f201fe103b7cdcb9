#pragma once

#include <string>

#include "platform/widgets/Button.h"

// The button a piece takes its touches with. Its three state pictures follow
// the piece's picture.
class CubeImageButton : public platform::Button {
 public:
  std::string normalSprite;
  std::string hoverSprite;
  std::string pressedSprite;

  void SetAllSprites(const std::string& name) { normalSprite = hoverSprite = pressedSprite = name; }
};

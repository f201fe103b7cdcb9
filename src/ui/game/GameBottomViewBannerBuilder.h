#pragma once

namespace platform {
class GameObject;
}

class GameBottomViewBanner;

// The props bar under the board: the hammer, brush, bomb and time buttons
// with their prices, the pause button, and the templates of the prop
// bullets. The bar starts hidden and slides in with the top banner.
class GameBottomViewBannerBuilder {
 public:
  // The bar's anchor sits so that the bar's shown and hidden places fall
  // below the board and off the screen.
  static constexpr float kAnchorY = 566.0f;

  static platform::GameObject* Build(platform::GameObject* screenRoot,
                                     GameBottomViewBanner& banner);
};

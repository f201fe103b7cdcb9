#pragma once

#include <functional>
#include <string>

namespace platform {
class GameObject;
}

struct StoreProduct;

// The desktop store's confirmation of a purchase, drawn as the game's own
// windows: the pack, its price, buy and cancel. Nothing is charged before
// the player presses buy; the close button and the cover cancel.
class StoreConfirmWindow {
 public:
  // Above every window and dialog of the game, below the fade mask.
  static constexpr int DEPTH = 95000;

  static platform::GameObject* Build(platform::GameObject* parent, const StoreProduct& product,
                                     std::function<void()> buy, std::function<void()> cancel);
  // The picture that stands for a product.
  static std::string IconOf(const std::string& productId);
};

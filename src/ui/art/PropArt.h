#pragma once

// The drawings of the props bar and the prop bullets (hammer, brush, bomb,
// clock, the button's lights, the pause button), registered with the
// procedural art by name.
class PropArt {
 public:
  static constexpr const char* BAR = "prop_bar";
  static constexpr const char* BUTTON = "prop_button";
  static constexpr const char* LIGHT = "prop_light";
  static constexpr const char* HAMMER = "prop_hammer";
  // The hammer bullet: handle from the bottom right, head at the top left.
  static constexpr const char* HAMMER_SWING = "prop_hammer_swing";
  static constexpr const char* BRUSH = "prop_brush";
  static constexpr const char* BOMB = "prop_bomb";
  static constexpr const char* TIME = "prop_time";
  static constexpr const char* PAUSE = "prop_pause";
  static constexpr const char* COIN = "prop_coin";

  static void Register();
};

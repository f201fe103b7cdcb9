#pragma once

// Whether the ad banner will show at the bottom of the screen, which moves
// the board and raises the views.
class AdDisplay {
 public:
  static bool WillDisplayAD();
};

#pragma once

// Procedural drawings of every sprite the board and its pieces show: the
// seven fruit kinds (plain, lit and power), the obstacle pieces, floor,
// borders, walls, mud and mushrooms.
class BoardArt {
 public:
  // Registers the drawings once per process; later calls do nothing.
  static void Register();

  // The natural size, in design units, of the case counters "+n".
  static constexpr float kCounterWidth = 40.0f;
  static constexpr float kCounterHeight = 30.0f;
};

#pragma once

// Procedural drawings of the cell backgrounds that hits change: mushrooms by
// grade and by the mud under them, the cracked wall, the cleared and golden
// cells, and the two bursts of a broken mushroom grade and a cracked wall.
class CellArt {
 public:
  // Registers the drawings; BoardArt::Register calls it last, so that these
  // take the place of any earlier drawing of the same names.
  static void Register();
};

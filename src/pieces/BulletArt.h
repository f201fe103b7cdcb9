#pragma once

// Procedural drawings of the bullets' pictures: the three lights of a
// rescue credit and the gathered fruits that fly to the top banner.
class BulletArt {
 public:
  // Registers the drawings once per process; later calls do nothing.
  static void Register();
};

#pragma once

#include "platform/draw/Math.h"

// Where the stages stand on the map: eight to a chapter on one island, the
// islands in rows of five that wind up the map, left to right and back.
class MapLayout {
 public:
  static constexpr int STAGES_PER_CHAPTER = 8;
  static constexpr int ISLANDS_PER_ROW = 5;
  static constexpr float ISLAND_WIDTH = 600.0f;
  static constexpr float ISLAND_HEIGHT = 562.5f;

  // Chapter of a stage, from 0.
  static int Chapter(int stage) { return (stage - 1) / STAGES_PER_CHAPTER; }
  static platform::Vec3 IslandCentre(int chapter);
  static platform::Vec3 StagePosition(int stage);
};

#pragma once

#include "platform/draw/Math.h"

// Where the stages stand on the map: eight to a chapter on one island, the
// islands in columns of eight that the path climbs and descends in turn,
// left to right. Scrolling the screen-wide view up or down thus reads the
// chapters in order, each island right above (or below) the one before it;
// only at a column's end does the path step sideways to the next.
class MapLayout {
 public:
  static constexpr int STAGES_PER_CHAPTER = 8;
  static constexpr int ISLANDS_PER_COLUMN = 8;
  static constexpr int COLUMNS = 5;
  static constexpr float ISLAND_WIDTH = 600.0f;
  static constexpr float ISLAND_HEIGHT = 562.5f;

  // Chapter of a stage, from 0.
  static int Chapter(int stage) { return (stage - 1) / STAGES_PER_CHAPTER; }
  // The column and the row (from the bottom) of a chapter's island.
  static int Column(int chapter) { return chapter / ISLANDS_PER_COLUMN; }
  static int Row(int chapter);
  // True where the path climbs the chapter's column.
  static bool Climbs(int chapter) { return Column(chapter) % 2 == 0; }
  static platform::Vec3 IslandCentre(int chapter);
  static platform::Vec3 StagePosition(int stage);
  // The chapter's sign, by the path where it enters the island.
  static platform::Vec3 SignPosition(int chapter);
};

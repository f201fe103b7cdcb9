#include "ui/map/MapLayout.h"

#include <cmath>

#include "ui/map/MapPanel.h"

platform::Vec3 MapLayout::IslandCentre(int chapter) {
  const int row = chapter / ISLANDS_PER_ROW;
  int col = chapter % ISLANDS_PER_ROW;
  if (row % 2 == 1) col = ISLANDS_PER_ROW - 1 - col;
  return {MapPanel::MAP_X_MIN + ISLAND_WIDTH * (col + 0.5f),
          MapPanel::MAP_Y_MIN + ISLAND_HEIGHT * (row + 0.5f), 0.0f};
}

platform::Vec3 MapLayout::StagePosition(int stage) {
  const int chapter = Chapter(stage);
  const int i = (stage - 1) % STAGES_PER_CHAPTER;
  const int row = chapter / ISLANDS_PER_ROW;
  const int col = chapter % ISLANDS_PER_ROW;
  const platform::Vec3 c = IslandCentre(chapter);
  const float t = static_cast<float>(i) / (STAGES_PER_CHAPTER - 1);
  // Along the row's direction; the last island of a row turns upwards.
  const bool turning = col == ISLANDS_PER_ROW - 1;
  const float dir = row % 2 == 0 ? 1.0f : -1.0f;
  if (turning) {
    const float x = dir * (-190.0f + 380.0f * t);
    return {c.x + x, c.y - 230.0f + 460.0f * t, 0.0f};
  }
  // A wave of a period of four stages, wide enough for the buttons.
  const float x = dir * (-224.0f + 448.0f * t);
  const float y = 110.0f * std::sin(static_cast<float>(i) * 1.5707963f);
  return {c.x + x, c.y + y, 0.0f};
}

#include "ui/map/MapLayout.h"

#include <cmath>

#include "ui/map/MapPanel.h"

namespace {

// The last island of a column, where the path turns to the next one.
bool Turns(int chapter) {
  return chapter % MapLayout::ISLANDS_PER_COLUMN == MapLayout::ISLANDS_PER_COLUMN - 1;
}

}  // namespace

int MapLayout::Row(int chapter) {
  const int r = chapter % ISLANDS_PER_COLUMN;
  return Climbs(chapter) ? r : ISLANDS_PER_COLUMN - 1 - r;
}

platform::Vec3 MapLayout::IslandCentre(int chapter) {
  return {MapPanel::MAP_X_MIN + ISLAND_WIDTH * (Column(chapter) + 0.5f),
          MapPanel::MAP_Y_MIN + ISLAND_HEIGHT * (Row(chapter) + 0.5f), 0.0f};
}

platform::Vec3 MapLayout::StagePosition(int stage) {
  const int chapter = Chapter(stage);
  const int i = (stage - 1) % STAGES_PER_CHAPTER;
  const platform::Vec3 c = IslandCentre(chapter);
  const float dir = Climbs(chapter) ? 1.0f : -1.0f;
  if (Turns(chapter)) {
    // Across the island towards the next column, in a zigzag.
    const float x = -150.0f + 390.0f * static_cast<float>(i) / (STAGES_PER_CHAPTER - 1);
    return {c.x + x, c.y + dir * (i % 2 == 0 ? -100.0f : 100.0f), 0.0f};
  }
  // Two rows of four that switch back: left to right along the row the
  // path comes in by, then right to left along the other, so the island
  // ends above (or below) where the next one starts. The rows lie far
  // enough apart for a friend's picture under a stage and the player's
  // marker beside it to cover no other stage.
  const int half = STAGES_PER_CHAPTER / 2;
  const bool first = i < half;
  // Narrow enough that the view, centred on any of them, shows them all.
  const float x = first ? -135.0f + 90.0f * i : 135.0f - 90.0f * (i - half);
  const float y = (first ? -120.0f : 120.0f) * dir;
  return {c.x + x, c.y + y, 0.0f};
}

platform::Vec3 MapLayout::SignPosition(int chapter) {
  const platform::Vec3 c = IslandCentre(chapter);
  const float dir = Climbs(chapter) ? 1.0f : -1.0f;
  // Clear of the zigzag's corners.
  if (Turns(chapter)) return {c.x - 170.0f, c.y + 200.0f * dir, 0.0f};
  // At the switchback's open side, between its two rows.
  return {c.x - 200.0f, c.y, 0.0f};
}

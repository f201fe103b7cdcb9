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
  const float t = static_cast<float>(i) / (STAGES_PER_CHAPTER - 1);
  const float dir = Climbs(chapter) ? 1.0f : -1.0f;
  if (Turns(chapter)) {
    // Across the island on a slant towards the next column, from the end
    // the path came in by to the end the next column starts from, in a
    // zigzag wide enough for the buttons.
    const platform::Vec2 from{-230.0f, -180.0f * dir}, to{240.0f, 180.0f * dir};
    const platform::Vec2 along = to - from;
    const platform::Vec2 across = platform::Vec2{-along.y, along.x} * (1.0f / along.Length());
    const platform::Vec2 p = from + along * t + across * (i % 2 == 0 ? 35.0f : -35.0f);
    return {c.x + p.x, c.y + p.y, 0.0f};
  }
  // Up (or down) the island, winding from side to side; an island that
  // starts a column is entered from the left, where the last one ended.
  const bool entered = chapter % ISLANDS_PER_COLUMN == 0 && chapter > 0;
  const float phase = entered ? static_cast<float>(i - 1) : static_cast<float>(i);
  const float wave = std::sin(phase * 1.5707963f);
  // A climb starts a little above its island's foot, so that stage 1 sits
  // clear of the map's bottom bar.
  const float y = Climbs(chapter) ? -150.0f + 380.0f * t : 230.0f - 380.0f * t;
  return {c.x + 130.0f * wave, c.y + y, 0.0f};
}

platform::Vec3 MapLayout::SignPosition(int chapter) {
  const platform::Vec3 c = IslandCentre(chapter);
  const float dir = Climbs(chapter) ? 1.0f : -1.0f;
  // In the corner the slanting path leaves free.
  if (Turns(chapter)) return {c.x - 170.0f, c.y + 200.0f * dir, 0.0f};
  // Beside the first stage, at the end the path comes in by (clear of
  // the path where it comes in from the left).
  const bool entered = chapter % ISLANDS_PER_COLUMN == 0 && chapter > 0;
  if (entered) return {c.x + 230.0f, c.y - dir * 235.0f, 0.0f};
  return {c.x - 200.0f, c.y - dir * 200.0f, 0.0f};
}

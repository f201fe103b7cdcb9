/*
 * Checks the two goal texts of a stage, StageTargetObj::GoalText and StageTargetBannerText::Text,
 * against tables keyed by mode and move count, with the score held at 12000 and the diamonds at 5.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/game/StageTargetBannerText.h"
#include "ui/game/StageTargetObj.h"

namespace {

TEST(StageTargetTexts, GoalByModeWithTheMovesLineOnlyWhenThereAreMoves) {
  struct Case {
    int mode, moves;
    // Mode 13 expects an empty string here, never a missing value; the mode is streamed so that a
    // failure names its row.
    std::string goal;
  } cases[] = {
      {1, 0, "Get score : 12000"},
      {1, 14, "Get score : 12000\nYou have 14 moves"},
      {2, -1, "Clear all this mud"},
      {3, 14, "Classic Level!"},  // never a moves line
      {4, 1, "Bring 5 diamonds to the bottom.\nYou have 1 moves"},
      {9, 0, "Fullfill colored fruits."},
      {10, 0, "Birth your birds"},
      {12, 3, "Catch pigs\nYou have 3 moves"},
      {13, 3, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StageTargetObj::GoalText(c.mode, 12000, 5, c.moves), c.goal) << c.mode;
}

TEST(StageTargetTexts, BannerLineByModeLeavesOtherModesAlone) {
  struct Case {
    int mode, moves;
    // nullopt means the banner has no line for that mode, which the comparison keeps distinct from
    // an empty string.
    std::optional<std::string> line;
  } cases[] = {
      {1, 0, "Get 12000 score."},
      {3, 14, "Gather fruits\nYou can draw 14 lines"},
      {3, -1, "Gather fruits"},
      {4, 0, "Collet 5 diamonds"},
      {10, 2, "Grow your flowers\nYou can draw 2 lines"},
      {11, 2, std::nullopt},
      {12, 2, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StageTargetBannerText::Text(c.mode, 12000, 5, c.moves), c.line) << c.mode;
}

}  // namespace

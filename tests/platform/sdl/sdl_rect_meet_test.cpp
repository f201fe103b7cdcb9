// The renderer's own overlap test must answer as SDL_HasIntersection does,
// edges that only touch and empty rectangles included: a wrong answer
// leaves a drawable out of the kept layer's stacking or out of a redraw.
#include <gtest/gtest.h>

#include "platform/sdl/RectMeet.h"

using namespace platform;

namespace {

struct Pair {
  const char* what;
  SDL_Rect a, b;
};

const Pair kPairs[] = {
    {"overlapping", {0, 0, 10, 10}, {5, 5, 10, 10}},
    {"one inside the other", {0, 0, 100, 100}, {40, 40, 2, 3}},
    {"touching on the right", {0, 0, 10, 10}, {10, 0, 10, 10}},
    {"touching below", {0, 0, 10, 10}, {0, 10, 10, 10}},
    {"one pixel shared at a corner", {0, 0, 10, 10}, {9, 9, 10, 10}},
    {"touching at a corner", {0, 0, 10, 10}, {10, 10, 5, 5}},
    {"apart", {0, 0, 10, 10}, {30, 30, 5, 5}},
    {"side by side, rows apart", {0, 0, 10, 10}, {2, 20, 4, 4}},
    {"negative places", {-20, -20, 15, 15}, {-8, -8, 10, 10}},
    {"empty width", {0, 0, 0, 10}, {0, 0, 10, 10}},
    {"empty height inside", {0, 0, 10, 10}, {2, 2, 5, 0}},
    {"negative size", {0, 0, 10, 10}, {5, 5, -3, 4}},
    {"the same", {3, 4, 5, 6}, {3, 4, 5, 6}},
    {"a column through a row", {10, 0, 2, 100}, {0, 50, 100, 2}},
};

TEST(RectsMeetTest, AnswersAsSdlDoes) {
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(RectsMeet(p.a, p.b), SDL_HasIntersection(&p.a, &p.b) == SDL_TRUE);
    EXPECT_EQ(RectsMeet(p.b, p.a), SDL_HasIntersection(&p.b, &p.a) == SDL_TRUE);
  }
}

}  // namespace

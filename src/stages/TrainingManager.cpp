/*
 * Holds the tutorial script as two constant tables and looks steps up in them. FirstStep finds a
 * stage's opening banner; from then on NextStep matches the stage and the step just finished and
 * hands back the following number, until no row matches. Neither keeps any progress, so the caller
 * must hold the step reached and pass it in again. The returned pointers lead into function-local
 * static tables that are built on first use and not changed afterwards.
 */
#include "stages/TrainingManager.h"

TrainingManager* TrainingManager::instance_ = nullptr;

TrainingManager::~TrainingManager() {
  // An object that is not the registered one can be destroyed without clearing the pointer to the
  // one that is.
  if (instance_ == this) instance_ = nullptr;
}

namespace {

struct FirstRow {
  int stage;
  TrainingStep step;
};

struct NextRow {
  int stage;
  int before;
  TrainingStep step;
};

// Both lists are flat: {2, 2, 2, 3, 2, 4, 3, 3} leaves (2,2), (2,3), (2,4) and (3,3) movable, and
// {3, 3, 2, 3} hints a move from (3,3) to (2,3).
TrainingStep Guided(const char* text, int rest, std::vector<int> uncovered, std::vector<int> hint) {
  return {true, text, rest, std::move(uncovered), std::move(hint), false};
}

TrainingStep Ends(const char* text, bool replaces = false) {
  return {false, text, 0, {}, {}, replaces};
}

constexpr const char* kGoOn = "Great! Go on and make all grid golden to finish this level!";
constexpr const char* kRocks =
    "Great! Destory rocks and make all grid golden to finish this level!";

// Holds one row per stage; TrainingStages copies the stage numbers in this order, so a new row
// belongs at its place in stage order.
const std::vector<FirstRow>& FirstRows() {
  static const std::vector<FirstRow> rows{
      {1, Guided("Swap jewels to  match three!", 20, {2, 2, 2, 3, 2, 4, 3, 3}, {3, 3, 2, 3})},
      {11, Guided("Jewels is covered by rock. Match to destroy it!", 200, {3, 3, 4, 3, 5, 3, 5, 4},
                  {5, 3, 5, 4})},
      {21, Guided("Another rock blocks the way. Match to destroy it!", 120,
                  {2, 3, 3, 3, 4, 3, 3, 4}, {3, 3, 3, 4})},
      {51, Ends("Jewels covered with ice! Destroy it ASAP or the ice will spread! ^_^!")},
      {61, Guided("A case need to put jewels in! Move jewel to this case to finish this level.", 0,
                  {1, 3, 2, 3}, {2, 3, 1, 3})},
      {71,
       Guided("Jewel is completly covered with rock and cannot see it's color. Try to guess and "
              "match!",
              0, {1, 3, 2, 3, 3, 3, 2, 4}, {2, 3, 2, 4})},
      {91, Guided("Jewel is locked! Try to move the key to the lock to unlock this jewel!", -100,
                  {0, 3, 1, 3}, {1, 3, 0, 3})},
      {101, Guided("You can move any jewels to the black hole before it's number go 0! Carefully "
                   "use this help",
                   0, {3, 5, 2, 5}, {3, 5, 2, 5})},
      {151, Guided("A new element: Mine appear. Try to match jewels next it.", 120,
                   {4, 0, 4, 1, 4, 2, 4, 3, 4, 4}, {4, 0, 4, 1})},
      {201, Guided("Oh! You have found some green diamond fragment. Match it and you will get a "
                   "bigger one.",
                   200, {5, 2, 5, 3, 5, 4, 5, 5}, {5, 2, 5, 3})},
      {251, Guided("There are Skulls stealing the jewels. Match jewels to clear them.", -140,
                   {0, 2, 0, 3, 0, 4, 0, 5, 1, 4}, {0, 2, 0, 3})},
  };
  return rows;
}

// In stage 1, a before of 1 leads to the guided row and step 2, 2 leads to the ending row and step
// 3, and 3 matches nothing. Stage 51 has no row, so its first banner is its whole tutorial.
const std::vector<NextRow>& NextRows() {
  static const std::vector<NextRow> rows{
      {1, 1, Guided("Jewels can be moved to an empty grid!", -20, {2, 1, 2, 3}, {2, 1, 2, 2})},
      {1, 2, Ends("Great! Make all grid golden to finish this level!")},
      {11, 1, Ends(kRocks)},
      {21, 1, Ends(kRocks)},
      {61, 1,
       Ends("Great! Full all cases and make all grid golden to finish this level!",
            /*replaces=*/true)},
      {71, 1, Ends(kRocks)},
      {91, 1, Ends(kGoOn)},
      {101, 1, Ends(kGoOn)},
      {151, 1, Guided("Match again.", 120, {4, 0, 4, 1, 4, 2, 4, 3, 4, 4}, {4, 0, 4, 1})},
      {151, 2,
       Guided("Match again you will get white jewels.", 120, {4, 0, 4, 1, 4, 2, 4, 3, 4, 4},
              {4, 0, 4, 1})},
      {151, 3, Ends(kGoOn)},
      {201, 1, Guided("Match another one.", 40, {3, 2, 3, 3, 3, 4, 3, 5}, {3, 2, 3, 3})},
      {201, 2, Guided("Match another one.", -40, {2, 2, 2, 3, 2, 4, 2, 5}, {2, 2, 2, 3})},
      {201, 3,
       Guided("Match bigger diamond fragment to get a diamond.", 200, {5, 3, 4, 3, 3, 3, 2, 3},
              {5, 3, 4, 3})},
      {201, 4, Ends(kGoOn)},
      {251, 1,
       Ends("Great! Go on make all grid golden and clear all Skulls to finish this level!")},
  };
  return rows;
}

}  // namespace

const TrainingStep* TrainingManager::FirstStep(int stage) {
  for (const FirstRow& r : FirstRows())
    if (r.stage == stage) return &r.step;
  return nullptr;
}

const TrainingStep* TrainingManager::NextStep(int stage, int stepBefore, int& stepAfter) {
  // stepAfter is written on a match only, so a caller must check for nullptr before relying on it.
  for (const NextRow& r : NextRows()) {
    if (r.stage == stage && r.before == stepBefore) {
      stepAfter = stepBefore + 1;
      return &r.step;
    }
  }
  return nullptr;
}

// Built from FirstRows on the first call and then kept, so the list needs no separate upkeep when
// a stage gains a tutorial.
const std::vector<int>& TrainingManager::TrainingStages() {
  static const std::vector<int> stages = [] {
    std::vector<int> s;
    for (const FirstRow& r : FirstRows()) s.push_back(r.stage);
    return s;
  }();
  return stages;
}

// stagegen: writes the stage table (assets/stages.txt) from a seed.
//   stagegen [--seed N] [--variant V] [--curve FIRST,LAST,SPREAD] [OUT]
// --variant draws every stage that has no fixed board in variant V, for
// measure_needs.py to play; without it each stage takes its variant on the
// difficulty curve.
// The output is the game's table; designers may edit it by hand afterwards,
// and stagecheck keeps either honest. The same seed always writes the same
// table.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/services/Random.h"
#include "stages/StageData.h"
#include "stages/StageManager.h"
#include "stages/StageTableCheck.h"
#include "stages/TrainingManager.h"

namespace {

constexpr int kStages = StageData::STAGE_COUNT;
constexpr int kCols = StageData::COLUMNS;
constexpr int W = 1;  // wall

// What a stage's second gather slot holds.
enum class Slot { None, Mud10, Mush8, Mud18, CaseOn, CaseOff, Egg, Pig };

struct Plan {
  int rows = 11;  // board rows + 2
  int kinds = 6;
  Slot slot = Slot::Mud18;
  int slotTarget = 0;
  bool cases = false;
  int caseCount = 0;
  int caseTarget = 0;
};

// First stage of each board code; the game's design fixes most of these.
const std::map<int, int> kIntro = {{3, 11},   {8, 21},   {11, 22},  {4, 31},   {19, 41},
                                   {54, 51},  {5, 71},   {61, 91},  {73, 101}, {74, 101},
                                   {72, 109}, {71, 113}, {45, 117}, {6, 124},  {75, 129},
                                   {76, 145}, {80, 151}, {77, 161}, {78, 185}, {79, 209}};
// Stages that teach a new piece; their layouts are drawn for the lesson.
const std::set<int> kTutorialStages = {11, 21, 51, 71, 91, 151, 201, 251};
// Case colours come in one by one.
const std::map<int, int> kCaseIntro = {{58, 61}, {55, 62}, {57, 62}, {56, 63}, {59, 64}};

const char* CodeName(int code) {
  switch (code) {
    case 3:
      return "chains";
    case 4:
      return "double chains";
    case 5:
      return "triple chains";
    case 6:
      return "white cells";
    case 8:
      return "mushrooms";
    case 11:
      return "empty cells";
    case 19:
      return "big mushrooms";
    case 45:
      return "deep-mud mushrooms";
    case 54:
      return "spreading ice";
    case 61:
      return "locks and keys";
    case 80:
      return "white mines";
    default:
      return code >= 71 && code <= 79 ? "black holes" : "cases";
  }
}

using Board = std::vector<std::array<int, kCols>>;  // row 0 is the bottom row

struct Stage {
  Board board;
  std::string shape;
  std::vector<std::string> notes;
};

int Pos(int s) { return (s - 1) % 8; }  // place in its chapter of eight

// ---- variants and the difficulty curve ---------------------------------------
//
// The clock is fixed by the stage number and moves end no stage, so a
// stage's difficulty is set by its board. Each stage can be drawn in a few
// variants, the same plan with fewer or more obstacles; measure_needs.py
// plays every variant with the bot and keeps what each one needed in
// StageNeeds.inc. A stage then takes the variant whose need comes nearest
// to its share of the clock on the curve below.
constexpr int kVariants = 5;
constexpr double kVariantDensity[kVariants] = {1.0, 0.55, 0.8, 1.35, 1.8};
double VariantDensity(int v) { return kVariantDensity[v]; }

struct Need {
  int stage, variant, plays, wins;
  double used;  // mean seconds of the clock used, a lost play counted as 1.25 clocks
};
// The curve: the share of the clock a chapter needs on average, in the
// first chapter and in the last, and how far a chapter's first and last
// stage lie below and above that (--curve tries others).
double curveFirst = 0.28, curveLast = 0.55, curveSpread = 0.08;

const Need kNeeds[] = {
#include "StageNeeds.inc"
};

double Progress(int s) { return (s - 1) / double(kStages - 1); }

bool IsTutorialStage(int s) { return TrainingManager::FirstStep(s) != nullptr; }

// The game's clock for stage s, in seconds.
int Clock(int s) { return s <= 99 ? 300 : s <= 199 ? 360 : s <= 249 ? 420 : 480; }

// The share of its clock a stage should need: a little more from chapter
// to chapter, and more from the first stage of a chapter to its last.
double ChapterShare(int s) {
  const int chapter = (s - 1) / 8, chapters = (kStages + 7) / 8;
  return curveFirst + (curveLast - curveFirst) * chapter / double(chapters - 1);
}
double CurveShare(int s) { return ChapterShare(s) + curveSpread * (Pos(s) - 3.5) / 3.5; }

// Given, tutorial and first-met boards are drawn once, as they are.
bool IntroStage(int s);
bool FixedBoard(int s) {
  if (IntroStage(s)) return true;
  return s == 1 || s == 61 || s == 101 || kTutorialStages.count(s) || IsTutorialStage(s);
}

const Need* Measured(int s, int variant) {
  for (const Need& n : kNeeds)
    if (n.stage == s && n.variant == variant && n.plays > 0) return &n;
  return nullptr;
}

// The variant whose need lies nearest `share` of stage s's clock.
int ChooseVariant(int s, double share) {
  if (FixedBoard(s)) return 0;
  const double want = share * Clock(s);
  int best = 0;
  double bestGap = 1e9;
  for (int v = 0; v < kVariants; ++v) {
    const Need* n = Measured(s, v);
    // Every stage must be won: a variant the bot seldom wins is never taken.
    if (n == nullptr || n->wins * 5 < n->plays) continue;
    const double gap = std::abs(n->used - want);
    if (gap < bestGap) bestGap = gap, best = v;
  }
  return best;
}

platform::Random StageRng(std::uint64_t seed, int s, int salt) {
  return platform::Random(seed * 1000003ULL + static_cast<std::uint64_t>(s) * 7919ULL +
                          static_cast<std::uint64_t>(salt));
}

// ---- plans for the whole map ----------------------------------------------

std::vector<Plan> MakePlans(std::uint64_t seed) {
  std::vector<Plan> plans(kStages + 1);
  platform::Random rng(seed);

  // Board heights: tall boards grow more common, and taller, along the map;
  // a chapter's later stages are the likelier ones.
  std::vector<std::pair<double, int>> tallness;
  for (int s = 21; s <= kStages; ++s) {
    if (s == 61 || s == 101 || s == 87 || s == 299 || s == 278) continue;
    const double key = Progress(s) * 1.6 + Pos(s) * 0.12 + rng.RangeFloat(0.f, 0.7f);
    // A tutorial names cells from the bottom row up and shows them in the
    // first view window: its board is one window high.
    if (IsTutorialStage(s)) continue;
    tallness.push_back({key, s});
  }
  std::sort(tallness.rbegin(), tallness.rend());
  std::vector<int> tall;
  for (int i = 0; i < 123; ++i) tall.push_back(tallness[static_cast<std::size_t>(i)].second);
  std::sort(tall.begin(), tall.end());
  std::vector<int> heights;
  for (auto [rows, n] : std::vector<std::pair<int, int>>{
           {12, 9}, {13, 24}, {14, 38}, {15, 24}, {16, 10}, {17, 12}, {18, 6}})
    heights.insert(heights.end(), static_cast<std::size_t>(n), rows);
  // Mostly rising, with neighbours swapped now and then so it is no staircase.
  for (std::size_t i = 0; i + 3 < heights.size(); i += 3)
    if (rng.Range(0, 3) == 0) std::swap(heights[i], heights[i + 3]);
  for (std::size_t i = 0; i < tall.size(); ++i)
    plans[static_cast<std::size_t>(tall[i])].rows = heights[i];
  plans[87].rows = 19;
  plans[299].rows = 19;
  plans[278].rows = 22;

  // Fruit kinds: five make a board easier; from 151 the first stages of a
  // chapter get five, fewer of them as the map goes on, so the last
  // chapters stay a step harder than the ones before.
  for (int s = 1; s <= kStages; ++s) plans[static_cast<std::size_t>(s)].kinds = s <= 3 ? 5 : 6;
  std::vector<std::pair<double, int>> fiveCandidates;
  for (int s = 151; s <= kStages; ++s)
    fiveCandidates.push_back({Pos(s) + 4.0 * (s - 151) / (kStages - 151), s});
  std::sort(fiveCandidates.begin(), fiveCandidates.end());
  for (int i = 0; i < 79; ++i)
    plans[static_cast<std::size_t>(fiveCandidates[static_cast<std::size_t>(i)].second)].kinds = 5;

  // The second gather slot.
  for (int s = 1; s <= 60; ++s) plans[static_cast<std::size_t>(s)].slot = Slot::Mud18;
  for (int s = 1; s <= 7; ++s) plans[static_cast<std::size_t>(s)].slot = Slot::None;
  plans[8].slot = Slot::Mud10;
  for (int s : {24, 32, 40}) plans[static_cast<std::size_t>(s)].slot = Slot::Mush8;
  auto pick = [&](std::vector<int> pool, int n, std::vector<int> forced) {
    std::vector<int> out = forced;
    for (int f : forced) pool.erase(std::remove(pool.begin(), pool.end(), f), pool.end());
    for (std::size_t i = pool.size(); i > 1; --i)
      std::swap(pool[i - 1], pool[static_cast<std::size_t>(rng.Range(0, static_cast<int>(i)))]);
    out.insert(out.end(), pool.begin(), pool.begin() + (n - static_cast<int>(forced.size())));
    std::sort(out.begin(), out.end());
    return out;
  };
  auto range = [](int a, int b) {
    std::vector<int> v;
    for (int s = a; s <= b; ++s) v.push_back(s);
    return v;
  };
  for (int s = 61; s <= kStages; ++s) plans[static_cast<std::size_t>(s)].slot = Slot::CaseOff;
  for (int s : pick(range(61, 200), 80, {61, 62, 63, 64, 101}))
    plans[static_cast<std::size_t>(s)].slot = Slot::CaseOn;
  for (int s : pick(range(202, 242), 19, {242}))
    plans[static_cast<std::size_t>(s)].slot = Slot::CaseOn;
  {
    std::vector<int> rest;
    for (int s = 202; s <= 250; ++s)
      if (plans[static_cast<std::size_t>(s)].slot != Slot::CaseOn) rest.push_back(s);
    plans[201].slot = Slot::Egg;
    for (int s : pick(rest, 25, {})) plans[static_cast<std::size_t>(s)].slot = Slot::Egg;
  }
  std::vector<int> lastChapters = range(252, 299);
  lastChapters.pop_back();  // 299 keeps its eggs
  for (int s = 251; s <= kStages; ++s) plans[static_cast<std::size_t>(s)].slot = Slot::Egg;
  // Pigs are quick and eggs slow: pigs are spread evenly over the last
  // chapters, so none is all pigs. The draw still runs, so that what the
  // plan draws after it stays as it was.
  // Stage 278, the tallest board, keeps its eggs.
  pick(lastChapters, 28, {});
  std::vector<int> pigChapters;
  for (int s : lastChapters)
    if (s != 278) pigChapters.push_back(s);
  for (std::size_t i = 0; i < pigChapters.size(); ++i)
    if ((i + 1) * 28 / pigChapters.size() > i * 28 / pigChapters.size())
      plans[static_cast<std::size_t>(pigChapters[i])].slot = Slot::Pig;
  plans[251].slot = Slot::Pig;
  plans[300].slot = Slot::Pig;

  // Cases: every cases-on stage, and 42 more from 61 on, as obstacles.
  std::vector<int> others;
  for (int s = 61; s <= kStages; ++s) {
    Plan& p = plans[static_cast<std::size_t>(s)];
    if (p.slot == Slot::CaseOn)
      p.cases = true;
    else
      others.push_back(s);
  }
  for (int s : pick(others, 42, {})) plans[static_cast<std::size_t>(s)].cases = true;

  // Case targets: how many jewels fill a case. Easy at a chapter's start,
  // 3 for most, and more at its end as the map goes on.
  {
    std::vector<std::pair<double, int>> key;
    for (int s = 62; s <= kStages; ++s)
      if (s != 101) key.push_back({Pos(s) + rng.RangeFloat(0.f, 1.5f), s});
    std::sort(key.begin(), key.end());
    for (std::size_t i = 0; i < key.size(); ++i) {
      int s = key[i].second;
      int t = 3;
      if (i < 40)
        t = s < 150 ? 1 : 2;
      else if (i >= 178)
        t = 4 + static_cast<int>(5 * (s - 61) / 240.0);
      plans[static_cast<std::size_t>(s)].caseTarget = std::min(t, 9);
    }
    plans[61].caseTarget = 3;
    plans[101].caseTarget = 7;
  }

  // Slot targets rise through the map and within a chapter.
  auto rising = [&](Slot slot, int lo, int hi) {
    std::vector<int> ss;
    for (int s = 1; s <= kStages; ++s)
      if (plans[static_cast<std::size_t>(s)].slot == slot) ss.push_back(s);
    for (std::size_t i = 0; i < ss.size(); ++i) {
      double f = ss.size() > 1 ? double(i) / double(ss.size() - 1) : 0.0;
      double bump = (i == 0 || i + 1 == ss.size()) ? 0.0 : (Pos(ss[i]) - 3.5) * 0.02;
      f = std::clamp(f + bump, 0.0, 1.0);
      plans[static_cast<std::size_t>(ss[i])].slotTarget =
          lo + static_cast<int>(std::lround(f * (hi - lo)));
    }
  };
  rising(Slot::Egg, 6, 22);
  // Pigs are quick to catch: past the first pig stage, which teaches them,
  // the count starts high so the last chapters stay a step harder.
  rising(Slot::Pig, 40, 80);
  plans[251].slotTarget = 12;
  rising(Slot::CaseOn, 1, 7);
  plans[61].slotTarget = 1;
  plans[62].slotTarget = 2;  // red and white come in together
  plans[101].slotTarget = 1;
  // A tall board's view moves up as its lower rows turn gold, and cases
  // sit at the feet of their columns: a stage that must fill its cases gets
  // a board of one view, trading heights with the nearest stage that needs
  // no case filled.
  auto fixedHeight = [](int s) {
    return kTutorialStages.count(s) || s == 1 || s == 61 || s == 101 || s == 87 || s == 299 ||
           s == 278;
  };
  for (int s = 1; s <= kStages; ++s) {
    Plan& p = plans[static_cast<std::size_t>(s)];
    if (p.slot != Slot::CaseOn || p.rows <= 11 || fixedHeight(s)) continue;
    int best = 0;
    for (int t = 1; t <= kStages; ++t) {
      const Plan& q = plans[static_cast<std::size_t>(t)];
      if (q.slot == Slot::CaseOn || q.rows != 11 || fixedHeight(t) || t <= 20) continue;
      if (best == 0 || std::abs(t - s) < std::abs(best - s)) best = t;
    }
    if (best != 0) std::swap(p.rows, plans[static_cast<std::size_t>(best)].rows);
  }
  // Jewels come one at a time and only to a case's side: seven cases, or
  // nine jewels a case, ask more than a five-minute clock gives. The count
  // of cases to fill rises 1 to 3 along the map, the largest fill is 4.
  for (int s = 1; s <= kStages; ++s) {
    Plan& p = plans[static_cast<std::size_t>(s)];
    if (fixedHeight(s) && s != 87 && s != 299 && s != 278) continue;
    if (p.slot == Slot::CaseOn) p.slotTarget = 1 + (p.slotTarget - 1) / 3;
    if (p.caseTarget > 3) p.caseTarget = 4;
  }
  // The first chapters of cases ask two jewels a case where one must be
  // filled, trading targets with the nearest stage that fills none.
  for (int s = 62; s < 105; ++s) {
    Plan& p = plans[static_cast<std::size_t>(s)];
    if (p.slot != Slot::CaseOn || s == 101 || p.caseTarget <= 2) continue;
    int best = 0;
    for (int t = 61; t <= kStages; ++t) {
      const Plan& q = plans[static_cast<std::size_t>(t)];
      if (q.slot == Slot::CaseOn || t == 101 || q.caseTarget != 2) continue;
      if (best == 0 || std::abs(t - s) < std::abs(best - s)) best = t;
    }
    if (best != 0) std::swap(p.caseTarget, plans[static_cast<std::size_t>(best)].caseTarget);
  }
  for (int s = 61; s <= kStages; ++s) {
    Plan& p = plans[static_cast<std::size_t>(s)];
    if (p.cases)
      p.caseCount = p.slot == Slot::CaseOn ? p.slotTarget : 1 + static_cast<int>(Progress(s) * 3);
  }
  // Five kinds make a board easy, and cases to fill and eggs are the
  // slowest goals: from 151 the five-kind boards go first to the stages
  // that fill cases, then to the first egg stages, a chapter's first stages
  // first; the boards of gold alone are quick with six kinds too, and pigs
  // and the last eggs, the last chapters' goals, keep six.
  {
    auto keep = [&](int s) { return IsTutorialStage(s) || kTutorialStages.count(s) > 0; };
    int fives = 0;
    std::vector<std::pair<double, int>> order;
    for (int s = 151; s <= kStages; ++s) {
      Plan& p = plans[static_cast<std::size_t>(s)];
      if (keep(s)) continue;
      fives += p.kinds == 5;
      p.kinds = 6;
      const double rank = p.slot == Slot::CaseOn ? 0
                          : p.slot == Slot::Egg  ? 10
                          : p.slot == Slot::Pig  ? 30
                                                 : 20;
      order.push_back({rank + Pos(s) + 4.0 * (s - 151) / (kStages - 151), s});
    }
    std::sort(order.begin(), order.end());
    for (int i = 0; i < fives && i < static_cast<int>(order.size()); ++i)
      plans[static_cast<std::size_t>(order[static_cast<std::size_t>(i)].second)].kinds = 5;
  }
  return plans;
}

// ---- board shapes ----------------------------------------------------------

void Wall(Board& b, int r, int c) {
  if (r >= 0 && r < static_cast<int>(b.size()) && c >= 0 && c < kCols)
    b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = W;
}
void WallPair(Board& b, int r, int c) {
  Wall(b, r, c);
  Wall(b, r, kCols - 1 - c);
}

// Draws one of the shapes; returns its name.
std::string DrawShape(Board& b, int shape, platform::Random& rng, int lo, int hi) {
  int h = hi - lo;  // rows lo .. hi-1
  int mid = lo + h / 2;
  switch (shape) {
    case 0:
      return "open field";
    case 1: {
      int d = h >= 9 && rng.Range(0, 2) ? 2 : 1;
      for (int i = 0; i < d; ++i)
        for (int j = 0; j < d - i; ++j) {
          WallPair(b, lo + i, j);
          WallPair(b, hi - 1 - i, j);
        }
      return d == 2 ? "deep clipped corners" : "clipped corners";
    }
    case 2:
      for (int c = 0; c < kCols; ++c) {
        Wall(b, lo, c);
        Wall(b, hi - 1, c);
      }
      WallPair(b, lo + 1, 0);
      WallPair(b, hi - 2, 0);
      return "banded frame";
    case 3: {
      int c = rng.Range(1, 3);
      int len = 2 + rng.Range(0, 2);
      int start = mid - len / 2;
      for (int r = start; r < start + len; ++r) WallPair(b, r, c);
      WallPair(b, lo, 0);
      WallPair(b, hi - 1, 0);
      return "twin pillars";
    }
    case 4: {
      int d = rng.Range(1, 3);
      for (int r = mid - 1; r <= mid + (h > 9 ? 1 : 0); ++r)
        for (int c = 0; c < d; ++c) WallPair(b, r, c);
      return "hourglass";
    }
    case 5: {
      for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3 - i; ++c) {
          WallPair(b, lo + i, c);
          WallPair(b, hi - 1 - i, c);
        }
      return "diamond";
    }
    case 6: {
      for (int r = lo + 1; r < hi - 1; r += 2) WallPair(b, r, 0);
      return "notched sides";
    }
    case 7: {
      for (int c : {0, 2}) WallPair(b, hi - 1, c);
      WallPair(b, lo, 0);
      WallPair(b, lo, 1);
      return "castle";
    }
    case 8: {
      for (int r = mid; r < mid + 2; ++r) WallPair(b, r, 3);
      WallPair(b, hi - 1, 0);
      return "centre block";
    }
    case 9: {
      for (int c = 0; c < kCols; ++c)
        if (c != 3 && c != 4) Wall(b, lo, c);
      WallPair(b, lo + 1, 0);
      return "arch";
    }
    case 10: {
      for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3 - i; ++c) WallPair(b, lo + i, c);
      return "funnel";
    }
    case 11: {
      for (int r = mid; r < hi - 1; ++r)
        if ((r - mid) % 3 != 2) WallPair(b, r, 3);
      return "split lanes";
    }
    case 12: {
      WallPair(b, mid, 1);
      WallPair(b, mid, 2);
      WallPair(b, lo, 0);
      WallPair(b, hi - 1, 0);
      return "shelves";
    }
    default: {
      for (int r = lo; r < hi; r += 3) {
        WallPair(b, r, 0);
        if (r + 1 < hi) WallPair(b, r + 1, 0);
      }
      return "comb";
    }
  }
}
constexpr int kShapes = 14;

// A few stages lean to one side: walls step across the board.
std::string DrawLeaning(Board& b, platform::Random& rng) {
  int h = static_cast<int>(b.size());
  int kind = rng.Range(0, 3);
  if (kind == 0) {
    for (int i = 0; i < 3; ++i) {
      Wall(b, h - 1, i);
      Wall(b, 0, kCols - 1 - i);
    }
    Wall(b, h - 2, 0);
    Wall(b, 1, kCols - 1);
    return "leaning corners";
  }
  if (kind == 1) {
    for (int i = 0; i < std::min(h - 2, 6); ++i) Wall(b, 1 + i + (h - 8) / 2, 1 + i);
    return "staircase";
  }
  for (int c = 0; c < 4; ++c) Wall(b, h - 1, c);
  Wall(b, 0, kCols - 1);
  Wall(b, 0, kCols - 2);
  return "overhang";
}

// ---- obstacles -------------------------------------------------------------

bool Free(const Board& b, int r, int c) {
  return b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == 0;
}

using Cells = std::vector<std::pair<int, int>>;

// Puts code on a free cell and, for a symmetric stage, on its mirror.
// Returns the cells written (none when no free place was found).
Cells PlaceAt(Board& b, platform::Random& rng, int code, int rlo, int rhi, bool pair,
              int tries = 40) {
  int h = static_cast<int>(b.size());
  rlo = std::clamp(rlo, 0, h - 1);
  rhi = std::clamp(rhi, rlo + 1, h);
  for (int t = 0; t < tries; ++t) {
    int r = rng.Range(rlo, rhi);
    int c = rng.Range(0, pair ? kCols / 2 : kCols);
    if (!Free(b, r, c) || (pair && !Free(b, r, kCols - 1 - c))) continue;
    Cells cells{{r, c}};
    if (pair) cells.push_back({r, kCols - 1 - c});
    for (auto [cr, cc] : cells)
      b[static_cast<std::size_t>(cr)][static_cast<std::size_t>(cc)] = code;
    return cells;
  }
  return {};
}

bool Place(Board& b, platform::Random& rng, int code, int rlo, int rhi, bool pair, int tries = 40) {
  return !PlaceAt(b, rng, code, rlo, rhi, pair, tries).empty();
}

// Obstacles the way a designer lays them: a run across a row, a block, a
// short column, or single cells. Returns how many cells were written.
int PlaceMotif(Board& b, platform::Random& rng, int code, int rlo, int rhi, bool symmetric, int n) {
  int h = static_cast<int>(b.size());
  rlo = std::clamp(rlo, 0, h - 1);
  rhi = std::clamp(rhi, rlo + 1, h);
  auto tryCells = [&](const Cells& half) {
    Cells all = half;
    if (symmetric)
      for (auto [r, c] : half) all.push_back({r, kCols - 1 - c});
    for (auto [r, c] : all)
      if (r < 0 || r >= h || c < 0 || c >= kCols || !Free(b, r, c)) return 0;
    std::set<std::pair<int, int>> unique(all.begin(), all.end());
    for (auto [r, c] : unique) b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = code;
    return static_cast<int>(unique.size());
  };
  int motif = n >= 4 ? rng.Range(0, 4) : n >= 2 ? rng.Range(2, 4) : 3;
  for (int t = 0; t < 30; ++t) {
    int r = rng.Range(rlo, rhi);
    int c = rng.Range(0, symmetric ? kCols / 2 : kCols - 1);
    int got = 0;
    switch (motif) {
      case 0: {  // a run across the row, from c to the middle (and mirrored)
        Cells run;
        int from = std::min(c, 2);
        for (int x = from; x < (symmetric ? kCols / 2 : std::min(kCols, from + n)); ++x)
          run.push_back({r, x});
        got = tryCells(run);
        break;
      }
      case 1:  // a block of four
        got = tryCells({{r, c},
                        {r + 1, c},
                        {r, std::min(c + 1, kCols / 2 - 1)},
                        {r + 1, std::min(c + 1, kCols / 2 - 1)}});
        break;
      case 2:  // a short column
        got = tryCells({{r, c}, {r + 1, c}});
        break;
      default:
        got = tryCells({{r, c}});
        break;
    }
    if (got) return got;
  }
  return 0;
}

// Where a code is best put, as a band of rows (fractions of the height).
std::pair<double, double> Band(int code) {
  switch (code) {
    case 8:
    case 19:
    case 45:
      return {0.0, 0.45};
    case 11:
      return {0.0, 0.2};
    case 54:
      return {0.0, 0.35};
    case 61:
      return {0.55, 0.95};
    case 3:
    case 4:
    case 5:
      return {0.2, 0.9};
    default:
      return {0.15, 0.8};
  }
}

// ---- keeping every column fed ----------------------------------------------
// Pieces only fall straight down and are born at the top of a column, under
// the walls that cap it. Anything that stops the fall with open cells both
// above and below it starves the cells below: once cleared they stay empty
// and the board drains. Walls are for the edges of a board; obstacles that
// stop the fall sit at the foot of their column.

bool StopsFall(int code) {
  return code == W || StageManager::IsBlockWallCode(code) || (code >= 3 && code <= 5) ||
         code == 21 || code == 54 || (code >= 55 && code <= 59) || code == 61 ||
         (code >= 71 && code <= 82);
}

void FeedColumns(Board& b) {
  const int h = static_cast<int>(b.size());
  auto at = [&](int r, int c) -> int& {
    return b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  // A cell in no row or column of three open cells can never be in a line.
  auto lineable = [&](int r, int c) {
    auto open = [&](int rr, int cc) {
      return rr >= 0 && rr < h && cc >= 0 && cc < kCols && at(rr, cc) != W;
    };
    for (int d = -2; d <= 0; ++d) {
      if (open(r + d, c) && open(r + d + 1, c) && open(r + d + 2, c)) return true;
      if (open(r, c + d) && open(r, c + d + 1) && open(r, c + d + 2)) return true;
    }
    return false;
  };
  for (int round = 0; round < 8; ++round) {
    bool changed = false;
    for (int c = 0; c < kCols; ++c) {
      int top = h - 1;
      while (top >= 0 && at(top, c) == W) --top;
      // Walls under the cap: a short plain pocket below becomes wall too,
      // anything else opens the wall.
      for (int r = top; r >= 0; --r) {
        if (at(r, c) != W) continue;
        int r0 = r;
        while (r0 - 1 >= 0 && at(r0 - 1, c) == W) --r0;
        int k = r0 - 1;
        bool plain = true;
        for (; k >= 0 && at(k, c) != W; --k) plain = plain && at(k, c) == 0;
        const int below = r0 - 1 - k;
        if (below > 0 && below <= 2 && plain) {
          for (int i = r0 - 1; i > k; --i) at(i, c) = W;
          changed = true;
        } else if (below > 0) {
          for (int i = r0; i <= r; ++i) at(i, c) = 0;
          changed = true;
        }
        r = r0;
      }
    }
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < kCols; ++c)
        if (at(r, c) == 0 && !lineable(r, c)) {
          at(r, c) = W;
          changed = true;
        }
    if (!changed) break;
  }
  // A lock over a case would shut the case's only way in: locks leave the
  // columns of what never clears for the nearest column without any, on
  // the board's outer side first, so mirrored boards stay mirrored.
  auto never = [](int v) { return (v >= 55 && v <= 59) || (v >= 71 && v <= 82); };
  auto hasNever = [&](int c) {
    for (int r = 0; r < h; ++r)
      if (never(at(r, c))) return true;
    return false;
  };
  // Moves (r, c) to the nearest column without anything that never clears.
  auto displace = [&](int r, int c) {
    std::vector<int> order;
    for (int d = 1; d < kCols; ++d) order.push_back(c < kCols / 2 ? c - d : c + d);
    for (int d = 1; d < kCols; ++d) order.push_back(c < kCols / 2 ? c + d : c - d);
    for (int c2 : order) {
      if (c2 < 0 || c2 >= kCols || hasNever(c2)) continue;
      int r2 = at(r, c2) == 0 ? r : -1;
      for (int k = 0; k < h && r2 < 0; ++k)
        if (at(k, c2) == 0) r2 = k;
      if (r2 < 0) continue;
      std::swap(at(r, c), at(r2, c2));
      return;
    }
  };
  // One thing that never clears a column: a second one over it would shut
  // its way in. Cases stay first.
  for (int c = 0; c < kCols; ++c) {
    int kept = -1;
    for (int r = 0; r < h && kept < 0; ++r)
      if (at(r, c) >= 55 && at(r, c) <= 59) kept = r;
    for (int r = 0; r < h && kept < 0; ++r)
      if (never(at(r, c))) kept = r;
    for (int r = 0; r < h; ++r)
      if (r != kept && never(at(r, c))) displace(r, c);
  }
  for (int c = 0; c < kCols; ++c) {
    if (!hasNever(c)) continue;
    for (int r = 0; r < h; ++r)
      if (at(r, c) == 61) displace(r, c);
  }
  for (int c = 0; c < kCols; ++c) {
    int top = h - 1;
    while (top >= 0 && at(top, c) == W) --top;
    // Each stretch between walls: what stops the fall goes to its foot, the
    // rest keeps its order above.
    for (int r = 0; r <= top;) {
      if (at(r, c) == W) {
        ++r;
        continue;
      }
      int end = r;
      while (end <= top && at(end, c) != W) ++end;
      // Lowest go what never clears (cases, black holes, mines): a cell
      // under one of them would never refill once it is cleared.
      std::vector<int> stay, stops, rest;
      for (int i = r; i < end; ++i) {
        const int v = at(i, c);
        (never(v) ? stay : StopsFall(v) ? stops : rest).push_back(v);
      }
      // Over a case the cell must take pieces, so that jewels reach it:
      // chains, mushrooms and ice in its column give way to plain cells.
      if (!stay.empty())
        for (int& v : stops)
          if (v != 61) v = 0;
      int i = r;
      for (int v : stay) at(i++, c) = v;
      for (int v : stops)
        if (v != 0) at(i++, c) = v;
      for (int v : stops)
        if (v == 0) rest.insert(rest.begin(), 0);
      for (int v : rest) at(i++, c) = v;
      r = end;
    }
  }
}

StageData::Definition ToDefinition(const Board& b, const std::array<int, 8>& info,
                                   const std::array<int, 8>& extra) {
  StageData::Definition d;
  d.rows = static_cast<int>(b.size()) + 2;
  for (const auto& row : b) d.cells.insert(d.cells.end(), row.begin(), row.end());
  d.cells.insert(d.cells.end(), info.begin(), info.end());
  d.cells.insert(d.cells.end(), extra.begin(), extra.end());
  return d;
}

// ---- tutorial stages -------------------------------------------------------
// A tutorial points at fixed cells (row from the bottom, column): the pieces
// it uncovers, the move it hints and the obstacle it is about must be
// there, or its hinted move is refused. The rest of the board is drawn as
// for any stage.

struct TutorialArea {
  int r0, c0, r1, c1;  // inclusive
  bool Has(int r, int c) const { return r >= r0 && r <= r1 && c >= c0 && c <= c1; }
};

struct TutorialBoard {
  int stage;
  // Plain cells, so the taught lines form and what falls into them comes.
  std::vector<TutorialArea> plain;
  // The taught obstacle's cells: (row, column, code).
  std::vector<std::array<int, 3>> codes;
  // Spreading ice would creep over the lines of the later steps.
  bool noIce = false;
  // The taught obstacle is the board's only one: more locks or mines block
  // the falls under them, and the stage's first meeting stays winnable.
  bool alone = false;
};

const std::vector<TutorialBoard>& TutorialBoards() {
  static const std::vector<TutorialBoard> boards{
      // The line the swap makes runs through a chained jewel; its mirror
      // cell is chained too, as the first chapters are mirror images.
      {11, {{3, 3, 5, 4}}, {{4, 3, 3}, {4, 4, 3}}},
      // The ice is the drawn board's own; only its walls are opened.
      {51, {}, {}},
      // A jewel under a triple chain ends the line the swap makes.
      {71, {{1, 2, 4, 5}}, {{1, 3, 5}}},
      // A key right above its lock.
      {91, {{0, 2, 3, 4}}, {{0, 3, 61}, {1, 3, 62}}, false, true},
      // Three lines in a row, each beside the mine.
      {151, {{3, 0, 8, 4}}, {{3, 2, 80}}, true, true},
      // Three lines of eggs, then the grown eggs in a column.
      {201, {{1, 2, 8, 5}}, {}, true},
      // A line along the bottom row under the first pig; the other first
      // pigs' cells hold pieces.
      {251, {{0, 1, 2, 6}, {3, 1, 3, 1}, {4, 6, 4, 6}}, {}},
  };
  return boards;
}

bool IsCase(int v) { return v >= 55 && v <= 59; }

// Writes the tutorial's cells onto a drawn board. Cases and locks moved
// out of the way are put back elsewhere, so the stage keeps its counts.
// Returns whether walls were taken away.
bool ShapeTutorialBoard(Board& b, int s, platform::Random& rng) {
  const TutorialBoard* t = nullptr;
  for (const TutorialBoard& tb : TutorialBoards())
    if (tb.stage == s) t = &tb;
  if (t == nullptr) return false;
  const int h = static_cast<int>(b.size());
  // A wall inside a column starves the cells under it once their pieces
  // have gone: no new piece is born below it. A first meeting with an
  // obstacle keeps to walls at the board's edges.
  auto walls = [&] {
    int n = 0;
    for (const auto& row : b)
      for (int v : row) n += v == W;
    return n;
  };
  const int wallsBefore = walls();
  auto at = [&](int r, int c) -> int& {
    return b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  };
  for (int c = 0; c < kCols; ++c)
    for (int r = 1; r < h; ++r) {
      if (at(r, c) != W || at(r - 1, c) == W) continue;
      int top = r;
      while (top + 1 < h && at(top + 1, c) == W) ++top;
      if (top + 1 < h)
        for (int i = r; i <= top; ++i) at(i, c) = 0;
      r = top;
    }
  auto taught = [&](int r, int c) {
    for (const TutorialArea& a : t->plain)
      if (a.Has(r, c)) return true;
    for (const auto& code : t->codes)
      if (code[0] == r && code[1] == c) return true;
    return false;
  };
  std::vector<int> moved;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < kCols; ++c) {
      int& v = b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (t->noIce && v == 54) v = 0;
      if (t->alone && v != 1 && v != 11 && !IsCase(v)) v = 0;
      if (!taught(r, c)) continue;
      if (IsCase(v)) moved.push_back(v);
      v = 0;
    }
  for (const auto& [r, c, code] : t->codes)
    if (r < h) b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = code;
  // Put the cases back on free cells away from the tutorial.
  for (int code : moved) {
    for (int tries = 0; tries < 400; ++tries) {
      const int r = rng.Range(h / 4, h - 1), c = rng.Range(0, kCols);
      if (Free(b, r, c) && !taught(r, c)) {
        b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = code;
        break;
      }
    }
  }
  // As many locks as keys: drop the surplus, away from the taught ones.
  int locks = 0, keys = 0;
  for (const auto& row : b)
    for (int v : row) locks += v == 61, keys += v == 62;
  for (int r = h - 1; r >= 0 && locks != keys; --r)
    for (int c = 0; c < kCols && locks != keys; ++c) {
      int& v = b[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (taught(r, c)) continue;
      if (v == 61 && locks > keys) v = 0, --locks;
      if (v == 62 && keys > locks) v = 0, --keys;
    }
  return walls() < wallsBefore;
}

Stage MakeBoard(std::uint64_t seed, int s, const Plan& plan, int attempt, int variant) {
  platform::Random rng = StageRng(seed, s, attempt + 1000 * variant);
  int h = plan.rows - 2;
  Stage st;
  st.board.assign(static_cast<std::size_t>(h), {});
  // Tall boards and the first chapters are always mirror images.
  bool symmetric = s <= 20 || h > 9 || rng.Range(0, 100) >= 16;

  if (!symmetric) {
    st.shape = DrawLeaning(st.board, rng);
  } else if (h > 9) {
    // Two shapes stacked: what the view window shows first, then below.
    int split = h / 2;
    int a = rng.Range(0, kShapes), c = rng.Range(1, kShapes);
    std::string lower = DrawShape(st.board, a, rng, 0, split);
    std::string upper = DrawShape(st.board, c, rng, split, h);
    st.shape = upper + " over " + lower;
    // The seam stays open, so the lower half refills from the top.
    for (int r = split - 1; r <= split; ++r)
      for (int c = 0; c < kCols; ++c)
        st.board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 0;
  } else {
    // The first chapter teaches on plain shapes, a new one each stage.
    const int firstShapes[9] = {1, 5, 3, 4, 7, 8, 10, 12, 9};
    int shape = s <= 10 ? firstShapes[s - 2] : rng.Range(0, kShapes);
    st.shape = DrawShape(st.board, shape, rng, 0, h);
  }

  // A board drawn twice gets a notch more in its top row.
  if (attempt > 0) WallPair(st.board, h - 1, rng.Range(0, 4));

  // Obstacles: the codes already met, in a share that grows with the map and
  // through each chapter.
  std::vector<int> avail;
  for (const auto& [code, intro] : kIntro) {
    if (intro > s) continue;
    if (code == 74 || code == 62) continue;                // come with 73 and 61
    if (code >= 71 && code <= 79 && code != 73) continue;  // 73 stands for every black hole
    avail.push_back(code);
  }
  std::vector<int> holes;
  for (const auto& [code, intro] : kIntro)
    if (code >= 71 && code <= 79 && intro <= s) holes.push_back(code);

  double p = Progress(s);
  int budget = avail.empty() ? 0
                              : static_cast<int>((2 + p * 8 + Pos(s) * (0.6 + p)) *
                                                 VariantDensity(variant));
  // Each code met so far shows up in a share of stages that grows from its
  // first stage to the end of the map; a new code is featured for a few
  // stages first. Harder stages of a chapter draw a little more.
  // The share is dealt out evenly: a code is used whenever its running sum
  // of shares passes a whole number.
  auto share = [](int code, int t) {
    int intro = kIntro.at(code);
    if (t - intro < 4) return 1.0;
    return 0.16 + 0.32 * (t - intro) / double(kStages - intro + 1) + 0.04 * (Pos(t) - 3.5);
  };
  auto used_at = [&](int code, int t) {
    double sum = std::fmod(code * 0.37, 1.0), before = sum;
    for (int u = kIntro.at(code); u <= t; ++u) {
      before = sum;
      sum += share(code, u);
    }
    return std::floor(sum) > std::floor(before);
  };
  // A stage that must fill its cases keeps locks and mines away: a lock
  // holds the fall in its column and a mine takes a cell beside a case for
  // good, and either starves the cases of the jewels they wait for.
  const bool fillCases = plan.slot == Slot::CaseOn;
  // Black holes, too: they stop the fall in their column and take the
  // jewels a case waits for, save where a new size is first met.
  bool newHole = false;
  for (const auto& [code, intro] : kIntro) newHole = newHole || (code >= 71 && code <= 79 && intro == s);
  auto keptAway = [&](int code) {
    if (!fillCases) return false;
    if (code == 73) return !newHole;
    return (code == 61 || code == 80) && kIntro.at(code) != s;
  };
  std::vector<int> chosen;
  for (int code : avail)
    if (used_at(code, s) && !keptAway(code)) chosen.push_back(code);
  for (const auto& [code, intro] : kIntro)
    if (intro == s && std::find(chosen.begin(), chosen.end(), code) == chosen.end() && code != 74 &&
        code != 62 && !(code >= 71 && code <= 79))
      chosen.push_back(code);
  if (chosen.empty() && !avail.empty()) {
    const int code =
        avail[static_cast<std::size_t>(rng.Range(0, static_cast<int>(avail.size())))];
    if (!keptAway(code)) chosen.push_back(code);
  }
  budget = std::max(budget, 2 * static_cast<int>(chosen.size()));
  for (std::size_t k = 0; k < chosen.size() && budget > 0; ++k) {
    int code = chosen[k];
    int n = std::max(1, budget / static_cast<int>(chosen.size() - k));
    if (code == 61) n = std::min(n, 2);
    // A triple chain takes three lines through its cell: a pair at first,
    // more as the map goes on.
    if (code == 5) n = std::min(n, 2 + 2 * ((s - kIntro.at(5)) / 60));
    if (code >= 71 && code <= 79) n = std::min(n, 2);
    auto [flo, fhi] = Band(code);
    int rlo = static_cast<int>(flo * h), rhi = std::max(rlo + 1, static_cast<int>(fhi * h));
    for (int i = 0; i < n; i += symmetric ? 2 : 1) {
      bool pair = symmetric;
      int put = code;
      if (code >= 71 && code <= 79) {
        // Black holes: a pair of one size, the sizes met so far.
        put = holes[static_cast<std::size_t>(rng.Range(0, static_cast<int>(holes.size())))];
      }
      if (code == 61) {
        // A lock needs its key: always placed together, or neither.
        Cells lock = PlaceAt(st.board, rng, 61, rlo, rhi, pair);
        if (lock.empty()) continue;
        if (PlaceAt(st.board, rng, 62, 0, h / 2, pair).empty()) {
          for (auto [r, c] : lock)
            st.board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 0;
        }
        continue;
      }
      if (put == code && !(code >= 71 && code <= 79)) {
        int got = PlaceMotif(st.board, rng, put, rlo, rhi, symmetric, n - i);
        i += std::max(0, got - (symmetric ? 2 : 1));
        continue;
      }
      Place(st.board, rng, put, rlo, rhi, pair);
    }
    budget -= n;
  }
  // Codes first met here must show, whatever the draw.
  for (const auto& [code, intro] : kIntro) {
    if (intro != s) continue;
    bool there = false;
    for (const auto& row : st.board)
      for (int v : row) there = there || v == code;
    if (!there && code != 62) {
      if (code == 61) {
        Cells lock = PlaceAt(st.board, rng, 61, h / 2, h, symmetric, 200);
        if (!lock.empty() && PlaceAt(st.board, rng, 62, 0, h / 2, symmetric, 200).empty())
          for (auto [r, c] : lock)
            st.board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 0;
      } else {
        Place(st.board, rng, code, 1, h - 1, symmetric, 200);
      }
    }
  }

  // Cases: their colours as met so far.
  if (plan.cases) {
    std::vector<int> colours;
    // A case takes jewels of one kind of fruit; a board of five kinds has
    // no white fruit, so no white case.
    for (const auto& [code, intro] : kCaseIntro)
      if (intro <= s && (code != 57 || plan.kinds >= 6)) colours.push_back(code);
    // A symmetric board gets its cases in mirrored pairs.
    int want = symmetric ? (plan.caseCount + 1) / 2 * 2 : plan.caseCount;
    int fresh = 0;  // colours first met here, each shown
    for (const auto& [code, intro] : kCaseIntro) fresh += intro == s;
    want = std::max(want, symmetric ? 2 * fresh : fresh);
    int placed = 0;
    for (const auto& [code, intro] : kCaseIntro)
      if (intro == s && (code != 57 || plan.kinds >= 6) && placed < want &&
          Place(st.board, rng, code, h / 4, h - 1, symmetric, 200))
        placed += symmetric ? 2 : 1;
    while (placed < want) {
      int colour =
          colours[static_cast<std::size_t>(rng.Range(0, static_cast<int>(colours.size())))];
      bool pair = symmetric && want - placed >= 2;
      if (!Place(st.board, rng, colour, h / 4, h - 1, pair, 400)) break;
      placed += pair ? 2 : 1;
    }
    st.notes.push_back(std::to_string(placed) + (placed == 1 ? " case" : " cases"));
  }

  if (ShapeTutorialBoard(st.board, s, rng)) st.shape += ", opened for its tutorial";
  if (!kTutorialStages.count(s)) FeedColumns(st.board);

  // Keep it winnable: what no piece can reach becomes a plain cell.
  std::array<int, 8> info{3, 14, 12000, 40000, 53, 0, 0, plan.kinds};
  std::array<int, 8> extra{1, 0, 0, 0, 0, 0, 0, plan.caseTarget};
  for (auto [r, c] : StageTableCheck::UnreachableCells(ToDefinition(st.board, info, extra), true))
    st.board[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 0;

  std::set<int> codes;
  for (const auto& row : st.board)
    for (int v : row)
      if (v > 1 && !(v >= 55 && v <= 59) && v != 62) codes.insert(v >= 71 && v <= 79 ? 71 : v);
  std::string list;
  for (int code : codes) {
    bool isNew = kIntro.count(code) && kIntro.at(code) == s;
    for (const auto& [c2, intro] : kIntro)
      if (code == 71 && c2 >= 71 && c2 <= 79 && intro == s) isNew = true;
    list += std::string(list.empty() ? "" : ", ") + (isNew ? "new " : "") + CodeName(code);
  }
  if (!list.empty()) st.notes.insert(st.notes.begin(), list);
  return st;
}

// ---- writing ---------------------------------------------------------------

const char* kHeader = R"(# Brimvale stage table: 300 stages, eight to a chapter.
#
# Each stage is
#   stage N
#   board rows, TOP row first, as the board looks on screen (8 cells each)
#   info  mode moves target-score full-score slot1-kind slot2-kind slot3-kind fruit-kinds
#   extra slot1-target slot2-target slot3-target 0 0 0 0 case-target
# Everything after '#' is a comment. Cells are aligned for reading only.
#
# Cell codes on the boards
#    0 plain cell               1 wall
#    3 chain                    4 double chain         5 triple chain
#    6 white cell               8 mushroom            19 big mushroom
#   11 cell without fruit      45 mushroom on deep mud
#   54 spreading ice           55-59 cases: red, blue, white, green, purple
#   61 chain lock              62 key (as many keys as locks)
#   71-79 black hole of size 1 to 9                   80 white mine
#
# Every stage gathers golden cells (slot 1 kind 53): each cell but walls,
# black holes and mines must turn gold. Slot 2 adds full cases (kind 60),
# eggs (33) or pigs (52) when its target is above 0. Moves of -1 show no
# move count. Check edits with: stagecheck
#
# stagegen places the boards on a difficulty curve measured by the bot's
# plays; "drawn for stage N" marks a board it moved there. A changed bot or
# plan is measured again with tools/stagegen/measure_needs.py.
)";

std::string Row(const int* v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    std::string x = std::to_string(v[i]);
    s += std::string(i ? 1 : 0, ' ') + std::string(x.size() < 2 ? 2 - x.size() : 0, ' ') + x;
  }
  return s;
}

int SlotKind(Slot slot) {
  switch (slot) {
    case Slot::None:
      return 0;
    case Slot::Mud10:
      return 10;
    case Slot::Mush8:
      return 8;
    case Slot::Mud18:
      return 18;
    case Slot::CaseOn:
    case Slot::CaseOff:
      return 60;
    case Slot::Egg:
      return 33;
    case Slot::Pig:
      return 52;
  }
  return 0;
}

// A stage as drawn, before it takes its place on the map.
struct Built {
  StageData::Definition def;
  Stage stage;
  Plan plan;
  int origin = 0;  // the stage it was drawn for
  int slotTarget = 0;
  int variant = 0;
};

// A stage where a piece or a case colour is first met shows it as drawn.
bool IntroStage(int s) {
  for (const auto& [code, intro] : kIntro)
    if (intro == s) return true;
  for (const auto& [code, intro] : kCaseIntro)
    if (intro == s) return true;
  return false;
}

// Stages that stay where they are: fixed, tutorial and first-met boards,
// the first eleven (each has its own moves and scores), the boards of a
// fixed height, and egg stages, whose counts already rise along the map
// (and which keep their first draw).
bool Movable(int s, const Plan& plan) {
  return !FixedBoard(s) && !IntroStage(s) && s > 11 && s != 87 && s != 278 && s != 299 &&
         plan.slot != Slot::Egg;
}

// Whether board b may stand at stage s: nothing on it before it is first
// met, five fruit kinds from 151, eggs from 201, pigs from 251, cases to
// fill in 61-242, and case targets only after 60.
bool AllowedAt(const Built& b, int s) {
  const StageData::Definition& d = b.def;
  for (int r = 0; r < d.BoardRows(); ++r)
    for (int c = 0; c < kCols; ++c) {
      const int v = d.At(r, c);
      if (kIntro.count(v) && kIntro.at(v) > s) return false;
      if (kCaseIntro.count(v) && kCaseIntro.at(v) > s) return false;
      if (v == 62 && kIntro.at(61) > s) return false;
    }
  if ((b.origin <= 60) != (s <= 60)) return false;
  if (d.Info(7) == 5 && s < 151) return false;
  if (b.plan.slot == Slot::Egg && (s < 201 || s > 299)) return false;
  if (b.plan.slot == Slot::Pig && s < 251) return false;
  if (b.plan.slot == Slot::CaseOn && (s < 61 || s > 242)) return false;
  return true;
}

// A variant the bot wins in at least a fifth of its plays; every stage
// must be won.
bool Usable(int s, int v) {
  const Need* n = Measured(s, v);
  return n != nullptr && n->wins * 5 >= n->plays;
}

// How far board b at stage s misses the curve, squared, with a little
// more for standing far from where it was drawn.
double Miss(const Built& b, int s) {
  if (!AllowedAt(b, s) || !Usable(b.origin, b.variant)) return 1e6;
  const double d = Measured(b.origin, b.variant)->used / Clock(s) - CurveShare(s);
  return d * d + 2e-5 * std::abs(b.origin - s);
}

// The assignment of rows to columns of least total cost (Hungarian method):
// returns, for each row, its column.
std::vector<int> LeastCostAssignment(const std::vector<std::vector<double>>& cost) {
  const int n = static_cast<int>(cost.size());
  const double inf = 1e18;
  std::vector<double> u(n + 1), v(n + 1);
  std::vector<int> p(n + 1), way(n + 1);
  for (int i = 1; i <= n; ++i) {
    p[0] = i;
    int j0 = 0;
    std::vector<double> minv(n + 1, inf);
    std::vector<char> used(n + 1, 0);
    do {
      used[j0] = 1;
      const int i0 = p[j0];
      double delta = inf;
      int j1 = 0;
      for (int j = 1; j <= n; ++j) {
        if (used[j]) continue;
        const double cur = cost[i0 - 1][j - 1] - u[i0] - v[j];
        if (cur < minv[j]) minv[j] = cur, way[j] = j0;
        if (minv[j] < delta) delta = minv[j], j1 = j;
      }
      for (int j = 0; j <= n; ++j) {
        if (used[j])
          u[p[j]] += delta, v[j] -= delta;
        else
          minv[j] -= delta;
      }
      j0 = j1;
    } while (p[j0] != 0);
    do {
      const int j1 = way[j0];
      p[j0] = p[j1];
      j0 = j1;
    } while (j0);
  }
  std::vector<int> col(n);
  for (int j = 1; j <= n; ++j) col[p[j] - 1] = j - 1;
  return col;
}

// Puts the boards on the curve. A stage fixed in place takes the variant
// nearest its place. The others share out the boards of every movable
// stage, each in one variant, so that the misses are least in all; then
// each board takes the variant nearest where it landed, and again.
std::vector<Built> Arrange(const std::vector<std::vector<Built>>& drawn) {
  std::vector<Built> table(kStages + 1);
  std::vector<int> slots;
  std::vector<int> variantOf(kStages + 1, 0);
  for (int s = 1; s <= kStages; ++s) {
    bool any = false;
    for (int v = 0; v < kVariants; ++v) any = any || Usable(s, v);
    if (Movable(s, drawn[0][static_cast<std::size_t>(s)].plan) && any) {
      slots.push_back(s);
      variantOf[static_cast<std::size_t>(s)] = ChooseVariant(s, ChapterShare(s));
    } else {
      // Egg boards keep their first draw: on some of the others the first
      // board scores before the player's first move.
      const bool eggs = drawn[0][static_cast<std::size_t>(s)].plan.slot == Slot::Egg;
      table[static_cast<std::size_t>(s)] =
          drawn[static_cast<std::size_t>(eggs ? 0 : ChooseVariant(s, CurveShare(s)))]
               [static_cast<std::size_t>(s)];
    }
  }
  const std::size_t n = slots.size();
  std::vector<int> at(n);  // at[i]: the stage whose board stands at slots[i]
  for (std::size_t i = 0; i < n; ++i) at[i] = slots[i];
  for (int round = 0; round < 4; ++round) {
    std::vector<std::vector<double>> cost(n, std::vector<double>(n));
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n; ++j) {
        const int o = slots[j];
        cost[i][j] = Miss(drawn[static_cast<std::size_t>(variantOf[static_cast<std::size_t>(o)])]
                               [static_cast<std::size_t>(o)],
                          slots[i]);
      }
    const std::vector<int> col = LeastCostAssignment(cost);
    for (std::size_t i = 0; i < n; ++i) at[i] = slots[static_cast<std::size_t>(col[i])];
    for (std::size_t i = 0; i < n; ++i) {
      const int o = at[i], s = slots[i];
      double best = 1e9;
      for (int v = 0; v < kVariants; ++v) {
        const double m = Miss(drawn[static_cast<std::size_t>(v)][static_cast<std::size_t>(o)], s);
        if (m < best) best = m, variantOf[static_cast<std::size_t>(o)] = v;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    table[static_cast<std::size_t>(slots[i])] =
        drawn[static_cast<std::size_t>(variantOf[static_cast<std::size_t>(at[i])])]
             [static_cast<std::size_t>(at[i])];
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 20261231;
  int forcedVariant = -1;  // every drawn board in this variant, for measuring
  std::string out = StageData::TablePath().string();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--variant" && i + 1 < argc) {
      forcedVariant = std::atoi(argv[++i]);
      if (forcedVariant < 0 || forcedVariant >= kVariants) {
        std::cerr << "stagegen: variant must be 0 to " << kVariants - 1 << "\n";
        return 2;
      }
    } else if (a == "--curve" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%lf,%lf,%lf", &curveFirst, &curveLast, &curveSpread) != 3) {
        std::cerr << "stagegen: --curve wants FIRST,LAST,SPREAD\n";
        return 2;
      }
    } else if (a == "--help") {
      std::cout << "usage: stagegen [--seed N] [--variant V] [--curve FIRST,LAST,SPREAD] [OUT]\n";
      return 0;
    } else {
      out = a;
    }
  }

  std::vector<Plan> plans = MakePlans(seed);
  std::map<int, StageData::Definition> given;
  for (const auto& [s, d] : StageTableCheck::GivenStages()) given[s] = d;

  struct Early {
    int moves, target, full;
  };
  const Early early[11] = {{-1, 10000, 10000}, {-1, 15000, 15000}, {15, 25000, 25000},
                           {10, 10000, 30000}, {10, 8000, 30000},  {8, 8000, 24000},
                           {18, 16000, 50000}, {18, 16000, 50000}, {24, 18000, 60000},
                           {14, 16000, 54000}, {18, 20000, 64000}};

  // Every stage drawn in one variant, just as measure_needs.py plays it.
  auto drawAll = [&](int variant) {
    std::vector<Built> built(kStages + 1);
    std::set<std::vector<int>> seen;
    for (int s = 1; s <= kStages; ++s) {
      const Plan& plan = plans[static_cast<std::size_t>(s)];
      std::array<int, 8> info{3,
                              14,
                              12000,
                              40000,
                              53,
                              SlotKind(plan.slot),
                              plan.slot == Slot::CaseOn || plan.slot == Slot::CaseOff ? 18 : 0,
                              plan.kinds};
      if (s <= 11)
        info[1] = early[s - 1].moves, info[2] = early[s - 1].target, info[3] = early[s - 1].full;
      int slotTarget =
          (plan.slot == Slot::CaseOn || plan.slot == Slot::Egg || plan.slot == Slot::Pig)
              ? plan.slotTarget
              : 0;
      std::array<int, 8> extra{
          s == 1 ? 100 : 1, slotTarget, 0, 0, 0, 0, 0, s <= 60 ? 0 : plan.caseTarget};

      StageData::Definition def;
      Stage st;
      const int v = FixedBoard(s) ? 0 : variant;
      if (given.count(s)) {
        def = given[s];
        st.shape = "fixed layout";
      } else {
        for (int attempt = 0;; ++attempt) {
          st = MakeBoard(seed, s, plan, attempt, v);
          def = ToDefinition(st.board, info, extra);
          std::vector<int> board(def.cells.begin(), def.cells.end() - 16);
          if (!seen.count(board)) break;
        }
      }
      seen.insert(std::vector<int>(def.cells.begin(), def.cells.end() - 16));
      built[static_cast<std::size_t>(s)] = Built{def, st, plan, s, slotTarget, v};
    }
    return built;
  };

  std::vector<Built> table;
  if (forcedVariant >= 0) {
    table = drawAll(forcedVariant);
  } else {
    std::vector<std::vector<Built>> drawn;
    for (int v = 0; v < kVariants; ++v) drawn.push_back(drawAll(v));
    table = Arrange(drawn);
  }

  std::ostringstream text;
  text << kHeader;
  for (int s = 1; s <= kStages; ++s) {
    const Built& b = table[static_cast<std::size_t>(s)];
    const StageData::Definition& def = b.def;
    const Stage& st = b.stage;
    const Plan& plan = b.plan;
    const int slotTarget = b.slotTarget;

    int chapter = (s - 1) / 8 + 1;
    if (Pos(s) == 0) {
      // What the chapter brings in, for whoever edits it.
      std::set<std::string> fresh;
      for (int t = s; t < s + 8; ++t) {
        for (const auto& [code, intro] : kIntro)
          if (intro == t)
            fresh.insert(code >= 71 && code <= 79
                             ? "size-" + std::to_string(code - 70) + " black holes"
                             : std::string(CodeName(code)));
        for (const auto& [code, intro] : kCaseIntro)
          if (intro == t) fresh.insert("cases");
        if (t == 201) fresh.insert("eggs to gather");
        if (t == 251) fresh.insert("pigs to catch");
      }
      std::string list;
      for (const auto& f : fresh) list += (list.empty() ? "" : ", ") + f;
      text << "\n# ---- chapter " << chapter << " (stages " << s << "-" << std::min(s + 7, kStages)
           << ")" << (list.empty() ? "" : ": new " + list) << " ----\n";
    }
    text << "\nstage " << s << "  # " << st.shape << ", " << def.BoardRows() << " rows";
    for (const auto& n : st.notes) text << "; " << n;
    if (b.origin != s) text << "; drawn for stage " << b.origin;
    if (b.variant != 0) text << "; variant " << b.variant;
    if (plan.slot == Slot::Egg) text << "; " << slotTarget << " eggs";
    if (plan.slot == Slot::Pig) text << "; " << slotTarget << " pigs";
    if (plan.slot == Slot::CaseOn) text << "; fill every case";
    text << "\n";
    for (int r = def.BoardRows() - 1; r >= 0; --r)
      text << "  " << Row(&def.cells[static_cast<std::size_t>(r * kCols)], kCols) << "\n";
    text << "info  " << Row(&def.cells[static_cast<std::size_t>((def.rows - 2) * kCols)], kCols)
         << "\n";
    text << "extra " << Row(&def.cells[static_cast<std::size_t>((def.rows - 1) * kCols)], kCols)
         << "\n";
  }

  std::ofstream file(out);
  file << text.str();
  if (!file) {
    std::cerr << "stagegen: cannot write " << out << "\n";
    return 1;
  }
  std::cout << "stagegen: wrote " << out << "\n";
  return 0;
}

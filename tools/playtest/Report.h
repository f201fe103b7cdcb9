#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace playtest {

// One bot play as the CSV keeps it.
struct Play {
  int stage = 0;
  std::uint64_t seed = 0;
  bool won = false;
  int score = 0;
  int moves = 0;
  int secondsLeft = 0;
  std::int64_t frames = 0;
};

inline constexpr const char* kCsvHeader = "stage,seed,won,score,moves,seconds_left,frames";
inline constexpr const char* kPerStageHeading = "per stage:";

std::string CsvLine(const Play& p);
bool ParseCsvLine(const std::string& line, Play& p);

struct StageSummary {
  int stage = 0;
  int plays = 0;
  int wins = 0;
  double medianMoves = 0;        // over every play
  double medianSecondsLeft = 0;  // over won plays; 0 when none was won
};

// One entry a stage that has plays, in stage order.
std::vector<StageSummary> Summarize(const std::vector<Play>& plays);

// Totals, stages never won, chapter by chapter, then a line per stage.
std::string SummaryText(const std::vector<StageSummary>& stages, const std::vector<Play>& plays);

// Win rate and median seconds left against the stage number, chapters of
// eight marked; written as PNG.
bool DrawChart(const std::vector<StageSummary>& stages, const std::string& path);

double Median(std::vector<double> v);

}  // namespace playtest

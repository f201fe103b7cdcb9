/*
 * Turns bot plays into CSV lines and back, groups them by stage, and renders the result as a text
 * report and a two-panel PNG chart. Summarize feeds both SummaryText and DrawChart, and its
 * ascending stage order matters: the chart takes its axis from the first and last entries. The
 * report also needs the raw plays, because its chapter figures are counted play by play. Nothing
 * is kept between calls.
 */
#include "Report.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace playtest {

namespace {

constexpr int kChapter = 8;

// Stages count from 1, hence the shift before the division: stage 8 gives 7 / 8 + 1 = 1 and stage
// 9 gives 8 / 8 + 1 = 2.
int ChapterOf(int stage) { return (stage - 1) / kChapter + 1; }

std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

}  // namespace

// Takes its list by value, so sorting leaves the caller's order alone. An even count averages the
// middle two: 4, 1, 3, 2 gives 2.5. An empty list gives 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The order of the fields must stay that of kCsvHeader and of the format in ParseCsvLine.
std::string CsvLine(const Play& p) {
  std::ostringstream s;
  s << p.stage << ',' << p.seed << ',' << (p.won ? 1 : 0) << ',' << p.score << ',' << p.moves << ','
    << p.secondsLeft << ',' << p.frames;
  return s.str();
}

bool ParseCsvLine(const std::string& line, Play& p) {
  int won = 0;
  unsigned long long seed = 0;
  long long frames = 0;
  char tail = 0;
  // The closing %c should find nothing: a result of 8 means text after the last number, less than
  // 7 a missing field, and both are refused. sscanf fills some fields of `p` directly, so after a
  // refusal `p` may be half written.
  if (std::sscanf(line.c_str(), "%d,%llu,%d,%d,%d,%d,%lld%c", &p.stage, &seed, &won, &p.score,
                  &p.moves, &p.secondsLeft, &frames, &tail) != 7 ||
      (won != 0 && won != 1))
    return false;
  p.seed = seed;
  p.won = won == 1;
  p.frames = frames;
  return true;
}

std::vector<StageSummary> Summarize(const std::vector<Play>& plays) {
  // The map's order gives the ascending stages in the result. The pointers refer into `plays`,
  // which stays unchanged for the whole call.
  std::map<int, std::vector<const Play*>> byStage;
  for (const Play& p : plays) byStage[p.stage].push_back(&p);
  std::vector<StageSummary> out;
  for (const auto& [stage, list] : byStage) {
    StageSummary s;
    s.stage = stage;
    std::vector<double> moves, left;
    for (const Play* p : list) {
      ++s.plays;
      moves.push_back(p->moves);
      if (p->won) {
        ++s.wins;
        left.push_back(p->secondsLeft);
      }
    }
    s.medianMoves = Median(moves);
    s.medianSecondsLeft = Median(left);
    out.push_back(s);
  }
  return out;
}

std::string SummaryText(const std::vector<StageSummary>& stages, const std::vector<Play>& plays) {
  std::ostringstream s;
  int wins = 0;
  for (const Play& p : plays) wins += p.won ? 1 : 0;
  std::vector<int> never;
  int wonOnce = 0;
  for (const StageSummary& st : stages) {
    if (st.wins == 0)
      never.push_back(st.stage);
    else
      ++wonOnce;
  }
  const double rate = plays.empty() ? 0 : 100.0 * wins / static_cast<double>(plays.size());
  s << "plays " << plays.size() << ", won " << wins << " (" << Fixed(rate, 1) << "%)\n";
  s << "stages " << stages.size() << ", won at least once " << wonOnce << ", never won "
    << never.size() << "\n";
  s << "never won:";
  if (never.empty()) s << " none";
  for (int n : never) s << ' ' << n;
  s << "\n";

  // Chapter by chapter, so a cliff between two chapters shows.
  std::map<int, std::pair<int, int>> chapterPlays;  // wins, plays
  std::map<int, std::vector<double>> chapterLeft;
  for (const Play& p : plays) {
    auto& c = chapterPlays[ChapterOf(p.stage)];
    c.second += 1;
    if (p.won) {
      c.first += 1;
      chapterLeft[ChapterOf(p.stage)].push_back(p.secondsLeft);
    }
  }
  s << "by chapter: chapter stages win% median-seconds-left\n";
  // A chapter is in this map only if it has a play, so the division by wp.second is never by zero.
  // For a chapter without a win, chapterLeft[chapter] adds an empty list, whose median prints as
  // 0.
  for (const auto& [chapter, wp] : chapterPlays) {
    const int first = (chapter - 1) * kChapter + 1;
    s << "  " << chapter << ' ' << first << '-' << first + kChapter - 1 << ' '
      << Fixed(100.0 * wp.first / wp.second, 1) << ' ' << Fixed(Median(chapterLeft[chapter]), 0)
      << "\n";
  }
  // This table has to stay last: playtest's main looks for the heading and prints only what stands
  // above it.
  s << kPerStageHeading << " stage plays wins win% median-moves median-seconds-left\n";
  for (const StageSummary& st : stages)
    s << "  " << st.stage << ' ' << st.plays << ' ' << st.wins << ' '
      << Fixed(100.0 * st.wins / std::max(st.plays, 1), 1) << ' ' << Fixed(st.medianMoves, 1) << ' '
      << Fixed(st.medianSecondsLeft, 1) << "\n";
  return s.str();
}

bool DrawChart(const std::vector<StageSummary>& stages, const std::string& path) {
  constexpr int kWidth = 1600, kHeight = 900;
  constexpr double kLeft = 70, kRight = 30, kTop = 50, kGap = 60, kBottom = 50;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  int first = 1, last = 1;
  double maxLeft = 60;
  if (!stages.empty()) {
    first = stages.front().stage;
    last = stages.back().stage;
  }
  for (const StageSummary& s : stages) maxLeft = std::max(maxLeft, s.medianSecondsLeft);
  // Rounds the scale up to whole minutes, so 130 seconds gives 180. The starting value of 60 keeps
  // it above zero when no stage was won, as yOf divides by it.
  maxLeft = std::ceil(maxLeft / 60) * 60;
  const double plotW = kWidth - kLeft - kRight;
  const double panelH = (kHeight - kTop - kGap - kBottom) / 2;
  const double span = static_cast<double>(last - first + 1);
  auto xOf = [&](double stage) { return kLeft + (stage - first) / span * plotW; };
  // Stages 1 to 300 make a span of 300, so each has 1500 / 300 = 5 pixels: a bar of 4 and a gap of
  // 1. Crowded bars never get thinner than one pixel.
  const double barW = std::max(1.0, plotW / span - 1);

  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // Changes the font size and the source colour of `cr`, so anything drawn after a label must set
  // its own colour again.
  auto text = [&](double x, double y, const std::string& t, double size, bool centre = false) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, t.c_str(), &e);
    cairo_move_to(cr, centre ? x - e.width / 2 : x, y);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_show_text(cr, t.c_str());
  };

  // Chapter means, drawn as a step over each chapter's stages.
  std::map<int, std::pair<double, int>> chapterWin, chapterLeft;
  // Each stage weighs the same here, while the report's chapter rate weighs each play. Two stages
  // with 1 win of 1 and 0 of 3 average 50% here, but count as 1 of 4, or 25%, there.
  for (const StageSummary& s : stages) {
    auto& w = chapterWin[ChapterOf(s.stage)];
    w.first += s.plays ? static_cast<double>(s.wins) / s.plays : 0;
    w.second += 1;
    // A stage without a win has no real median, only the 0 that stands for none, so it is kept out
    // of the mean.
    if (s.wins > 0) {
      auto& l = chapterLeft[ChapterOf(s.stage)];
      l.first += s.medianSecondsLeft;
      l.second += 1;
    }
  }

  for (int panel = 0; panel < 2; ++panel) {
    const double top = kTop + panel * (panelH + kGap);
    const double bottom = top + panelH;
    const double maxV = panel == 0 ? 1.0 : maxLeft;
    // Cairo's y grows downwards, so a value is taken off the bottom edge: 0 lands on `bottom` and
    // maxV on `top`.
    auto yOf = [&](double v) { return bottom - v / maxV * panelH; };
    // Alternate chapters shaded.
    for (int c = ChapterOf(first); c <= ChapterOf(last); ++c) {
      const double a = std::max<double>(first, (c - 1) * kChapter + 1);
      // Cuts the chapter to the stages shown. The right edge is the start of the stage after the
      // last, so for stages 1-12 chapter 2 runs from 9 to 13.
      const double b = std::min<double>(last + 1, c * kChapter + 1);
      if (c % 2 == 0) {
        cairo_set_source_rgb(cr, 0.94, 0.95, 0.97);
        cairo_rectangle(cr, xOf(a), top, xOf(b) - xOf(a), panelH);
        cairo_fill(cr);
      }
      if (c % 5 == 0 || span <= 80)
        text((xOf(a) + xOf(b)) / 2, bottom + 16, std::to_string(c), 11, true);
    }
    // Grid lines and the scale.
    cairo_set_line_width(cr, 1);
    for (int k = 0; k <= 4; ++k) {
      const double v = maxV * k / 4;
      cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
      cairo_move_to(cr, kLeft, yOf(v) + 0.5);
      cairo_line_to(cr, kLeft + plotW, yOf(v) + 0.5);
      cairo_stroke(cr);
      text(8, yOf(v) + 4, panel == 0 ? Fixed(v * 100, 0) + "%" : Fixed(v, 0) + " s", 12);
    }
    for (const StageSummary& s : stages) {
      const double v =
          panel == 0 ? (s.plays ? static_cast<double>(s.wins) / s.plays : 0) : s.medianSecondsLeft;
      if (panel == 0 && s.wins == 0) {
        // A stage never won: a red tick under the axis.
        cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
        cairo_rectangle(cr, xOf(s.stage), bottom - 6, barW, 6);
        cairo_fill(cr);
        continue;
      }
      if (panel == 0)
        cairo_set_source_rgb(cr, 0.25, 0.55, 0.85);
      else
        cairo_set_source_rgb(cr, 0.95, 0.6, 0.2);
      cairo_rectangle(cr, xOf(s.stage), yOf(v), barW, bottom - yOf(v));
      cairo_fill(cr);
    }
    // The chapter's mean over its stages.
    cairo_set_line_width(cr, 2.5);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    const auto& means = panel == 0 ? chapterWin : chapterLeft;
    for (const auto& [c, sum] : means) {
      if (sum.second == 0) continue;
      const double a = std::max<double>(first, (c - 1) * kChapter + 1);
      const double b = std::min<double>(last + 1, c * kChapter + 1);
      const double y = yOf(sum.first / sum.second);
      cairo_move_to(cr, xOf(a), y);
      cairo_line_to(cr, xOf(b), y);
      cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_set_line_width(cr, 1);
    // The half pixel puts the one-pixel line on the middle of a pixel row; on a whole coordinate
    // it would be smeared over two.
    cairo_rectangle(cr, kLeft + 0.5, top + 0.5, plotW, panelH);
    cairo_stroke(cr);
    text(kLeft, top - 10,
         panel == 0 ? "win rate by stage (bars), chapter mean (line), never won (red)"
                    : "median seconds left in won plays by stage (bars), chapter mean (line)",
         15);
  }
  text(kLeft + plotW / 2, kHeight - 12,
       "chapter (stages " + std::to_string(first) + "-" + std::to_string(last) + ")", 13, true);

  cairo_destroy(cr);
  // Creation errors show up here too: cairo returns an error surface instead of null, and writing
  // it reports that status. The surface holds its own reference, so it outlives the context
  // destroyed above.
  const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace playtest

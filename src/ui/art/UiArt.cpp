/*
 * Paints the pictures of the title, the stage map and the windows with cairo, and registers them
 * with ProceduralArt by full name or by prefix. A painter under a prefix reads its variant from
 * the name it is given: a number at the end picks a mask, star count, island or cloud, and a
 * colour word at the end picks a button's colour. Scattered details come from Hash01 instead of a
 * random generator, so a picture looks the same whenever it is redrawn. Shapes are built up from
 * back to front, usually shadow, body, rim and highlight.
 */
#include "ui/art/UiArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;
using Rgba = platform::ProceduralArt::Rgba;

namespace {

// A full turn in radians.
constexpr double kTau = 6.283185307179586;

// Reads the digits at the end of a name: "map_stars_2" gives 2, and a name without any gives 0, so
// callers can't tell a missing number from a real 0. They clamp or wrap the result before using it
// as a choice. A number too large for an int makes std::stoi throw.
int TrailingNumber(std::string_view name) {
  std::size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  // Must come before the conversion, as std::stoi throws on an empty string.
  if (i == name.size()) return 0;
  return std::stoi(std::string(name.substr(i)));
}

// A fixed pseudo-random sequence, so every run draws the same picture.
double Hash01(int i, int salt) {
  // The large factor leaves a fraction that jumps about from one i to the next, while a different
  // salt gives another sequence. Subtracting the floor keeps negative values in range too: -3.25
  // becomes 0.75, so the result is at least 0 and below 1.
  const double v = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
  return v - std::floor(v);
}

void Backdrop(cairo_t* cr, int w, int h, std::string_view) {
  cairo_rectangle(cr, 0, 0, w, h);
  ProceduralArt::FillVerticalGradient(cr, {0.36, 0.74, 0.93, 1}, {0.12, 0.45, 0.74, 1}, 0, h);
  // Gentle sea ripples and soft lights.
  cairo_set_line_width(cr, std::max(1.0, w * 0.004));
  for (int i = 0; i < 26; ++i) {
    // Here len is half a ripple's length: at a width of 1000 it lies between 40 and 90, so ripples
    // are 80 to 180 long. Those near the border simply run off the picture.
    const double x = Hash01(i, 1) * w, y = Hash01(i, 2) * h, len = (0.04 + 0.05 * Hash01(i, 3)) * w;
    cairo_move_to(cr, x - len, y);
    cairo_curve_to(cr, x - len / 2, y - len * 0.12, x + len / 2, y - len * 0.12, x + len, y);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_stroke(cr);
  }
  // Salts 4 to 6 keep the lights independent of the ripples, which use 1 to 3; shared salts would
  // put lights on top of ripples.
  for (int i = 0; i < 12; ++i) {
    const double x = Hash01(i, 4) * w, y = Hash01(i, 5) * h, r = (0.05 + 0.08 * Hash01(i, 6)) * w;
    ProceduralArt::Circle(cr, x, y, r);
    ProceduralArt::FillRadialGlow(cr, x, y, r, {1, 1, 1, 0.12}, {1, 1, 1, 0});
  }
}

void Black(cairo_t* cr, int w, int h, std::string_view) {
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
}

// A dark vignette; the five masks differ in how far the light reaches.
void PopMask(cairo_t* cr, int w, int h, std::string_view name) {
  // A name without a number counts as mask 1, and numbers above 5 as mask 5.
  const int k = std::clamp(TrailingNumber(name), 1, 5);
  cairo_rectangle(cr, 0, 0, w, h);
  // For 600 by 1000 the outer radius is 590 for mask 1 and 750 for mask 5. Beyond it cairo extends
  // a gradient's last colour, so the far corners are solid black. The centre is dimmed as well, at
  // 0.55.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h * 0.45, std::min(w, h) * 0.1, w / 2.0,
                                                   h * 0.45, std::max(w, h) * (0.55 + 0.04 * k));
  cairo_pattern_add_color_stop_rgba(p, 0, 0.05, 0.02, 0.12, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to its source, so the one from the create call has to be
  // given back here or the pattern leaks.
  cairo_pattern_destroy(p);
}

// The ending alone decides, so "btn_green" and "btn_wide_green" share a colour. Other names get a
// colour derived from the whole name, so a new button still shows up without an entry here.
Rgba ButtonColour(std::string_view name) {
  if (name.ends_with("green")) return {0.36, 0.80, 0.24, 1};
  if (name.ends_with("orange")) return {0.99, 0.62, 0.13, 1};
  if (name.ends_with("blue")) return {0.23, 0.60, 0.96, 1};
  if (name.ends_with("red")) return {0.93, 0.29, 0.29, 1};
  if (name.ends_with("purple")) return {0.64, 0.38, 0.92, 1};
  return ProceduralArt::ColourFromName(name);
}

// A glossy pill button with a darker lip below.
void Button(cairo_t* cr, int w, int h, std::string_view name) {
  const Rgba c = ButtonColour(name);
  // At a height of 100 the pad is 5. The darker lip spans y 11 to 97 and the face 5 to 89, so 8
  // units of lip show below. The two height terms have to be changed together to keep that edge.
  const double pad = std::max(1.0, h * 0.05), r = (h - 2 * pad) * 0.42;
  ProceduralArt::RoundedRect(cr, pad, pad + h * 0.06, w - 2 * pad, h - 2 * pad - h * 0.04, r);
  ProceduralArt::SetColour(cr, ProceduralArt::Shade(c, 0.55));
  cairo_fill(cr);
  ProceduralArt::RoundedRect(cr, pad, pad, w - 2 * pad, h - 2 * pad - h * 0.06, r);
  ProceduralArt::FillVerticalGradient(cr, ProceduralArt::Shade(c, 1.25), c, pad, h - pad);
  ProceduralArt::RoundedRect(cr, pad, pad, w - 2 * pad, h - 2 * pad - h * 0.06, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_set_line_width(cr, std::max(1.0, h * 0.04));
  cairo_stroke(cr);
  // The gloss is inset by 0.12 h more than the face on both sides, and its radius is half its
  // height, which makes its ends round. It needs a button wider than about 0.34 h.
  ProceduralArt::RoundedRect(cr, pad + h * 0.12, pad + h * 0.08, w - 2 * pad - h * 0.24, h * 0.3,
                             h * 0.15);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

// The shadow, 0.08 r lower, reaches furthest, to 0.475 of the shorter side from the centre, so
// nothing is cut off at the edge.
void CloseButton(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) * 0.44, cx = w / 2.0, cy = h / 2.0;
  ProceduralArt::Circle(cr, cx, cy + r * 0.08, r);
  cairo_set_source_rgba(cr, 0.45, 0.08, 0.1, 1);
  cairo_fill(cr);
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillVerticalGradient(cr, {1, 0.45, 0.42, 1}, {0.85, 0.16, 0.2, 1}, cy - r, cy + r);
  ProceduralArt::Circle(cr, cx, cy, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, r * 0.14);
  cairo_stroke(cr);
  // Half the cross's width. An arm ends about 0.59 r from the centre and its round cap adds 0.12
  // r, which stays clear of the white rim starting at 0.93 r.
  const double a = r * 0.42;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 0.24);
  cairo_move_to(cr, cx - a, cy - a);
  cairo_line_to(cr, cx + a, cy + a);
  cairo_move_to(cr, cx + a, cy - a);
  cairo_line_to(cr, cx - a, cy + a);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_stroke(cr);
}

// A cream window with a wooden frame and a ribbon band at the top.
void WindowPanel(cairo_t* cr, int w, int h, std::string_view) {
  // One hundredth of the shorter side, used for both directions so that the frame is equally thick
  // all round. At 400 by 600 it is 4: the wood shows 3.5 u, or 14, on all sides, and the shadow
  // hangs 2 u, or 8, below it.
  const double u = std::min(w, h) / 100.0, r = 7 * u;
  ProceduralArt::RoundedRect(cr, 2 * u, 4 * u, w - 4 * u, h - 5 * u, r);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  ProceduralArt::RoundedRect(cr, 2 * u, 2 * u, w - 4 * u, h - 5 * u, r);
  ProceduralArt::FillVerticalGradient(cr, {0.78, 0.50, 0.26, 1}, {0.55, 0.32, 0.15, 1}, 0, h);
  ProceduralArt::RoundedRect(cr, 5.5 * u, 5.5 * u, w - 11 * u, h - 12 * u, r * 0.7);
  ProceduralArt::FillVerticalGradient(cr, {1.0, 0.97, 0.88, 1}, {0.98, 0.89, 0.72, 1}, 0, h);
  // Little sparkles on the paper.
  for (int i = 0; i < 10; ++i) {
    // The ranges keep the sparkles off the frame and out of the top quarter.
    const double x = (0.12 + 0.76 * Hash01(i, 7)) * w, y = (0.25 + 0.65 * Hash01(i, 8)) * h;
    ProceduralArt::Star(cr, x, y, 1.6 * u, 0.6 * u, 4);
    cairo_set_source_rgba(cr, 1, 0.85, 0.5, 0.35);
    cairo_fill(cr);
  }
}

// The tails go first so that the band hides their inner ends. At a height of 100 a tail is 45 wide
// with its notch 18 in, and the band starts at 27 and ends at y 80, leaving the tails to hang 20
// below it.
void Ribbon(cairo_t* cr, int w, int h, std::string_view) {
  const double tail = h * 0.45;
  cairo_move_to(cr, 0, h * 0.25);
  cairo_line_to(cr, tail, h * 0.25);
  cairo_line_to(cr, tail, h);
  cairo_line_to(cr, 0, h);
  cairo_line_to(cr, tail * 0.4, h * 0.62);
  cairo_close_path(cr);
  // The right tail mirrors the left one. Both are closed outlines in the same path, so a single
  // fill paints them.
  cairo_move_to(cr, w, h * 0.25);
  cairo_line_to(cr, w - tail, h * 0.25);
  cairo_line_to(cr, w - tail, h);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, w - tail * 0.4, h * 0.62);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 0.62, 0.1, 0.22, 1);
  cairo_fill(cr);
  ProceduralArt::RoundedRect(cr, tail * 0.6, 0, w - tail * 1.2, h * 0.8, h * 0.2);
  ProceduralArt::FillVerticalGradient(cr, {1, 0.45, 0.55, 1}, {0.86, 0.18, 0.36, 1}, 0, h * 0.8);
  ProceduralArt::RoundedRect(cr, tail * 0.6, 0, w - tail * 1.2, h * 0.8, h * 0.2);
  cairo_set_source_rgba(cr, 1, 0.85, 0.9, 0.8);
  cairo_set_line_width(cr, std::max(1.0, h * 0.05));
  cairo_stroke(cr);
}

// Lays down the path and paints nothing; the caller fills or strokes it. The start angle of minus
// a quarter turn is straight up, as y points down.
void StarShape(cairo_t* cr, double cx, double cy, double r) {
  ProceduralArt::Star(cr, cx, cy, r, r * 0.48, 5, -kTau / 4);
}

void GoldStar(cairo_t* cr, int w, int h, std::string_view) {
  // The centre is a little below the middle because a star standing on two points reaches a full r
  // upwards but only about 0.81 r downwards.
  const double r = std::min(w, h) * 0.47, cx = w / 2.0, cy = h * 0.52;
  StarShape(cr, cx, cy + r * 0.06, r);
  cairo_set_source_rgba(cr, 0.55, 0.3, 0.02, 0.9);
  cairo_fill(cr);
  StarShape(cr, cx, cy, r);
  ProceduralArt::FillVerticalGradient(cr, {1, 0.95, 0.45, 1}, {1, 0.62, 0.05, 1}, cy - r, cy + r);
  StarShape(cr, cx, cy, r);
  cairo_set_source_rgba(cr, 1, 1, 0.85, 0.9);
  cairo_set_line_width(cr, r * 0.07);
  cairo_stroke(cr);
  ProceduralArt::Circle(cr, cx - r * 0.2, cy - r * 0.25, r * 0.18);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
  cairo_fill(cr);
}

// Three small stars under a stage button, the first N gold.
void MapStars(cairo_t* cr, int w, int h, std::string_view name) {
  // A name without a number gives 0, so all three stars are grey.
  const int filled = std::clamp(TrailingNumber(name), 0, 3);
  // The width limit keeps neighbours from running into each other: at a width of 66 the radius is
  // at most 10 and the centres are 19.8 apart.
  const double r = std::min(w / 6.6, h * 0.5);
  for (int i = 0; i < 3; ++i) {
    // Centres at 0.2, 0.5 and 0.8 of the width, with the middle star raised to form an arch.
    const double cx = w * (0.2 + 0.3 * i), cy = h * 0.5 + (i == 1 ? -h * 0.12 : h * 0.05);
    StarShape(cr, cx, cy, r);
    if (i < filled) {
      ProceduralArt::FillVerticalGradient(cr, {1, 0.95, 0.4, 1}, {1, 0.6, 0.05, 1}, cy - r, cy + r);
    } else {
      cairo_set_source_rgba(cr, 0.3, 0.28, 0.35, 0.75);
      cairo_fill(cr);
    }
    StarShape(cr, cx, cy, r);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, r * 0.14);
    cairo_stroke(cr);
  }
}

// An open stage: a round candy button.
void StageOn(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) * 0.45, cx = w / 2.0, cy = h / 2.0 - r * 0.04;
  ProceduralArt::Circle(cr, cx, cy + r * 0.12, r);
  cairo_set_source_rgba(cr, 0.5, 0.12, 0.32, 0.9);
  cairo_fill(cr);
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillVerticalGradient(cr, {1, 0.6, 0.78, 1}, {0.9, 0.22, 0.52, 1}, cy - r, cy + r);
  // The ring is 0.1 r wide around 0.92 r, so it ends at 0.97 r and leaves a thin pink edge
  // outside.
  ProceduralArt::Circle(cr, cx, cy, r * 0.92);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy - r * 0.45);
  cairo_scale(cr, r * 0.55, r * 0.26);
  cairo_arc(cr, 0, 0, 1, 0, kTau);
  // Cairo fixes path points when they are added, so the unit circle stays the flat ellipse made by
  // the scale after the restore. The later fill works with the normal transform again.
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

// Uses the same radius as StageOn, so a stage keeps its size when its picture is swapped.
void StageOff(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) * 0.45;
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r);
  cairo_set_source_rgba(cr, 0.55, 0.55, 0.6, 1);
  cairo_fill(cr);
}

// Where a stage waits to be opened: a stone pad with a padlock.
void StagePad(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) * 0.4, cx = w / 2.0, cy = h / 2.0;
  ProceduralArt::Circle(cr, cx, cy + r * 0.12, r);
  cairo_set_source_rgba(cr, 0.15, 0.2, 0.18, 0.55);
  cairo_fill(cr);
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillVerticalGradient(cr, {0.8, 0.8, 0.78, 1}, {0.55, 0.56, 0.58, 1}, cy - r,
                                      cy + r);
  ProceduralArt::Circle(cr, cx, cy, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
  cairo_set_line_width(cr, r * 0.08);
  cairo_stroke(cr);
  // Padlock.
  const double bw = r * 0.8, bh = r * 0.62, bx = cx - bw / 2, by = cy - bh * 0.2;
  cairo_set_line_width(cr, r * 0.16);
  // From half a turn to a full turn runs over the top, as y points down, so this is the upper half
  // of a ring. Its two ends stand on the top edge of the body drawn next.
  cairo_arc(cr, cx, by, bw * 0.3, kTau / 2, kTau);
  cairo_set_source_rgba(cr, 0.35, 0.36, 0.4, 1);
  cairo_stroke(cr);
  ProceduralArt::RoundedRect(cr, bx, by, bw, bh, r * 0.1);
  ProceduralArt::FillVerticalGradient(cr, {1, 0.82, 0.3, 1}, {0.82, 0.55, 0.1, 1}, by, by + bh);
  ProceduralArt::Circle(cr, cx, by + bh * 0.45, r * 0.09);
  cairo_set_source_rgba(cr, 0.35, 0.22, 0.05, 1);
  cairo_fill(cr);
}

void PathDot(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) * 0.42;
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, 1.0, 0.75);
  // The offset lies inside the flattened space, so the shadow drops by 0.15 r times 0.75, about
  // 0.11 r.
  cairo_arc(cr, 0, r * 0.15, r, 0, kTau);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0.45, 0.32, 0.16, 0.5);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, 1.0, 0.75);
  cairo_arc(cr, 0, 0, r, 0, kTau);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 0.93, 0.74, 1);
  cairo_fill(cr);
}

// Lays down a closed, wobbly ellipse through 14 points and leaves the painting to the caller. The
// wobble depends only on the salt, so calls with the same salt and different radii give outlines
// that follow one another.
void Blob(cairo_t* cr, double cx, double cy, double rx, double ry, int salt) {
  const int n = 14;
  for (int i = 0; i <= n; ++i) {
    const double a = kTau * i / n;
    // The radius varies from 0.86 to 1.06 of the full one. Taking i modulo n makes the last point
    // land on the first, so the outline closes without a step.
    const double k = 0.86 + 0.2 * Hash01(i % n, salt);
    const double x = cx + std::cos(a) * rx * k, y = cy + std::sin(a) * ry * k;
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      const double am = kTau * (i - 0.5) / n;
      // Both control points of a curve sit at this one spot, halfway between its ends, and pull
      // the coast outwards. The 50 keeps these values apart from those of the corner points.
      const double km = 0.95 + 0.15 * Hash01(i + 50, salt);
      cairo_curve_to(cr, cx + std::cos(am) * rx * km * 1.05, cy + std::sin(am) * ry * km * 1.05,
                     cx + std::cos(am) * rx * km * 1.05, cy + std::sin(am) * ry * km * 1.05, x, y);
    }
  }
  cairo_close_path(cr);
}

// The crown comes after the trunk and hides its top: the trunk starts at y - 0.1 s and the crown
// reaches down to y + 0.08 s. Lighter circles towards the upper left suggest light from there.
void Tree(cairo_t* cr, double x, double y, double s, Rgba leaves) {
  cairo_rectangle(cr, x - s * 0.08, y - s * 0.1, s * 0.16, s * 0.45);
  cairo_set_source_rgba(cr, 0.45, 0.28, 0.12, 1);
  cairo_fill(cr);
  ProceduralArt::Circle(cr, x, y - s * 0.3, s * 0.38);
  ProceduralArt::SetColour(cr, ProceduralArt::Shade(leaves, 0.7));
  cairo_fill(cr);
  ProceduralArt::Circle(cr, x - s * 0.06, y - s * 0.36, s * 0.3);
  ProceduralArt::SetColour(cr, leaves);
  cairo_fill(cr);
  ProceduralArt::Circle(cr, x - s * 0.14, y - s * 0.46, s * 0.1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

// One chapter's island; four lands by theme: meadow, candy, autumn, snow.
void Island(cairo_t* cr, int w, int h, std::string_view name) {
  // Islands 1 to 4 take themes 0 to 3 and island 5 starts again at 0. The max comes before the
  // remainder because a missing number gives -1, which would index before the arrays.
  const int theme = std::max(0, TrailingNumber(name) - 1) % 4;
  const Rgba grass[4] = {
      {0.50, 0.82, 0.32, 1}, {0.98, 0.70, 0.82, 1}, {0.93, 0.66, 0.28, 1}, {0.92, 0.96, 1.0, 1}};
  const Rgba leaves[4] = {
      {0.25, 0.65, 0.25, 1}, {0.72, 0.42, 0.85, 1}, {0.85, 0.35, 0.15, 1}, {0.45, 0.70, 0.62, 1}};
  const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.47, ry = h * 0.44;
  // Shadow, beach and grass share one salt so that their coasts run parallel; a different salt for
  // one of them would let the grass spill over the sand.
  Blob(cr, cx, cy + h * 0.025, rx, ry, theme + 11);
  cairo_set_source_rgba(cr, 0.08, 0.3, 0.45, 0.35);
  cairo_fill(cr);
  Blob(cr, cx, cy, rx, ry, theme + 11);
  cairo_set_source_rgba(cr, 0.98, 0.88, 0.62, 1);  // beach
  cairo_fill(cr);
  Blob(cr, cx, cy - h * 0.01, rx * 0.9, ry * 0.88, theme + 11);
  ProceduralArt::FillVerticalGradient(cr, ProceduralArt::Shade(grass[theme], 1.1),
                                      ProceduralArt::Shade(grass[theme], 0.85), 0, h);
  // Flowers and trees along the rim, off the path in the middle.
  for (int i = 0; i < 18; ++i) {
    const double a = kTau * Hash01(i, theme + 20);
    // Between 0.68 and 0.82 of the radii, which is inside the grass and away from the centre.
    const double k = 0.68 + 0.14 * Hash01(i, theme + 21);
    const double x = cx + std::cos(a) * rx * k, y = cy + std::sin(a) * ry * k;
    // Of the 18 items the 6 with an index divisible by 3 become trees and the other 12 flowers.
    if (i % 3 == 0) {
      Tree(cr, x, y, w * 0.09, leaves[theme]);
    } else {
      ProceduralArt::Circle(cr, x, y, w * 0.012);
      cairo_set_source_rgba(cr, 1, 1, Hash01(i, 3) > 0.5 ? 1 : 0.4, 0.9);
      cairo_fill(cr);
    }
  }
}

void Cloud(cairo_t* cr, int w, int h, std::string_view name) {
  // The number seeds the shape, so differently numbered clouds differ.
  const int salt = TrailingNumber(name);
  const int puffs = 7;
  // All the shadows are painted before any white puff. In a single pass the shadow of one puff
  // would darken the white of its neighbour.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < puffs; ++i) {
      const double x = w * (0.14 + 0.72 * i / (puffs - 1));
      const double y = h * (0.52 + 0.12 * (Hash01(i, salt) - 0.5));
      // Puffs have a radius of 0.26 to 0.40 h, and the two at the ends are cut to 0.7 of that so
      // the cloud tapers.
      const double r =
          h * (0.26 + 0.14 * Hash01(i, salt + 5)) * (i == 0 || i == puffs - 1 ? 0.7 : 1);
      ProceduralArt::Circle(cr, x, y + (pass == 0 ? h * 0.06 : 0), r);
      if (pass == 0) {
        cairo_set_source_rgba(cr, 0.6, 0.7, 0.85, 0.8);
      } else {
        cairo_set_source_rgba(cr, 1, 1, 1, 0.97);
      }
      cairo_fill(cr);
    }
  }
}

// The props' painters also include a Coin and a Button; both sets sit in unnamed namespaces, so
// the names don't clash.
void Coin(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) * 0.44, cx = w / 2.0, cy = h / 2.0;
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillVerticalGradient(cr, {1, 0.9, 0.35, 1}, {0.9, 0.55, 0.05, 1}, cy - r, cy + r);
  ProceduralArt::Circle(cr, cx, cy, r * 0.72);
  cairo_set_source_rgba(cr, 0.75, 0.45, 0.02, 0.8);
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  StarShape(cr, cx, cy, r * 0.42);
  cairo_set_source_rgba(cr, 1, 0.97, 0.7, 1);
  cairo_fill(cr);
}

void Heart(cairo_t* cr, int w, int h, std::string_view) {
  const double s = std::min(w, h), cx = w / 2.0, top = h * 0.3;
  // The outline is needed twice, for the fill and for the rim. It climbs from the bottom tip round
  // the left lobe to the notch at 0.3 h and returns by the mirrored right lobe.
  auto path = [&] {
    cairo_move_to(cr, cx, h * 0.9);
    cairo_curve_to(cr, cx - s * 0.6, h * 0.5, cx - s * 0.45, h * 0.02, cx, top);
    cairo_curve_to(cr, cx + s * 0.45, h * 0.02, cx + s * 0.6, h * 0.5, cx, h * 0.9);
    cairo_close_path(cr);
  };
  path();
  ProceduralArt::FillVerticalGradient(cr, {1, 0.45, 0.5, 1}, {0.85, 0.08, 0.2, 1}, 0, h);
  path();
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, s * 0.06);
  cairo_stroke(cr);
}

// A dark translucent capsule behind a counter of the top bar.
void Capsule(cairo_t* cr, int w, int h, std::string_view) {
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
  cairo_set_source_rgba(cr, 0.1, 0.12, 0.3, 0.55);
  // Keeps the path so that the rim can follow the same outline.
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
  cairo_set_line_width(cr, std::max(1.0, h * 0.06));
  cairo_stroke(cr);
}

// The post starts at half the height and the board reaches down to 0.62 h, so drawing the board
// second hides the joint.
void Sign(cairo_t* cr, int w, int h, std::string_view) {
  cairo_rectangle(cr, w * 0.46, h * 0.5, w * 0.08, h * 0.5);
  cairo_set_source_rgba(cr, 0.45, 0.28, 0.12, 1);
  cairo_fill(cr);
  ProceduralArt::RoundedRect(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.58, h * 0.12);
  ProceduralArt::FillVerticalGradient(cr, {0.86, 0.6, 0.32, 1}, {0.66, 0.42, 0.2, 1}, 0, h * 0.6);
  ProceduralArt::RoundedRect(cr, w * 0.04, h * 0.04, w * 0.92, h * 0.58, h * 0.12);
  cairo_set_source_rgba(cr, 0.4, 0.22, 0.08, 1);
  cairo_set_line_width(cr, std::max(1.0, h * 0.05));
  cairo_stroke(cr);
}

// The title's glowing logo plate.
void LogoPlate(cairo_t* cr, int w, int h, std::string_view) {
  ProceduralArt::RoundedRect(cr, w * 0.02, h * 0.08, w * 0.96, h * 0.84, h * 0.4);
  cairo_set_source_rgba(cr, 0.32, 0.08, 0.42, 0.9);
  cairo_fill(cr);
  // The same plate 0.04 h higher, which leaves the dark one showing as a lower edge.
  ProceduralArt::RoundedRect(cr, w * 0.02, h * 0.04, w * 0.96, h * 0.84, h * 0.4);
  ProceduralArt::FillVerticalGradient(cr, {0.98, 0.5, 0.78, 1}, {0.6, 0.2, 0.78, 1}, 0, h);
  ProceduralArt::RoundedRect(cr, w * 0.02, h * 0.04, w * 0.96, h * 0.84, h * 0.4);
  cairo_set_source_rgba(cr, 1, 0.9, 0.5, 1);
  cairo_set_line_width(cr, h * 0.05);
  cairo_stroke(cr);
  for (int i = 0; i < 7; ++i) {
    const double x = w * (0.08 + 0.84 * Hash01(i, 40)), y = h * (0.12 + 0.7 * Hash01(i, 41));
    ProceduralArt::Star(cr, x, y, h * 0.05, h * 0.018, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_fill(cr);
  }
}

// The colour fades to zero opacity at the radius, so the glow has no visible border.
void Glow(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) / 2.0;
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r);
  ProceduralArt::FillRadialGlow(cr, w / 2.0, h / 2.0, r, {1, 0.95, 0.7, 0.8}, {1, 0.9, 0.5, 0});
}

}  // namespace

void UiArt::Register() {
  ProceduralArt::Register("ui_backdrop", Backdrop);
  ProceduralArt::Register("ui_black", Black);
  // Covers as large as the screen: flat black takes few texels, the soft
  // masks a quarter.
  ProceduralArt::SetCoarse("ui_black", 32);
  ProceduralArt::RegisterPrefix("PopWindowMask", PopMask);
  // Coarseness is set by full name, so the loop has to match the range PopMask clamps to; another
  // mask means changing both.
  for (int k = 1; k <= 5; ++k) ProceduralArt::SetCoarse("PopWindowMask" + std::to_string(k), 4);
  ProceduralArt::RegisterPrefix("btn_", Button);
  // This name falls under the "btn_" prefix too, so the cross depends on the full name taking
  // precedence over the prefix.
  ProceduralArt::Register("btn_close", CloseButton);
  ProceduralArt::Register("window_panel", WindowPanel);
  ProceduralArt::Register("window_ribbon", Ribbon);
  ProceduralArt::Register("star", GoldStar);
  ProceduralArt::RegisterPrefix("map_stars_", MapStars);
  ProceduralArt::Register("StageOn", StageOn);
  ProceduralArt::Register("StageOff", StageOff);
  ProceduralArt::Register("stage_pad", StagePad);
  ProceduralArt::Register("map_dot", PathDot);
  ProceduralArt::RegisterPrefix("map_island_", Island);
  ProceduralArt::RegisterPrefix("map_cloud", Cloud);
  ProceduralArt::Register("icon_coin", Coin);
  ProceduralArt::Register("icon_heart", Heart);
  ProceduralArt::Register("ui_capsule", Capsule);
  ProceduralArt::Register("map_sign", Sign);
  ProceduralArt::Register("title_logo", LogoPlate);
  ProceduralArt::Register("ui_glow", Glow);
}

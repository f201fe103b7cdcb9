/*
 * Paints the board's pieces, floors, effects, counters and backdrop as cairo paths, and registers
 * the painters with ProceduralArt under the sprite names they serve. The painters share one
 * signature of context, size and name, so a single function can cover a family of names and read
 * the kind, grade or state out of the name's text. Within a call the context carries path, colour
 * and line width from step to step, and parts painted later cover earlier ones, so the order of
 * the steps is the stacking order.
 */
#include "pieces/BoardArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "pieces/CellArt.h"
#include "pieces/PieceArt.h"
#include "pieces/PieceBurst.h"
#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;
using Rgba = platform::ProceduralArt::Rgba;

namespace {

constexpr double kPi = std::numbers::pi;

// Paints the current path in one colour and empties it, since cairo_fill clears the path. A caller
// that wants an outline as well has to lay the shape down again before stroking.
void Fill(cairo_t* cr, Rgba c) {
  ProceduralArt::SetColour(cr, c);
  cairo_fill(cr);
}

// The sixth character picks the kind, so "Fruit3Power" gives 3. A shorter name falls back to 1,
// and other characters are clamped into 1 to 7.
void DrawFruit(cairo_t* cr, int w, int h, std::string_view name) {
  // "FruitN" (lit), "FruitNOff" (at rest), "FruitNPower" or "FruitNGather".
  const int kind = std::clamp(name.size() > 5 ? name[5] - '0' : 1, 1, 7);
  const bool off = name.ends_with("Off");
  const bool power = name.ends_with("Power");
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.42;
  // The halo ends at 0.42 * 1.18, about 0.496 of the smaller side, so it just fits inside the
  // picture. Its alpha falls to 0 there, so no rim shows.
  if (!off) {
    ProceduralArt::Circle(cr, cx, cy, r * 1.18);
    ProceduralArt::FillRadialGlow(cr, cx, cy, r * 1.18, {1, 1, 0.85, power ? 0.75 : 0.6},
                                  {1, 1, 0.85, 0});
  }
  PieceArt::DrawKind(cr, kind, cx, cy, r, off ? 1.0 : 1.12);
  if (power) {
    // A bright ring with four sparks marks a power fruit.
    ProceduralArt::Circle(cr, cx, cy, r * 1.12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, std::max(1.5, r * 0.10));
    cairo_stroke(cr);
    ProceduralArt::Star(cr, cx, cy, r * 0.45, r * 0.12, 4, kPi / 4);
    Fill(cr, {1, 1, 1, 0.95});
  }
}

void DrawSuper(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.42;
  // Six wedges of 60 degrees in the colours of kinds 1 to 6. Each starts at the centre and is
  // closed back to it, so the fill covers a whole slice and not just the part between arc and
  // chord.
  for (int i = 0; i < 6; ++i) {
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, i * kPi / 3, (i + 1) * kPi / 3);
    cairo_close_path(cr);
    Fill(cr, PieceArt::KindColour(i + 1));
  }
  ProceduralArt::Circle(cr, cx, cy, r * 0.45);
  ProceduralArt::FillRadialGlow(cr, cx, cy, r * 0.45, {1, 1, 1, 1}, {1, 1, 1, 0.3});
  ProceduralArt::Circle(cr, cx, cy, r);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, std::max(1.0, r * 0.08));
  cairo_stroke(cr);
}

void Eyes(cairo_t* cr, double cx, double cy, double r) {
  for (int s = -1; s <= 1; s += 2) {
    ProceduralArt::Circle(cr, cx + s * r * 0.32, cy, r * 0.2);
    Fill(cr, {1, 1, 1, 1});
    ProceduralArt::Circle(cr, cx + s * r * 0.3, cy + r * 0.04, r * 0.09);
    Fill(cr, {0.05, 0.05, 0.05, 1});
  }
}

// An enemy shows the hits it still takes twice over: by its colour (crimson,
// purple, pale violet) and by as many white pips under its eyes.
void DrawEnemy(cairo_t* cr, int w, int h, std::string_view name) {
  // The last character is the grade, so the name must not be empty. The clamp keeps g a valid
  // index into the three colour tables below.
  const int grade = std::clamp(name.back() - '0', 1, 3);  // E1 weakest
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.36;
  static constexpr Rgba kSpikes[3] = {
      {0.45, 0.40, 0.75, 1}, {0.42, 0.10, 0.50, 1}, {0.55, 0.05, 0.18, 1}};
  static constexpr Rgba kLight[3] = {
      {0.85, 0.82, 1.00, 1}, {0.78, 0.40, 0.90, 1}, {0.95, 0.35, 0.45, 1}};
  static constexpr Rgba kDark[3] = {
      {0.50, 0.45, 0.80, 1}, {0.38, 0.08, 0.45, 1}, {0.50, 0.04, 0.15, 1}};
  const int g = grade - 1;
  ProceduralArt::Star(cr, cx, cy, r * 1.25, r * 0.9, 6 + 2 * grade);
  Fill(cr, kSpikes[g]);
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillRadialGlow(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, kLight[g], kDark[g]);
  Eyes(cr, cx, cy - r * 0.25, r);
  const double pip = r * 0.17, step = r * 0.48;
  // Subtracting (grade - 1) / 2.0 centres the row: grade 2 puts its pips at -0.5 and 0.5 steps,
  // grade 3 at -1, 0 and 1. In whole numbers the division would push grade 2 off centre.
  for (int i = 0; i < grade; ++i) {
    const double px = cx + (i - (grade - 1) / 2.0) * step, py = cy + r * 0.45;
    ProceduralArt::Circle(cr, px, py, pip);
    Fill(cr, {1, 1, 1, 1});
    ProceduralArt::Circle(cr, px, py, pip);
    cairo_set_source_rgba(cr, 0.1, 0, 0.1, 1);
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
  }
}

void DrawBug(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.36;
  ProceduralArt::Circle(cr, cx, cy - r * 0.85, r * 0.42);
  Fill(cr, {0.1, 0.1, 0.1, 1});
  ProceduralArt::Circle(cr, cx, cy + r * 0.1, r);
  Fill(cr, {0.85, 0.12, 0.10, 1});
  cairo_move_to(cr, cx, cy - r * 0.9);
  cairo_line_to(cr, cx, cy + r * 1.1);
  cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 1);
  cairo_set_line_width(cr, std::max(1.0, r * 0.1));
  cairo_stroke(cr);
  // Spot positions are fractions of the body radius, measured from the picture's centre.
  const double spots[4][2] = {{-0.45, -0.2}, {0.45, -0.2}, {-0.4, 0.45}, {0.4, 0.45}};
  for (const auto& s : spots) {
    ProceduralArt::Circle(cr, cx + s[0] * r, cy + s[1] * r, r * 0.17);
    Fill(cr, {0.1, 0.1, 0.1, 1});
  }
}

void DrawEgg(cairo_t* cr, int w, int h, std::string_view name) {
  const int grade = std::clamp(name.back() - '0', 1, 3);
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.36;
  // The egg is a circle squeezed to 0.8 of its width. The path keeps that shape after
  // cairo_restore, while the gradient that follows works in unscaled coordinates.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 0.8, 1.0);
  cairo_arc(cr, 0, 0, r * 1.1, 0, 2 * kPi);
  cairo_restore(cr);
  ProceduralArt::FillRadialGlow(cr, cx - r * 0.3, cy - r * 0.4, r * 1.5, {1, 0.98, 0.9, 1},
                                {0.85, 0.75, 0.55, 1});
  // Cracks grow with the grade.
  cairo_set_source_rgba(cr, 0.45, 0.3, 0.15, 1);
  cairo_set_line_width(cr, std::max(1.0, r * 0.07));
  // Grade 1 is whole, grade 2 has one crack above the middle and grade 3 a second one below. A
  // crack runs from -0.6r to 0.6r in six steps of 0.2r, with odd points 0.14r up and even ones
  // 0.14r down.
  for (int i = 1; i < grade; ++i) {
    const double y = cy + (i == 1 ? -r * 0.2 : r * 0.3);
    cairo_move_to(cr, cx - r * 0.6, y);
    for (int k = 1; k <= 6; ++k)
      cairo_line_to(cr, cx - r * 0.6 + k * r * 0.2, y + (k % 2 ? -1 : 1) * r * 0.14);
    cairo_stroke(cr);
  }
}

// A flower opens with its grade: a small pale bud on leaves, a pink flower,
// then the full magenta bloom that is gathered at the next hit.
void DrawFlower(cairo_t* cr, int w, int h, std::string_view name) {
  const int grade = std::clamp(name.back() - '0', 1, 3);
  const double cx = w / 2.0, cy = h / 2.0;
  const double r = std::min(w, h) * (0.24 + 0.07 * grade);
  static constexpr Rgba kPetal[3] = {
      {1.00, 0.86, 0.92, 1}, {1.00, 0.50, 0.72, 1}, {0.90, 0.16, 0.55, 1}};
  // The leaves go first so that the petals cover their inner ends. A unit circle is moved, turned
  // and stretched to 0.55r by 0.25r. The scale call has to follow the rotate call: the other way
  // round only the circle would turn, and the leaf would lie level.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, cx + s * r * 0.75, cy + r * 0.75);
    cairo_rotate(cr, s * 0.6);
    cairo_scale(cr, r * 0.55, r * 0.25);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    Fill(cr, {0.25, 0.65, 0.25, 1});
  }
  // Five, six or seven petals, evenly spaced. They reach from 0.22r to 0.98r, and the yellow heart
  // of 0.35r drawn next hides their inner edges.
  const int petals = 4 + grade;
  for (int i = 0; i < petals; ++i) {
    const double a = i * 2 * kPi / petals;
    ProceduralArt::Circle(cr, cx + std::cos(a) * r * 0.6, cy + std::sin(a) * r * 0.6, r * 0.38);
    Fill(cr, kPetal[grade - 1]);
  }
  ProceduralArt::Circle(cr, cx, cy, r * 0.35);
  Fill(cr, {1, 0.85, 0.2, 1});
  if (grade == 3) {
    // The ripe bloom glows.
    cairo_set_source_rgba(cr, 1, 1, 0.8, 0.9);
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    ProceduralArt::Circle(cr, cx, cy, r * 1.05);
    cairo_stroke(cr);
  }
}

void DrawPig(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.38;
  // The ears come before the head so that it covers their inner parts.
  for (int s = -1; s <= 1; s += 2) {
    ProceduralArt::RegularPolygon(cr, cx + s * r * 0.6, cy - r * 0.75, r * 0.35, 3);
    Fill(cr, {0.95, 0.55, 0.65, 1});
  }
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillRadialGlow(cr, cx - r * 0.3, cy - r * 0.3, r * 1.4, {1, 0.8, 0.85, 1},
                                {0.95, 0.55, 0.65, 1});
  cairo_save(cr);
  cairo_translate(cr, cx, cy + r * 0.3);
  cairo_scale(cr, 1.0, 0.7);
  cairo_arc(cr, 0, 0, r * 0.4, 0, 2 * kPi);
  cairo_restore(cr);
  Fill(cr, {0.85, 0.4, 0.5, 1});
  for (int s = -1; s <= 1; s += 2) {
    ProceduralArt::Circle(cr, cx + s * r * 0.15, cy + r * 0.3, r * 0.08);
    Fill(cr, {0.4, 0.1, 0.2, 1});
    ProceduralArt::Circle(cr, cx + s * r * 0.4, cy - r * 0.25, r * 0.1);
    Fill(cr, {0.1, 0.05, 0.05, 1});
  }
}

// The start of the name decides, so "caseRedJewel" is red. "caseFull", like a name that matches no
// prefix, gets gold.
Rgba CaseColour(std::string_view name) {
  if (name.starts_with("caseRed")) return {0.9, 0.2, 0.25, 1};
  if (name.starts_with("caseBlue")) return {0.25, 0.5, 0.95, 1};
  if (name.starts_with("caseWhite")) return {0.95, 0.95, 0.98, 1};
  if (name.starts_with("caseGreen")) return {0.3, 0.8, 0.35, 1};
  if (name.starts_with("casePurple")) return {0.7, 0.35, 0.9, 1};
  return {1.0, 0.8, 0.2, 1};
}

void DrawCase(cairo_t* cr, int w, int h, std::string_view name) {
  const double s = std::min(w, h);
  // Centred even when w and h differ: at 100 by 80 the side is 67.2, x0 is 16.4 and y0 is 6.4.
  const double x0 = (w - s * 0.84) / 2, y0 = (h - s * 0.84) / 2, side = s * 0.84;
  ProceduralArt::RoundedRect(cr, x0, y0, side, side, side * 0.14);
  ProceduralArt::FillVerticalGradient(cr, {0.62, 0.42, 0.22, 1}, {0.38, 0.22, 0.10, 1}, y0,
                                      y0 + side);
  ProceduralArt::RoundedRect(cr, x0 + side * 0.14, y0 + side * 0.14, side * 0.72, side * 0.72,
                             side * 0.1);
  Fill(cr, {0.1, 0.06, 0.03, 0.8});
  const bool full = name == "caseFull";
  ProceduralArt::Gem(cr, w / 2.0, h / 2.0, side * (full ? 0.3 : 0.22), 6, CaseColour(name));
}

void DrawKey(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.38;
  cairo_set_source_rgba(cr, 0.98, 0.8, 0.2, 1);
  cairo_set_line_width(cr, std::max(2.0, r * 0.22));
  cairo_arc(cr, cx - r * 0.45, cy, r * 0.38, 0, 2 * kPi);
  cairo_stroke(cr);
  // The shaft starts at -0.07r because that is the ring's right edge, -0.45r + 0.38r. Moving or
  // resizing the ring means moving this point too.
  cairo_move_to(cr, cx - r * 0.07, cy);
  cairo_line_to(cr, cx + r, cy);
  cairo_move_to(cr, cx + r * 0.75, cy);
  cairo_line_to(cr, cx + r * 0.75, cy + r * 0.4);
  cairo_move_to(cr, cx + r * 0.45, cy);
  cairo_line_to(cr, cx + r * 0.45, cy + r * 0.3);
  cairo_stroke(cr);
}

void DrawBlackHole(cairo_t* cr, int w, int h, std::string_view name) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.42;
  const bool closed = name == "blackHoleClose";
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillRadialGlow(cr, cx, cy, r, {0, 0, 0, 1}, {0.35, 0.15, 0.55, 1});
  // The lid stops at 0.9r so that a purple rim still shows, and the early return leaves out the
  // spiral.
  if (closed) {
    ProceduralArt::Circle(cr, cx, cy, r * 0.9);
    Fill(cr, {0.3, 0.3, 0.35, 1});
    return;
  }
  cairo_set_source_rgba(cr, 0.75, 0.55, 1, 0.8);
  cairo_set_line_width(cr, std::max(1.0, r * 0.08));
  // Three arms, 120 degrees apart, each made of 20 short lines. Along an arm t runs from 0 to 1
  // while the angle turns by 3 radians and the radius grows from 0.15r to 0.95r, which bends it
  // into a spiral.
  for (int arm = 0; arm < 3; ++arm) {
    for (int i = 0; i <= 20; ++i) {
      const double t = i / 20.0, a = arm * 2 * kPi / 3 + t * 3.0, rr = r * (0.15 + 0.8 * t);
      if (i == 0)
        cairo_move_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
      else
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_stroke(cr);
  }
}

void DrawMine(cairo_t* cr, int w, int h, std::string_view name) {
  const int grade = std::clamp(name.back() - '0', 1, 3);
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.3;
  ProceduralArt::Star(cr, cx, cy, r * 1.45, r * 0.8, 8);
  Fill(cr, {0.85, 0.88, 0.95, 1});
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillRadialGlow(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, {1, 1, 1, 1},
                                {0.6, 0.65, 0.75, 1});
  // One red light per grade; at three the mine is about to burst.
  for (int i = 0; i < grade; ++i) {
    // Centred like an enemy's pips. At grade 3 the outer lights reach 0.62r + 0.24r = 0.86r and so
    // stay on the body.
    ProceduralArt::Circle(cr, cx + (i - (grade - 1) / 2.0) * r * 0.62, cy, r * 0.24);
    Fill(cr, {0.9, 0.12, 0.12, 1});
  }
}

void DrawDiamond(cairo_t* cr, int w, int h, std::string_view) {
  ProceduralArt::Gem(cr, w / 2.0, h / 2.0, std::min(w, h) * 0.42, 8, {0.55, 0.92, 1.0, 1});
}

// One chain of links from (x0, y0) to (x1, y1): flat rings alternating
// with links seen edge-on, a dark outline under a metal face.
void ChainLine(cairo_t* cr, double x0, double y0, double x1, double y1, double link, Rgba metal) {
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  // Links stand about 0.78 of a link apart but are 1.1 long, so they overlap. In a picture 100
  // square the diagonal measures 113.1 with links of 20, and 113.1 / 15.6 = 7.25 gives 7. The
  // minimum of two makes sure that both kinds of link appear.
  const int n = std::max(2, static_cast<int>(len / (link * 0.78)));
  const double angle = std::atan2(dy, dx);
  // The outlines of the whole chain come first, the faces second. If each link were finished in
  // turn, its dark outline would cut across the metal of the link before it.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < n; ++i) {
      const double t = (i + 0.5) / n;
      cairo_save(cr);
      cairo_translate(cr, x0 + dx * t, y0 + dy * t);
      cairo_rotate(cr, angle);
      const bool flat = i % 2 == 0;
      const double a = link * 0.55, b = flat ? link * 0.34 : link * 0.12;
      // The inner save and restore confine the stretching to the path. Stroked under that scale,
      // the line would be thicker along one axis than along the other.
      cairo_save(cr);
      cairo_scale(cr, a, b);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_restore(cr);
      if (pass == 0) {
        cairo_set_source_rgba(cr, 0.08, 0.08, 0.1, 0.85);
        cairo_set_line_width(cr, link * (flat ? 0.28 : 0.3));
      } else {
        const Rgba face = ProceduralArt::Shade(metal, flat ? 1.0 : 0.8);
        cairo_set_source_rgba(cr, face.r, face.g, face.b, face.a);
        cairo_set_line_width(cr, link * (flat ? 0.16 : 0.18));
      }
      cairo_stroke(cr);
      cairo_restore(cr);
    }
  }
}

// "Chain1" to "Chain3": one, two or three crossing chains, darker with each
// grade. "ChainLock": two golden chains held by a padlock.
void DrawChain(cairo_t* cr, int w, int h, std::string_view name) {
  const double m = std::min(w, h) * 0.1, link = std::min(w, h) * 0.2;
  const bool lock = name == "ChainLock";
  // The lock counts as grade 2, which gives it both diagonals. It has to be tested before the last
  // character is read as a digit: the k of "ChainLock" would clamp to 3 and add the level chain.
  const int grade = lock ? 2 : std::clamp(name.back() - '0', 1, 3);
  const Rgba metals[4] = {
      {0.86, 0.88, 0.92, 1}, {0.72, 0.75, 0.82, 1}, {0.55, 0.58, 0.68, 1}, {0.96, 0.78, 0.26, 1}};
  const Rgba metal = lock ? metals[3] : metals[grade - 1];
  ChainLine(cr, m, m, w - m, h - m, link, metal);
  if (grade >= 2) ChainLine(cr, w - m, m, m, h - m, link, metal);
  if (grade >= 3) ChainLine(cr, m * 0.5, h / 2.0, w - m * 0.5, h / 2.0, link, metal);
  if (!lock) return;
  const double cx = w / 2.0, cy = h * 0.58, bw = std::min(w, h) * 0.46;
  // With y pointing down, the arc from pi to 2 pi is the upper half, so the shackle arches over
  // the body. It is stroked twice, dark at 0.2bw and then gold at 0.1bw, which leaves a dark edge
  // of 0.05bw on either side.
  cairo_set_source_rgba(cr, 0.15, 0.1, 0.02, 1);
  cairo_set_line_width(cr, bw * 0.2);
  cairo_arc(cr, cx, cy - bw * 0.3, bw * 0.3, kPi, 2 * kPi);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 0.98, 0.86, 0.4, 1);
  cairo_set_line_width(cr, bw * 0.1);
  cairo_arc(cr, cx, cy - bw * 0.3, bw * 0.3, kPi, 2 * kPi);
  cairo_stroke(cr);
  // The body is painted after the shackle and starts 0.32bw above cy, a little higher than the
  // arch's ends at 0.3bw, so the joins are hidden.
  ProceduralArt::RoundedRect(cr, cx - bw / 2, cy - bw * 0.32, bw, bw * 0.8, bw * 0.12);
  ProceduralArt::FillVerticalGradient(cr, {1.0, 0.86, 0.35, 1}, {0.75, 0.5, 0.1, 1}, cy - bw * 0.32,
                                      cy + bw * 0.48);
  ProceduralArt::Circle(cr, cx, cy, bw * 0.1);
  Fill(cr, {0.2, 0.12, 0.02, 1});
  cairo_rectangle(cr, cx - bw * 0.04, cy, bw * 0.08, bw * 0.24);
  Fill(cr, {0.2, 0.12, 0.02, 1});
}

// A block of ice over the piece: clear in the middle so the piece shows,
// frosted rim, cracks and a glint.
void DrawIce(cairo_t* cr, int w, int h, std::string_view) {
  const double s = std::min(w, h);
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, s * 0.16);
  ProceduralArt::FillRadialGlow(cr, w / 2.0, h / 2.0, s * 0.72, {0.75, 0.92, 1.0, 0.25},
                                {0.6, 0.85, 1.0, 0.7});
  // The inset of 2 makes room for the rim: at a side of 80 the line is 4 wide, and its outer half
  // just reaches the picture's edge.
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, s * 0.16);
  cairo_set_source_rgba(cr, 0.92, 0.98, 1.0, 0.95);
  cairo_set_line_width(cr, std::max(1.5, s * 0.05));
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, std::max(1.0, s * 0.025));
  cairo_move_to(cr, w * 0.62, h * 0.1);
  cairo_line_to(cr, w * 0.55, h * 0.34);
  cairo_line_to(cr, w * 0.72, h * 0.45);
  // Going back to the bend at (0.55w, 0.34h) without a line lets a branch of the crack start there
  // within the same stroke.
  cairo_move_to(cr, w * 0.55, h * 0.34);
  cairo_line_to(cr, w * 0.38, h * 0.4);
  cairo_stroke(cr);
  // The glint needs a stroke of its own because cairo applies the line width in force when it
  // strokes, and this line is thicker than the cracks.
  cairo_move_to(cr, w * 0.16, h * 0.3);
  cairo_line_to(cr, w * 0.3, h * 0.14);
  cairo_set_line_width(cr, std::max(1.5, s * 0.06));
  cairo_stroke(cr);
}

// Stroked glyphs for the counters: "+" and the digits on a unit box, y
// down. Drawn as paths so that no font has to be found.
struct Stroke {
  // How many of the twelve points are in use; the longest digit strokes take 11. The rest are zero
  // and must not be drawn, or the line would run back to the box's corner.
  int n;
  double pts[12][2];
};

// The digit's value is the index, so the rows have to stay in order from 0 to 9. The tables are
// built on the first call and then kept, which is why a reference can be returned. A character
// other than a digit or "+" gets an empty list: DrawGlyphs draws nothing for it but still leaves
// its width free.
const std::vector<Stroke>& Glyph(char ch) {
  static const std::vector<Stroke> kDigits[10] = {
      {{7, {{0.5, 0}, {1, 0.22}, {1, 0.78}, {0.5, 1}, {0, 0.78}, {0, 0.22}, {0.5, 0}}}},
      {{3, {{0.2, 0.22}, {0.58, 0}, {0.58, 1}}}, {2, {{0.2, 1}, {0.95, 1}}}},
      {{7, {{0, 0.22}, {0.3, 0}, {0.7, 0}, {1, 0.22}, {1, 0.4}, {0, 1}, {1, 1}}}},
      {{7, {{0, 0.1}, {0.3, 0}, {0.7, 0}, {1, 0.2}, {1, 0.36}, {0.7, 0.5}, {0.35, 0.5}}},
       {6, {{0.7, 0.5}, {1, 0.64}, {1, 0.8}, {0.7, 1}, {0.3, 1}, {0, 0.9}}}},
      {{4, {{0.75, 1}, {0.75, 0}, {0, 0.68}, {1, 0.68}}}},
      {{9,
        {{1, 0},
         {0.1, 0},
         {0, 0.45},
         {0.6, 0.4},
         {1, 0.6},
         {1, 0.8},
         {0.7, 1},
         {0.3, 1},
         {0, 0.9}}}},
      {{11,
        {{0.9, 0.05},
         {0.5, 0},
         {0.1, 0.25},
         {0, 0.6},
         {0.1, 0.9},
         {0.5, 1},
         {0.9, 0.9},
         {1, 0.7},
         {0.9, 0.5},
         {0.5, 0.42},
         {0.05, 0.55}}}},
      {{3, {{0, 0}, {1, 0}, {0.35, 1}}}},
      {{7, {{0.5, 0}, {0.9, 0.1}, {0.9, 0.36}, {0.5, 0.48}, {0.1, 0.36}, {0.1, 0.1}, {0.5, 0}}},
       {7, {{0.5, 0.48}, {1, 0.6}, {1, 0.88}, {0.5, 1}, {0, 0.88}, {0, 0.6}, {0.5, 0.48}}}},
      {{11,
        {{0.1, 0.95},
         {0.5, 1},
         {0.9, 0.75},
         {1, 0.4},
         {0.9, 0.1},
         {0.5, 0},
         {0.1, 0.1},
         {0, 0.3},
         {0.1, 0.5},
         {0.5, 0.58},
         {0.95, 0.45}}}},
  };
  static const std::vector<Stroke> kPlus = {{2, {{0, 0.5}, {1, 0.5}}},
                                            {2, {{0.5, 0.15}, {0.5, 0.85}}}};
  static const std::vector<Stroke> kNone;
  if (ch >= '0' && ch <= '9') return kDigits[ch - '0'];
  return ch == '+' ? kPlus : kNone;
}

// The text centred on (cx, cy), glyphs gh high: a dark rim under a light
// stroke.
void DrawGlyphs(cairo_t* cr, std::string_view text, double cx, double cy, double gh) {
  // For "+12" at a height of 10 there are three widths of 6 and two gaps of 2.2, 22.4 in all, so
  // the text starts 11.2 left of cx.
  const double gw = gh * 0.6, gap = gh * 0.22;
  const double total = text.size() * gw + (text.size() - 1) * gap;
  // The round caps also hide the notch where a stroke such as the 0 ends on its own starting point
  // without being closed. Both settings stay on the context after the return.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Each pass walks the whole text and strokes once at the end. Rims stick out 0.17 gh on either
  // side while the gap is 0.22 gh, so neighbouring rims overlap and have to be finished before the
  // light strokes go on.
  for (int pass = 0; pass < 2; ++pass) {
    double x0 = cx - total / 2;
    for (char ch : text) {
      for (const Stroke& st : Glyph(ch)) {
        for (int i = 0; i < st.n; ++i) {
          const double x = x0 + st.pts[i][0] * gw, y = cy - gh / 2 + st.pts[i][1] * gh;
          if (i == 0)
            cairo_move_to(cr, x, y);
          else
            cairo_line_to(cr, x, y);
        }
      }
      x0 += gw + gap;
    }
    if (pass == 0) {
      cairo_set_source_rgba(cr, 0.08, 0.04, 0.02, 1);
      cairo_set_line_width(cr, gh * 0.34);
    } else {
      cairo_set_source_rgba(cr, 1, 0.95, 0.8, 1);
      cairo_set_line_width(cr, gh * 0.17);
    }
    cairo_stroke(cr);
  }
}

// "+n": what a case still wants, in a dark badge.
void DrawCaseCount(cairo_t* cr, int w, int h, std::string_view name) {
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, h * 0.45);
  Fill(cr, {0.12, 0.07, 0.03, 0.85});
  ProceduralArt::RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, h * 0.45);
  cairo_set_source_rgba(cr, 1.0, 0.85, 0.35, 1);
  cairo_set_line_width(cr, std::max(1.0, h * 0.06));
  cairo_stroke(cr);
  // The sprite's name is itself the text, so "+12" is drawn as it was registered.
  DrawGlyphs(cr, name, w / 2.0, h / 2.0, h * 0.52);
}

void DrawCoin(cairo_t* cr, int w, int h, std::string_view name) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.42;
  // The light is a halo and a star without the coin, hence the early return.
  if (name == "CoinLight") {
    ProceduralArt::Circle(cr, cx, cy, r * 1.15);
    ProceduralArt::FillRadialGlow(cr, cx, cy, r * 1.15, {1, 0.95, 0.6, 0.9}, {1, 0.8, 0.2, 0});
    ProceduralArt::Star(cr, cx, cy, r, r * 0.18, 8);
    Fill(cr, {1, 1, 0.85, 0.85});
    return;
  }
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillRadialGlow(cr, cx - r * 0.3, cy - r * 0.3, r * 1.5, {1, 0.93, 0.5, 1},
                                {0.85, 0.55, 0.08, 1});
  ProceduralArt::Circle(cr, cx, cy, r * 0.72);
  cairo_set_source_rgba(cr, 0.7, 0.42, 0.05, 1);
  cairo_set_line_width(cr, std::max(1.0, r * 0.1));
  cairo_stroke(cr);
  ProceduralArt::Star(cr, cx, cy, r * 0.45, r * 0.2, 5);
  Fill(cr, {0.75, 0.45, 0.05, 1});
}

// Effects: chips of rock from a broken chain, shards from broken ice, and
// the sparkles that circle a white mine.
void DrawShards(cairo_t* cr, int w, int h, std::string_view name) {
  const bool ice = name == "IceBreak";
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.46;
  const Rgba colour = ice ? Rgba{0.8, 0.95, 1.0, 0.9} : Rgba{0.62, 0.58, 0.55, 0.95};
  for (int i = 0; i < 8; ++i) {
    // Multiples of 0.618 modulo 1 scatter the chips without a random source, so the picture comes
    // out the same each time. Chip 1 lies at 0.55 + 0.35 * 0.618 = 0.77r and chip 2 at 0.55 + 0.35
    // * 0.236 = 0.63r; the distance stays below 0.9r.
    const double a = i * kPi / 4 + 0.3, d = r * (0.55 + 0.35 * std::fmod(i * 0.618, 1.0));
    ProceduralArt::RegularPolygon(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.16,
                                  ice ? 3 : 5, a);
    Fill(cr, colour);
  }
}

void DrawMineParticle(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.44;
  for (int i = 0; i < 6; ++i) {
    // Large, bright sparkles alternate with small, faint ones. Six is even, so the ring closes
    // without two alike side by side.
    const double a = i * kPi / 3, size = r * (i % 2 ? 0.12 : 0.18);
    ProceduralArt::Star(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85, size,
                        size * 0.3, 4);
    Fill(cr, {1, 1, 1, i % 2 ? 0.6 : 0.9});
  }
}

// A trapped fruit sits in a cage; one trapped in mud under a mud crust.
void DrawTrap(cairo_t* cr, int w, int h, std::string_view name) {
  const double s = std::min(w, h);
  if (name == "trappedMud") {
    ProceduralArt::RoundedRect(cr, 2, h * 0.45, w - 4, h * 0.53, s * 0.14);
    ProceduralArt::FillVerticalGradient(cr, {0.55, 0.36, 0.18, 0.95}, {0.35, 0.2, 0.08, 0.95},
                                        h * 0.45, h);
    for (int i = 0; i < 5; ++i) {
      ProceduralArt::Circle(cr, w * (0.15 + 0.17 * i), h * 0.47, s * 0.09);
      Fill(cr, {0.5, 0.32, 0.15, 0.95});
    }
  }
  cairo_set_source_rgba(cr, 0.25, 0.22, 0.2, 0.95);
  cairo_set_line_width(cr, std::max(1.5, s * 0.05));
  // Bars stand at one to four fifths of the width; the frame stroked after them forms the sides.
  for (int i = 1; i <= 4; ++i) {
    cairo_move_to(cr, w * i / 5.0, s * 0.06);
    cairo_line_to(cr, w * i / 5.0, h - s * 0.06);
  }
  cairo_stroke(cr);
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, s * 0.14);
  cairo_set_source_rgba(cr, 0.35, 0.3, 0.26, 1);
  cairo_set_line_width(cr, std::max(2.0, s * 0.07));
  cairo_stroke(cr);
}

// Floor, walls, mud and mushrooms fill their whole cell.
void DrawFloor(cairo_t* cr, int w, int h, std::string_view name) {
  // The gold is almost opaque, while the other floor's alpha of 0.82 lets what lies behind the
  // cell shine through a little.
  const bool gold = name == "FruitBg1";
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) * 0.12);
  if (gold)
    ProceduralArt::FillVerticalGradient(cr, {0.86, 0.55, 0.12, 0.97}, {0.58, 0.32, 0.05, 0.97}, 0,
                                        h);
  else
    ProceduralArt::FillVerticalGradient(cr, {0.16, 0.24, 0.46, 0.82}, {0.10, 0.16, 0.34, 0.82}, 0,
                                        h);
  ProceduralArt::RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, std::min(w, h) * 0.12);
  cairo_set_source_rgba(cr, 1, 1, 1, gold ? 0.5 : 0.10);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
}

void DrawWall(cairo_t* cr, int w, int h, std::string_view) {
  cairo_rectangle(cr, 0, 0, w, h);
  ProceduralArt::FillVerticalGradient(cr, {0.55, 0.50, 0.46, 1}, {0.35, 0.31, 0.28, 1}, 0, h);
  cairo_set_source_rgba(cr, 0.2, 0.17, 0.15, 0.9);
  cairo_set_line_width(cr, std::max(1.0, h * 0.03));
  for (int i = 1; i < 3; ++i) {
    cairo_move_to(cr, 0, h * i / 3.0);
    cairo_line_to(cr, w, h * i / 3.0);
  }
  // From row to row the upright joints stand at 0.6, 0.25 and 0.6 of the width, which staggers the
  // bricks.
  for (int i = 0; i < 3; ++i) {
    const double x = w * (i % 2 ? 0.25 : 0.6);
    cairo_move_to(cr, x, h * i / 3.0);
    cairo_line_to(cr, x, h * (i + 1) / 3.0);
  }
  cairo_stroke(cr);
}

// Shared by the mud cells and the mushrooms that stand in mud. Levels 1 to 3 give an alpha of
// 0.62, 0.79 and 0.96, so deeper mud hides more of what is behind it.
void Mud(cairo_t* cr, int w, int h, int level) {
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) * 0.12);
  const double a = 0.45 + 0.17 * level;
  ProceduralArt::FillVerticalGradient(cr, {0.55, 0.36, 0.18, a}, {0.38, 0.23, 0.10, a}, 0, h);
  // Five, seven or nine spots for levels 1 to 3. A spot's place depends on i and not on the level,
  // so a higher level keeps the spots of the lower one and adds two.
  for (int i = 0; i < 3 + 2 * level; ++i) {
    const double fx = std::fmod(0.17 + i * 0.618, 1.0), fy = std::fmod(0.31 + i * 0.414, 1.0);
    ProceduralArt::Circle(cr, 4 + fx * (w - 8), 4 + fy * (h - 8), std::min(w, h) * 0.05);
    Fill(cr, {0.25, 0.14, 0.05, 0.8});
  }
}

void DrawMud(cairo_t* cr, int w, int h, std::string_view name) {
  Mud(cr, w, h, std::clamp(name.back() - '0', 1, 3));
}

void DrawMushroom(cairo_t* cr, int w, int h, std::string_view name) {
  // CubeMushroom[1|2][Mud[1|2]]: kind by the first digit, mud level after.
  std::string_view rest = name.substr(std::string_view("CubeMushroom").size());
  int kind = 0;
  if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]))) {
    kind = rest[0] - '0';
    rest.remove_prefix(1);
  }
  // "CubeMushroom2Mud1" gives kind 2 and mud level 2. The level is the digit plus one because
  // plain "Mud" is already level 1. The mud is painted here, before stem and cap, so that the
  // mushroom stands on top of it.
  if (rest.starts_with("Mud")) {
    rest.remove_prefix(3);
    Mud(cr, w, h, rest.empty() ? 1 : rest[0] - '0' + 1);
  }
  const Rgba caps[3] = {{0.88, 0.18, 0.16, 1}, {0.55, 0.3, 0.85, 1}, {0.95, 0.6, 0.1, 1}};
  const double cx = w / 2.0, s = std::min(w, h);
  ProceduralArt::RoundedRect(cr, cx - s * 0.13, h * 0.45, s * 0.26, h * 0.42, s * 0.08);
  Fill(cr, {0.96, 0.92, 0.82, 1});
  // Closing the half circle gives the cap a flat lower edge at 0.5h, which covers the top of the
  // stem at 0.45h. The radius grows with the kind: 0.36s, 0.40s, 0.44s.
  cairo_arc(cr, cx, h * 0.5, s * (0.36 + 0.04 * kind), kPi, 2 * kPi);
  cairo_close_path(cr);
  ProceduralArt::SetColour(cr, caps[kind]);
  cairo_fill(cr);
  for (int i = -1; i <= 1; ++i) {
    ProceduralArt::Circle(cr, cx + i * s * 0.16, h * 0.38 - (i == 0 ? s * 0.08 : 0), s * 0.05);
    Fill(cr, {1, 1, 1, 0.9});
  }
}

void DrawBorder(cairo_t* cr, int w, int h, std::string_view name) {
  // "TileBorder_a_b": an inner corner (3) at an end cuts the strip short by
  // the 5 units it would reach into the neighbouring cell.
  const int a = name.size() >= 3 ? name[name.size() - 3] - '0' : 1;
  const int b = name.back() - '0';
  const double unit = w / 90.0;  // strips are a cell plus 10 units long
  // For "TileBorder_3_1" at a width of 90 the unit is 1, x0 is 5 and x1 stays 90, so 85 units are
  // painted; with a 3 at both ends 80 remain.
  const double x0 = a == 3 ? 5 * unit : 0, x1 = b == 3 ? w - 5 * unit : w;
  cairo_rectangle(cr, x0, 0, x1 - x0, h);
  ProceduralArt::FillVerticalGradient(cr, {1.0, 0.9, 0.55, 1}, {0.8, 0.58, 0.2, 1}, 0, h);
}

void DrawBackground(cairo_t* cr, int w, int h, std::string_view) {
  cairo_rectangle(cr, 0, 0, w, h);
  ProceduralArt::FillVerticalGradient(cr, {0.20, 0.42, 0.62, 1}, {0.10, 0.20, 0.36, 1}, 0, h);
  for (int i = 0; i < 10; ++i) {
    const double fx = std::fmod(0.11 + i * 0.618034, 1.0), fy = std::fmod(0.23 + i * 0.414214, 1.0);
    // Radii run from 0.05w to just under 0.10w, and the glows fade to nothing at their edge so
    // that no circle shows.
    const double r = (0.05 + 0.05 * std::fmod(i * 0.37, 1.0)) * w;
    ProceduralArt::Circle(cr, fx * w, fy * h, r);
    ProceduralArt::FillRadialGlow(cr, fx * w, fy * h, r, {1, 1, 1, 0.08}, {1, 1, 1, 0});
  }
}

}  // namespace

// Can be called repeatedly. The work is skipped only if it was done before and the registry still
// knows "Fruit1Off", which is the probe for the whole set. If the registry has lost that name in
// the meantime, everything is entered again.
void BoardArt::Register() {
  static bool done = false;
  if (done && ProceduralArt::IsRegistered("Fruit1Off")) return;
  done = true;
  for (int k = 1; k <= 7; ++k) {
    const std::string base = "Fruit" + std::to_string(k);
    ProceduralArt::Register(base, DrawFruit);
    ProceduralArt::Register(base + "Off", DrawFruit);
    ProceduralArt::Register(base + "Power", DrawFruit);
  }
  ProceduralArt::Register("FruitSuper", DrawSuper);
  for (const char* n : {"FruitE1", "FruitE2", "FruitE3"}) ProceduralArt::Register(n, DrawEnemy);
  ProceduralArt::Register("fruitBug", DrawBug);
  for (const char* n : {"cubeEgg1", "cubeEgg2", "cubeEgg3"}) ProceduralArt::Register(n, DrawEgg);
  for (const char* n : {"cubeFlower1", "cubeFlower2", "cubeFlower3"})
    ProceduralArt::Register(n, DrawFlower);
  ProceduralArt::Register("FruitPig", DrawPig);
  for (const char* n : {"caseRedJewel", "caseBlueJewel", "caseWhiteJewel", "caseGreenJewel",
                        "casePurpleJewel", "caseFull"})
    ProceduralArt::Register(n, DrawCase);
  ProceduralArt::Register("ChainKey", DrawKey);
  ProceduralArt::Register("blackHole", DrawBlackHole);
  ProceduralArt::Register("blackHoleClose", DrawBlackHole);
  for (const char* n : {"mine1", "mine2", "mine3"}) ProceduralArt::Register(n, DrawMine);
  for (const char* n : {"Chain1", "Chain2", "Chain3", "ChainLock"})
    ProceduralArt::Register(n, DrawChain);
  ProceduralArt::Register("ChainIce", DrawIce);
  // DrawFruit has no case for "Gather", so these come out the same as the plain lit fruit.
  for (int k = 1; k <= 7; ++k)
    ProceduralArt::Register("Fruit" + std::to_string(k) + "Gather", DrawFruit);
  // The name doubles as the text to draw, so this loop's range decides which counts have a
  // picture.
  for (int n = 0; n <= 30; ++n) {
    const std::string counter = "+" + std::to_string(n);
    ProceduralArt::Register(counter, DrawCaseCount);
    ProceduralArt::SetNaturalSize(counter, kCounterWidth, kCounterHeight);
  }
  ProceduralArt::Register("CoinBullet", DrawCoin);
  ProceduralArt::Register("CoinLight", DrawCoin);
  ProceduralArt::Register("RockBreak", DrawShards);
  ProceduralArt::Register("IceBreak", DrawShards);
  ProceduralArt::Register("MineParticle", DrawMineParticle);
  ProceduralArt::Register("CubeTrappedFg", DrawTrap);
  ProceduralArt::Register("trappedMud", DrawTrap);
  ProceduralArt::Register("CubeDiamond", DrawDiamond);
  ProceduralArt::Register("CubeDiamondGather", DrawDiamond);
  ProceduralArt::Register("FruitBg1", DrawFloor);
  ProceduralArt::Register("FruitBg2", DrawFloor);
  ProceduralArt::Register("FruitBg3", DrawWall);
  for (const char* n : {"FruitBgMud1", "FruitBgMud2", "FruitBgMud3"})
    ProceduralArt::Register(n, DrawMud);
  // These names come in many combinations, so they are entered by prefix, and the painter takes
  // the rest of the name apart.
  ProceduralArt::RegisterPrefix("CubeMushroom", DrawMushroom);
  ProceduralArt::RegisterPrefix("TileBorder_", DrawBorder);
  ProceduralArt::Register("GameBackground", DrawBackground);
  // A gradient and faint glows: half the resolution shows no difference.
  ProceduralArt::SetCoarse("GameBackground", 2);
  // Both calls sit behind the early return above, so their art is entered again together with the
  // board's.
  CellArt::Register();
  PieceBurst::RegisterArt();
}

/*
 * Paints the prop pictures with cairo vector calls at whatever size is asked for. Register hands
 * the painters to ProceduralArt under the names declared in PropArt; a painter then gets a
 * context, a width and height, and the name. Sizes are mostly fractions of the shorter side, so a
 * shape keeps its proportions in an oblong picture. Later paint covers earlier paint, so the order
 * of calls within a painter matters.
 */
#include "ui/art/PropArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;
using Rgba = platform::ProceduralArt::Rgba;

namespace {

const Rgba kOutline{0.32, 0.16, 0.05, 1};

// Uses up the current path: cairo_stroke clears it, so a caller that wants another fill or outline
// must lay the path down again. The width and colour stay set in the context.
void Stroke(cairo_t* cr, double width, Rgba c) {
  cairo_set_line_width(cr, width);
  ProceduralArt::SetColour(cr, c);
  cairo_stroke(cr);
}

// The path is inset by 2 and the line is 4 wide. As cairo centres a line on its path, the outline
// ends exactly at the picture's edge; a wider one would be cut off.
void Bar(cairo_t* cr, int w, int h, std::string_view) {
  const double r = h * 0.3;
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, r);
  ProceduralArt::FillVerticalGradient(cr, {0.98, 0.86, 0.55, 0.97}, {0.86, 0.6, 0.3, 0.97}, 0, h);
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, r);
  Stroke(cr, 4, {0.5, 0.28, 0.1, 1});
}

// A 64 by 64 picture gives a radius of 29; the line of 3 adds 1.5, so the rim ends at 30.5, inside
// the 32 available.
void Button(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) / 2.0 - 3;
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r);
  ProceduralArt::FillVerticalGradient(cr, {0.55, 0.32, 0.14, 1}, {0.36, 0.19, 0.08, 1}, 0, h);
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r);
  Stroke(cr, 3, {0.98, 0.86, 0.55, 1});
}

// A glowing ring around an armed prop.
void Light(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) / 2.0;
  ProceduralArt::FillRadialGlow(cr, w / 2.0, h / 2.0, r, {1, 1, 0.6, 0.0}, {1, 0.9, 0.2, 0});
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r * 0.86);
  Stroke(cr, r * 0.12, {1, 0.95, 0.35, 0.95});
}

// A hammer lying at 45 degrees, its head up and right.
void Hammer(cairo_t* cr, int w, int h, std::string_view) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  // The hammer is drawn upright about the origin and turned as a whole. Cairo's y axis points
  // down, so a negative angle turns anticlockwise and the head, above the origin, lands at the
  // upper left.
  cairo_rotate(cr, -M_PI / 4);
  cairo_rectangle(cr, -s * 0.06, -s * 0.05, s * 0.12, s * 0.46);
  ProceduralArt::SetColour(cr, {0.72, 0.46, 0.2, 1});
  cairo_fill_preserve(cr);
  Stroke(cr, s * 0.03, kOutline);
  ProceduralArt::RoundedRect(cr, -s * 0.3, -s * 0.3, s * 0.6, s * 0.26, s * 0.05);
  ProceduralArt::FillVerticalGradient(cr, {0.85, 0.87, 0.9, 1}, {0.45, 0.48, 0.55, 1}, -s * 0.3,
                                      -s * 0.04);
  ProceduralArt::RoundedRect(cr, -s * 0.3, -s * 0.3, s * 0.6, s * 0.26, s * 0.05);
  Stroke(cr, s * 0.03, {0.2, 0.2, 0.25, 1});
  cairo_restore(cr);
}

void HammerSwing(cairo_t* cr, int w, int h, std::string_view) {
  const double s = std::min(w, h);
  cairo_move_to(cr, w - s * 0.04, h - s * 0.04);
  cairo_line_to(cr, s * 0.3, s * 0.3);
  Stroke(cr, s * 0.1, {0.72, 0.46, 0.2, 1});
  cairo_save(cr);
  cairo_translate(cr, s * 0.22, s * 0.22);
  cairo_rotate(cr, -M_PI / 4);
  ProceduralArt::RoundedRect(cr, -s * 0.24, -s * 0.12, s * 0.48, s * 0.24, s * 0.05);
  ProceduralArt::FillVerticalGradient(cr, {0.85, 0.87, 0.9, 1}, {0.45, 0.48, 0.55, 1}, -s * 0.12,
                                      s * 0.12);
  ProceduralArt::RoundedRect(cr, -s * 0.24, -s * 0.12, s * 0.48, s * 0.24, s * 0.05);
  Stroke(cr, s * 0.03, {0.2, 0.2, 0.25, 1});
  cairo_restore(cr);
}

// A brush with a rainbow of bristles: the board is stirred.
void Brush(cairo_t* cr, int w, int h, std::string_view) {
  const double s = std::min(w, h);
  cairo_save(cr);
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_rotate(cr, M_PI / 5);
  cairo_rectangle(cr, -s * 0.05, -s * 0.42, s * 0.1, s * 0.44);
  ProceduralArt::SetColour(cr, {0.72, 0.46, 0.2, 1});
  cairo_fill_preserve(cr);
  Stroke(cr, s * 0.025, kOutline);
  const Rgba colours[] = {
      {0.95, 0.25, 0.2, 1}, {1, 0.8, 0.2, 1}, {0.3, 0.8, 0.3, 1}, {0.25, 0.55, 0.95, 1}};
  // Four strips of 0.08 s fill the 0.32 s of the outline drawn afterwards; a change in their
  // number or width needs the outline changed too.
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, -s * 0.16 + i * s * 0.08, s * 0.02, s * 0.08, s * 0.32);
    ProceduralArt::SetColour(cr, colours[i]);
    cairo_fill(cr);
  }
  cairo_rectangle(cr, -s * 0.16, s * 0.02, s * 0.32, s * 0.32);
  Stroke(cr, s * 0.025, kOutline);
  cairo_restore(cr);
}

// A round black bomb with a lit fuse.
void Bomb(cairo_t* cr, int w, int h, std::string_view) {
  const double s = std::min(w, h);
  // The body sits low to make room for the spark: at 100 by 100 the centre is at y 56 and the
  // spark reaches up to about 1. Without the shift it would be cut off.
  const double cx = w / 2.0, cy = h / 2.0 + s * 0.06;
  ProceduralArt::Circle(cr, cx, cy, s * 0.32);
  ProceduralArt::FillRadialGlow(cr, cx - s * 0.1, cy - s * 0.1, s * 0.4, {0.45, 0.45, 0.5, 1},
                                {0.05, 0.05, 0.08, 1});
  ProceduralArt::Circle(cr, cx, cy, s * 0.32);
  Stroke(cr, s * 0.03, {0, 0, 0, 1});
  cairo_move_to(cr, cx + s * 0.16, cy - s * 0.26);
  cairo_curve_to(cr, cx + s * 0.22, cy - s * 0.4, cx + s * 0.3, cy - s * 0.36, cx + s * 0.32,
                 cy - s * 0.44);
  Stroke(cr, s * 0.04, {0.6, 0.45, 0.25, 1});
  ProceduralArt::Star(cr, cx + s * 0.33, cy - s * 0.45, s * 0.1, s * 0.04, 6);
  ProceduralArt::SetColour(cr, {1, 0.75, 0.1, 1});
  cairo_fill(cr);
}

// A clock face with its hands at ten past ten and a "+" for the time added.
void Clock(cairo_t* cr, int w, int h, std::string_view) {
  const double s = std::min(w, h);
  const double cx = w / 2.0, cy = h / 2.0, r = s * 0.38;
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::SetColour(cr, {1, 0.98, 0.9, 1});
  cairo_fill_preserve(cr);
  Stroke(cr, s * 0.07, {0.25, 0.55, 0.95, 1});
  cairo_move_to(cr, cx, cy);
  // With y pointing down, -30 degrees is up and to the right, at the two. The move_to before each
  // hand starts a separate line, so one stroke paints both.
  cairo_line_to(cr, cx + r * 0.55 * std::cos(-M_PI / 6), cy + r * 0.55 * std::sin(-M_PI / 6));
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx - r * 0.45, cy - r * 0.45);
  Stroke(cr, s * 0.05, kOutline);
}

void Pause(cairo_t* cr, int w, int h, std::string_view name) {
  Button(cr, w, h, name);
  const double s = std::min(w, h);
  cairo_rectangle(cr, w / 2.0 - s * 0.16, h / 2.0 - s * 0.2, s * 0.1, s * 0.4);
  cairo_rectangle(cr, w / 2.0 + s * 0.06, h / 2.0 - s * 0.2, s * 0.1, s * 0.4);
  ProceduralArt::SetColour(cr, {1, 0.97, 0.88, 1});
  cairo_fill(cr);
}

void Coin(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) / 2.0 - 1;
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r);
  ProceduralArt::FillVerticalGradient(cr, {1, 0.9, 0.35, 1}, {0.85, 0.6, 0.1, 1}, 0, h);
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, r);
  // The floor of 1 keeps a rim on tiny coins: a radius of 5 would give 0.75.
  Stroke(cr, std::max(1.0, r * 0.15), {0.6, 0.38, 0.05, 1});
}

}  // namespace

void PropArt::Register() {
  // BAR stands for the whole set, as the ten are registered together, so a repeated call does
  // nothing. A new painter belongs after this check.
  if (ProceduralArt::IsRegistered(BAR)) return;
  ProceduralArt::Register(BAR, Bar);
  ProceduralArt::Register(BUTTON, Button);
  ProceduralArt::Register(LIGHT, Light);
  ProceduralArt::Register(HAMMER, Hammer);
  ProceduralArt::Register(HAMMER_SWING, HammerSwing);
  ProceduralArt::Register(BRUSH, Brush);
  ProceduralArt::Register(BOMB, Bomb);
  ProceduralArt::Register(TIME, Clock);
  ProceduralArt::Register(PAUSE, Pause);
  ProceduralArt::Register(COIN, Coin);
}

#include "pieces/CellArt.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;
using Rgba = platform::ProceduralArt::Rgba;

namespace {

constexpr double kPi = std::numbers::pi;

void Fill(cairo_t* cr, Rgba c) {
  ProceduralArt::SetColour(cr, c);
  cairo_fill(cr);
}

void Outline(cairo_t* cr, Rgba c, double width) {
  ProceduralArt::SetColour(cr, c);
  cairo_set_line_width(cr, std::max(1.0, width));
  cairo_stroke(cr);
}

// One mushroom standing on (cx, ground), s its height.
void Mushroom(cairo_t* cr, double cx, double ground, double s, Rgba cap) {
  ProceduralArt::RoundedRect(cr, cx - s * 0.15, ground - s * 0.55, s * 0.30, s * 0.55, s * 0.08);
  Fill(cr, {0.96, 0.92, 0.82, 1});
  ProceduralArt::RoundedRect(cr, cx - s * 0.15, ground - s * 0.55, s * 0.30, s * 0.55, s * 0.08);
  Outline(cr, {0.45, 0.38, 0.30, 0.9}, s * 0.03);
  const double capY = ground - s * 0.5;
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, capY, s * 0.46, kPi, 2 * kPi);
  cairo_close_path(cr);
  ProceduralArt::SetColour(cr, cap);
  cairo_fill_preserve(cr);
  Outline(cr, ProceduralArt::Shade(cap, 0.45), s * 0.04);
  for (int i = -1; i <= 1; ++i) {
    ProceduralArt::Circle(cr, cx + i * s * 0.2, capY - s * (i == 0 ? 0.28 : 0.14), s * 0.065);
    Fill(cr, {1, 1, 1, 0.92});
  }
}

// The mud under a mushroom: the cell tinted as the mud it will leave.
void MudBase(cairo_t* cr, int w, int h, int level) {
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) * 0.12);
  ProceduralArt::FillVerticalGradient(cr, {0.55, 0.36, 0.18, 0.35 + 0.15 * level},
                                      {0.38, 0.23, 0.10, 0.35 + 0.15 * level}, 0, h);
}

// Layers of mud at the bottom of the cell, one wavy band per grade, so that
// the grade reads at a glance; drawn over the stems' feet.
void MudBands(cairo_t* cr, int w, int h, int level) {
  const double band = h * 0.12;
  for (int i = 0; i < level; ++i) {
    const double bottom = h - 2 - i * band, top = bottom - band * 0.8;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 2, bottom);
    cairo_line_to(cr, 2, top);
    const int waves = 4;
    for (int k = 0; k < waves; ++k) {
      const double x0 = 2 + (w - 4) * k / static_cast<double>(waves);
      const double x1 = 2 + (w - 4) * (k + 1) / static_cast<double>(waves);
      cairo_curve_to(cr, x0 + (x1 - x0) / 3, top - band * 0.35, x0 + 2 * (x1 - x0) / 3,
                     top + band * 0.35, x1, top);
    }
    cairo_line_to(cr, w - 2, bottom);
    cairo_close_path(cr);
    const double shade = i % 2 == 0 ? 0.85 : 0.6;
    Fill(cr, {0.42 * shade, 0.26 * shade, 0.11 * shade, 0.95});
    cairo_move_to(cr, 2, top);
    for (int k = 0; k < waves; ++k) {
      const double x0 = 2 + (w - 4) * k / static_cast<double>(waves);
      const double x1 = 2 + (w - 4) * (k + 1) / static_cast<double>(waves);
      cairo_curve_to(cr, x0 + (x1 - x0) / 3, top - band * 0.35, x0 + 2 * (x1 - x0) / 3,
                     top + band * 0.35, x1, top);
    }
    Outline(cr, {0.80, 0.60, 0.34, 0.95}, h * 0.025);
  }
}

void DrawMushroom(cairo_t* cr, int w, int h, std::string_view name) {
  // CubeMushroom[1|2][Mud[1|2]]: no digit is grade 1 (one mushroom), 1 is
  // grade 2 (two), 2 is grade 3 (three); Mud, Mud1, Mud2 are mud grades 1
  // to 3 under them.
  std::string_view rest =
      name.substr(std::min(name.size(), std::string_view("CubeMushroom").size()));
  int grade = 1;
  if (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0]))) {
    grade = std::clamp(rest[0] - '0' + 1, 1, 3);
    rest.remove_prefix(1);
  }
  int mud = 0;
  if (rest.starts_with("Mud")) {
    rest.remove_prefix(3);
    mud = rest.empty() ? 1 : std::clamp(rest[0] - '0' + 1, 1, 3);
  }
  const Rgba caps[3] = {{0.88, 0.18, 0.16, 1}, {0.55, 0.30, 0.85, 1}, {0.95, 0.60, 0.10, 1}};
  const Rgba cap = caps[grade - 1];
  const double s = std::min(w, h);
  const double ground = h * 0.84;
  if (mud > 0) MudBase(cr, w, h, mud);
  switch (grade) {
    case 1:
      Mushroom(cr, w * 0.5, ground, s * 0.74, cap);
      break;
    case 2:
      Mushroom(cr, w * 0.32, ground, s * 0.58, cap);
      Mushroom(cr, w * 0.68, ground, s * 0.58, cap);
      break;
    default:
      Mushroom(cr, w * 0.5, ground - s * 0.12, s * 0.50, cap);
      Mushroom(cr, w * 0.24, ground, s * 0.46, cap);
      Mushroom(cr, w * 0.76, ground, s * 0.46, cap);
      break;
  }
  if (mud > 0) MudBands(cr, w, h, mud);
}

// Stone courses, as the plain wall, split by a crack: one more hit opens it.
void DrawCrackedWall(cairo_t* cr, int w, int h, std::string_view) {
  cairo_rectangle(cr, 0, 0, w, h);
  ProceduralArt::FillVerticalGradient(cr, {0.55, 0.50, 0.46, 1}, {0.35, 0.31, 0.28, 1}, 0, h);
  cairo_set_source_rgba(cr, 0.2, 0.17, 0.15, 0.9);
  cairo_set_line_width(cr, std::max(1.0, h * 0.03));
  for (int i = 1; i < 3; ++i) {
    cairo_move_to(cr, 0, h * i / 3.0);
    cairo_line_to(cr, w, h * i / 3.0);
  }
  for (int i = 0; i < 3; ++i) {
    const double x = w * (i % 2 ? 0.25 : 0.6);
    cairo_move_to(cr, x, h * i / 3.0);
    cairo_line_to(cr, x, h * (i + 1) / 3.0);
  }
  cairo_stroke(cr);
  // A jagged crack from the top to the bottom, and a chip knocked out.
  const double pts[][2] = {{0.46, 0.0},  {0.56, 0.18}, {0.40, 0.36},
                           {0.58, 0.55}, {0.44, 0.74}, {0.54, 1.0}};
  cairo_move_to(cr, w * pts[0][0], h * pts[0][1]);
  for (const auto& p : pts) cairo_line_to(cr, w * p[0], h * p[1]);
  Outline(cr, {0.08, 0.06, 0.05, 1}, w * 0.06);
  cairo_move_to(cr, w * 0.40, h * 0.36);
  cairo_line_to(cr, w * 0.18, h * 0.48);
  cairo_move_to(cr, w * 0.58, h * 0.55);
  cairo_line_to(cr, w * 0.84, h * 0.66);
  Outline(cr, {0.08, 0.06, 0.05, 0.9}, w * 0.03);
  ProceduralArt::RegularPolygon(cr, w * 0.78, h * 0.2, std::min(w, h) * 0.1, 5, 0.3);
  Fill(cr, {0.12, 0.2, 0.38, 0.9});
}

// A cell cleared of its block shows the floor beneath: nothing to draw.
void DrawCleared(cairo_t*, int, int, std::string_view) {}

// A golden cell: deep amber rather than lemon, so a yellow piece on it keeps
// its outline; a light bevel and a sheen make it read as metal.
void DrawGoldCell(cairo_t* cr, int w, int h, std::string_view) {
  const double s = std::min(w, h);
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, s * 0.12);
  ProceduralArt::FillVerticalGradient(cr, {0.86, 0.55, 0.12, 0.97}, {0.58, 0.32, 0.05, 0.97}, 0, h);
  ProceduralArt::RoundedRect(cr, 2.5, 2.5, w - 5, h - 5, s * 0.1);
  Outline(cr, {1.0, 0.86, 0.45, 0.85}, s * 0.03);
  cairo_move_to(cr, w * 0.08, h * 0.42);
  cairo_line_to(cr, w * 0.42, h * 0.08);
  cairo_line_to(cr, w * 0.62, h * 0.08);
  cairo_line_to(cr, w * 0.08, h * 0.62);
  cairo_close_path(cr);
  ProceduralArt::SetColour(cr, {1, 0.95, 0.75, 0.18});
  cairo_fill(cr);
  ProceduralArt::Star(cr, w * 0.84, h * 0.16, s * 0.08, s * 0.025, 4);
  Fill(cr, {1, 0.97, 0.8, 0.8});
}

// Fragments flying out of a ring: cap pieces for a mushroom, stone and dust
// for a wall.
void Burst(cairo_t* cr, int w, int h, Rgba chip, Rgba dust) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  ProceduralArt::Circle(cr, cx, cy, r * 0.9);
  ProceduralArt::FillRadialGlow(cr, cx, cy, r * 0.9, dust, {dust.r, dust.g, dust.b, 0});
  cairo_set_line_width(cr, std::max(1.0, r * 0.06));
  ProceduralArt::Circle(cr, cx, cy, r * 0.62);
  ProceduralArt::SetColour(cr, {1, 1, 1, 0.55});
  cairo_stroke(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + 0.3, d = r * (0.55 + 0.25 * (i % 2));
    ProceduralArt::RegularPolygon(cr, cx + std::cos(a) * d, cy + std::sin(a) * d,
                                  r * (0.10 + 0.04 * (i % 3)), 3 + i % 3, a);
    Fill(cr, ProceduralArt::Shade(chip, 0.85 + 0.1 * (i % 3)));
  }
}

void DrawMushroomBurst(cairo_t* cr, int w, int h, std::string_view) {
  Burst(cr, w, h, {0.9, 0.3, 0.25, 1}, {1, 0.95, 0.85, 0.6});
}

void DrawWallBurst(cairo_t* cr, int w, int h, std::string_view) {
  Burst(cr, w, h, {0.55, 0.5, 0.46, 1}, {0.8, 0.76, 0.7, 0.65});
}

}  // namespace

void CellArt::Register() {
  ProceduralArt::RegisterPrefix("CubeMushroom", DrawMushroom);
  ProceduralArt::Register("cubeBackground7", DrawCrackedWall);
  ProceduralArt::Register("cubeBackground", DrawCleared);
  ProceduralArt::Register("cubeBackground1", DrawGoldCell);
  ProceduralArt::Register("MushroomDowngradeEffect", DrawMushroomBurst);
  ProceduralArt::Register("WallDestroyEffect", DrawWallBurst);
}

/*
 * Draws the bullets' pictures with cairo and registers them by name in ProceduralArt. Each drawing
 * scales from the width and height it is given, using half the shorter side as its radius. The two
 * jewel pictures paint a glow first and then ask ProceduralArt for a board fruit by name, so they
 * rely on drawings that are not registered here.
 */
#include "pieces/BulletArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;

namespace {

constexpr double kPi = std::numbers::pi;

// Light 1: long golden rays fading outward; it turns, so the rays sweep.
void DrawRays(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  constexpr int kRays = 8;
  for (int i = 0; i < kRays; ++i) {
    const double a = i * 2 * kPi / kRays;
    // Half a ray's angle: 180 / 8 * 0.35 is about 7.9 degrees, so a ray spans about 15.8 of its 45
    // degree share and the rest stays clear.
    const double half = kPi / kRays * 0.35;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a - half), cy + r * std::sin(a - half));
    cairo_line_to(cr, cx + r * std::cos(a + half), cy + r * std::sin(a + half));
    cairo_close_path(cr);
  }
  // The eight triangles form one path, so a single fill fades them together: alpha 0.9 at the
  // centre, 0.45 at 60 percent of the radius and 0 at the rim.
  cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(fade, 0.0, 1, 0.96, 0.7, 0.9);
  cairo_pattern_add_color_stop_rgba(fade, 0.6, 1, 0.82, 0.3, 0.45);
  cairo_pattern_add_color_stop_rgba(fade, 1.0, 1, 0.7, 0.2, 0.0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  cairo_pattern_destroy(fade);
}

// Light 2: a ring of sparks; it turns the other way.
void DrawSparkRing(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  cairo_set_line_width(cr, std::max(1.0, r * 0.06));
  // The ring sits at 0.72 of the radius because the sparks reach 0.24 further, to 0.96, and so
  // stay inside the picture.
  ProceduralArt::Circle(cr, cx, cy, r * 0.72);
  cairo_set_source_rgba(cr, 0.75, 1, 0.85, 0.55);
  cairo_stroke(cr);
  constexpr int kSparks = 6;
  for (int i = 0; i < kSparks; ++i) {
    const double a = i * 2 * kPi / kSparks;
    const double sx = cx + r * 0.72 * std::cos(a), sy = cy + r * 0.72 * std::sin(a);
    ProceduralArt::Star(cr, sx, sy, r * 0.24, r * 0.07, 4, a);
    ProceduralArt::SetColour(cr, {1, 1, 0.9, 0.95});
    cairo_fill(cr);
  }
}

// Light 3: the bright core that stays still.
void DrawCore(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillRadialGlow(cr, cx, cy, r, {1, 1, 1, 1}, {0.6, 1, 0.7, 0});
  ProceduralArt::Circle(cr, cx, cy, r * 0.35);
  ProceduralArt::SetColour(cr, {1, 1, 1, 1});
  cairo_fill(cr);
}

// "FruitNGather": the board's fruit of kind N in a warm halo, so the piece
// reads as the one that left the board.
void DrawGatherFruit(cairo_t* cr, int w, int h, std::string_view name) {
  // The digit at index 5 is the kind: "Fruit3Gather" gives 3. A name too short to hold one gives
  // 1, and other characters are clamped into 1 to 7.
  const int kind = std::clamp(name.size() > 5 ? name[5] - '0' : 1, 1, 7);
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillRadialGlow(cr, cx, cy, r, {1, 0.95, 0.6, 0.7}, {1, 0.8, 0.3, 0});
  // A tenth of the shorter side is left for the halo: at 80 x 80 the inset is 8 and the fruit is
  // drawn 64 x 64.
  const int inset = std::max(1, std::min(w, h) / 10);
  cairo_save(cr);
  cairo_translate(cr, inset, inset);
  ProceduralArt::Draw(cr, "Fruit" + std::to_string(kind), w - 2 * inset, h - 2 * inset);
  cairo_restore(cr);
}

// "WhiteJewelBullet": the white jewel inside a four-pointed sparkle, so the
// flight reads as the jewel that a mine throws.
void DrawWhiteJewel(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillRadialGlow(cr, cx, cy, r, {1, 1, 1, 0.85}, {0.75, 0.85, 1, 0});
  ProceduralArt::Star(cr, cx, cy, r, r * 0.18, 4, 0);
  ProceduralArt::SetColour(cr, {1, 1, 1, 0.9});
  cairo_fill(cr);
  // A wider margin than the gathered fruit has, so the sparkle's points show around the jewel: at
  // 80 x 80 it is 16, leaving 48 x 48.
  const int inset = std::max(1, std::min(w, h) / 5);
  cairo_save(cr);
  cairo_translate(cr, inset, inset);
  ProceduralArt::Draw(cr, "Fruit6", w - 2 * inset, h - 2 * inset);
  cairo_restore(cr);
}

}  // namespace

void BulletArt::Register() {
  static bool done = false;
  // The flag alone is not enough: if the registry no longer holds the first light, everything is
  // registered again.
  if (done && ProceduralArt::IsRegistered("powerLight1")) return;
  done = true;
  ProceduralArt::Register("powerLight1", DrawRays);
  ProceduralArt::Register("powerLight2", DrawSparkRing);
  ProceduralArt::Register("powerLight3", DrawCore);
  for (int k = 1; k <= 7; ++k)
    ProceduralArt::Register("Fruit" + std::to_string(k) + "Gather", DrawGatherFruit);
  ProceduralArt::Register("WhiteJewelBullet", DrawWhiteJewel);
}

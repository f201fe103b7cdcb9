#include "pieces/MoveArt.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <string_view>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;

namespace {

// A bright starburst with a soft ring: reads as a pop at small sizes.
void DrawPop(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 0.9, 0.95);
  cairo_pattern_add_color_stop_rgba(glow, 0.45, 1, 0.85, 0.35, 0.6);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 0.6, 0.2, 0.0);
  cairo_set_source(cr, glow);
  ProceduralArt::Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  ProceduralArt::Star(cr, cx, cy, r * 0.8, r * 0.3, 8, 0);
  cairo_fill(cr);
  cairo_set_line_width(cr, std::max(1.0, r * 0.08));
  cairo_set_source_rgba(cr, 1, 0.95, 0.7, 0.8);
  ProceduralArt::Circle(cr, cx, cy, r * 0.9);
  cairo_stroke(cr);
}

void DrawHintDot(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.3, 1, 0.97, 0.6, 1);
  cairo_pattern_add_color_stop_rgba(glow, 0.6, 1, 0.85, 0.2, 0.55);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 0.7, 0.1, 0.0);
  cairo_set_source(cr, glow);
  ProceduralArt::Circle(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  // A crisp core so that the dot reads on light and dark pieces alike.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  ProceduralArt::Circle(cr, cx, cy, r * 0.22);
  cairo_fill(cr);
}

// The selection line: a glowing bar over the right half (centre to the next
// centre) with a bright pulse whose place is the picture's digit.
void DrawCubeLine(cairo_t* cr, int w, int h, std::string_view name) {
  const int k = name.empty() ? 1 : name.back() - '0';
  const double x0 = w / 2.0, y = h / 2.0, r = h * 0.35;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, r * 2);
  cairo_set_source_rgba(cr, 1, 0.9, 0.4, 0.55);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, w - r, y);
  cairo_stroke(cr);
  cairo_set_line_width(cr, r * 0.8);
  cairo_set_source_rgba(cr, 1, 1, 0.9, 0.95);
  cairo_move_to(cr, x0, y);
  cairo_line_to(cr, w - r, y);
  cairo_stroke(cr);
  const double px = x0 + (w / 2.0 - r) * (k - 1) / 7.0;
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  ProceduralArt::Circle(cr, px, y, r * 1.2);
  cairo_fill(cr);
}

}  // namespace

void MoveArt::Register() {
  if (ProceduralArt::IsRegistered("DestroyPop")) return;
  ProceduralArt::Register("DestroyPop", DrawPop);
  ProceduralArt::Register("HintDot", DrawHintDot);
  for (int k = 1; k <= 8; ++k)
    ProceduralArt::Register("CubeLine" + std::to_string(k), DrawCubeLine);
}

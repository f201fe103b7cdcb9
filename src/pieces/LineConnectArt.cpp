/*
 * Draws a translucent white cell with a denser border and registers it once, under the name
 * CubeShadow.
 */
#include "pieces/LineConnectArt.h"

#include <cairo.h>

#include <algorithm>
#include <string_view>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;

namespace {

// A white cell with a soft edge; the sprite's colour tints it.
void DrawShadow(cairo_t* cr, int w, int h, std::string_view) {
  const double inset = std::max(1.0, std::min(w, h) * 0.04);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, inset);
  cairo_rectangle(cr, inset / 2, inset / 2, w - inset, h - inset);
  cairo_stroke(cr);
}

}  // namespace

void LineConnectArt::Register() {
  if (ProceduralArt::IsRegistered("CubeShadow")) return;
  ProceduralArt::Register("CubeShadow", DrawShadow);
}

#pragma once

#include <cairo.h>

#include "platform/sdl/ProceduralArt.h"

// The seven piece kinds as cut gems: each kind its own outline and colour,
// a ring of facets lit from the upper left around a glossy table. The board,
// the title and the windows all draw their pieces with it, so a kind looks
// the same wherever it shows.
class PieceArt {
 public:
  using Rgba = platform::ProceduralArt::Rgba;

  // Kind 1..7 (others draw as kind 1) centred on (cx, cy), r its radius.
  // light brightens (> 1) or dims (< 1) the facets.
  static void DrawKind(cairo_t* cr, int kind, double cx, double cy, double r, double light = 1.0);
  // The body colour of a kind; white for any other value.
  static Rgba KindColour(int kind);
  // A small shard of a kind's colour: what a destroyed piece bursts into.
  static void DrawShard(cairo_t* cr, int kind, int w, int h);
};

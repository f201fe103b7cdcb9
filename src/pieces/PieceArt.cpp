#include "pieces/PieceArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using platform::ProceduralArt;

namespace {

constexpr double kPi = std::numbers::pi;

// Saturated enough to read on the blue floor and on a golden cell alike.
const PieceArt::Rgba kKindColour[8] = {
    {1, 1, 1, 1},          {0.90, 0.14, 0.22, 1}, {1.00, 0.52, 0.08, 1}, {1.00, 0.86, 0.10, 1},
    {0.16, 0.74, 0.26, 1}, {0.16, 0.46, 0.96, 1}, {0.66, 0.28, 0.92, 1}, {0.10, 0.82, 0.84, 1}};

struct Pt {
  double x, y;
};

// The outline of a kind around the origin, radius about 1, y down; every
// outline is star-shaped about the origin so the facets fan out from it.
std::vector<Pt> Outline(int kind) {
  std::vector<Pt> p;
  switch (kind) {
    case 2: {  // a square cushion with cut corners
      const double a = 0.80, c = 0.24;
      p = {{-a + c, -a}, {a - c, -a}, {a, -a + c}, {a, a - c},
           {a - c, a},   {-a + c, a}, {-a, a - c}, {-a, -a + c}};
      break;
    }
    case 3:  // a five-pointed star
      for (int i = 0; i < 10; ++i) {
        const double ang = -kPi / 2 + i * kPi / 5, rr = i % 2 == 0 ? 1.0 : 0.50;
        p.push_back({rr * std::cos(ang), 0.08 + rr * std::sin(ang)});
      }
      break;
    case 4:  // a trillion: a triangle with its points cut
      for (int i = 0; i < 3; ++i) {
        const double ang = -kPi / 2 + i * 2 * kPi / 3;
        for (int s = -1; s <= 1; s += 2) {
          const double side = ang + s * 0.16;
          const double rr = 0.98;
          p.push_back({rr * std::cos(side), 0.16 + rr * std::sin(side)});
        }
      }
      break;
    case 5:  // a tall rhombus
      p = {{0, -1.0}, {0.30, -0.55}, {0.74, 0},  {0.30, 0.55},
           {0, 1.0},  {-0.30, 0.55}, {-0.74, 0}, {-0.30, -0.55}};
      break;
    case 6:  // a heart
      for (int i = 0; i < 28; ++i) {
        const double t = i * 2 * kPi / 28;
        const double x = 16 * std::pow(std::sin(t), 3);
        const double y =
            -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        p.push_back({x / 16.5, (y + 2.5) / 15.0});
      }
      break;
    case 7: {  // a plump cross
      const double a = 0.38, r = 0.95;
      p = {{-a, -r}, {a, -r}, {a, -a}, {r, -a}, {r, a},   {a, a},
           {a, r},   {-a, r}, {-a, a}, {-r, a}, {-r, -a}, {-a, -a}};
      break;
    }
    default:  // a round brilliant
      for (int i = 0; i < 16; ++i) {
        const double ang = -kPi / 2 + (i + 0.5) * 2 * kPi / 16;
        p.push_back({0.94 * std::cos(ang), 0.94 * std::sin(ang)});
      }
      break;
  }
  return p;
}

void Path(cairo_t* cr, const std::vector<Pt>& p, double cx, double cy, double r, double k) {
  cairo_new_sub_path(cr);
  for (std::size_t i = 0; i < p.size(); ++i) {
    const double x = cx + p[i].x * r * k, y = cy + p[i].y * r * k;
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

void Triangle(cairo_t* cr, Pt a, Pt b, Pt c, PieceArt::Rgba colour) {
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_line_to(cr, c.x, c.y);
  cairo_close_path(cr);
  ProceduralArt::SetColour(cr, colour);
  // A hairline of the same colour closes the seams between facets.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 0.6);
  cairo_stroke(cr);
}

}  // namespace

PieceArt::Rgba PieceArt::KindColour(int kind) {
  return kind >= 1 && kind <= 7 ? kKindColour[kind] : kKindColour[0];
}

void PieceArt::DrawKind(cairo_t* cr, int kind, double cx, double cy, double r, double light) {
  if (kind < 1 || kind > 7) kind = 1;
  const Rgba colour = kKindColour[kind];
  const std::vector<Pt> outline = Outline(kind);
  const std::size_t n = outline.size();
  constexpr double kTable = 0.52;

  // A soft dark shadow under the cut keeps the piece clear of any floor.
  Path(cr, outline, cx + r * 0.03, cy + r * 0.09, r, 1.0);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);

  // The crown: one lit pair of facets per edge, bright toward the upper
  // left and dark toward the lower right.
  const double lightAngle = -3 * kPi / 4;
  for (std::size_t i = 0; i < n; ++i) {
    const Pt a = outline[i], b = outline[(i + 1) % n];
    const Pt v0{cx + a.x * r, cy + a.y * r}, v1{cx + b.x * r, cy + b.y * r};
    const Pt t0{cx + a.x * r * kTable, cy + a.y * r * kTable};
    const Pt t1{cx + b.x * r * kTable, cy + b.y * r * kTable};
    const double facing = std::atan2((a.y + b.y) / 2, (a.x + b.x) / 2);
    const double lit = (0.70 + 0.50 * std::cos(facing - lightAngle)) * light;
    Triangle(cr, v0, v1, t1, ProceduralArt::Shade(colour, lit));
    Triangle(cr, v0, t1, t0, ProceduralArt::Shade(colour, lit * 0.86 + 0.08));
  }

  // The table: a glossy face, lighter at the top.
  Path(cr, outline, cx, cy, r, kTable);
  ProceduralArt::FillRadialGlow(cr, cx - r * 0.2, cy - r * 0.28, r * 0.8,
                                ProceduralArt::Shade(colour, 1.55 * light),
                                ProceduralArt::Shade(colour, 1.0 * light));

  // Facet edges: fine light lines from the rim to the table.
  cairo_set_line_width(cr, std::max(0.6, r * 0.025));
  cairo_set_source_rgba(cr, 1, 1, 1, 0.30);
  for (std::size_t i = 0; i < n; ++i) {
    cairo_move_to(cr, cx + outline[i].x * r, cy + outline[i].y * r);
    cairo_line_to(cr, cx + outline[i].x * r * kTable, cy + outline[i].y * r * kTable);
  }
  cairo_stroke(cr);
  Path(cr, outline, cx, cy, r, kTable);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.40);
  cairo_stroke(cr);

  // A dark rim sets the outline off against a floor of the same hue.
  Path(cr, outline, cx, cy, r, 1.0);
  const Rgba edge = ProceduralArt::Shade(colour, 0.35);
  cairo_set_source_rgba(cr, edge.r, edge.g, edge.b, 0.95);
  cairo_set_line_width(cr, std::max(1.2, r * 0.08));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);

  // Gloss: a soft sheen over the upper half and a sparkle on the table.
  cairo_save(cr);
  Path(cr, outline, cx, cy, r, 0.96);
  cairo_clip(cr);
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.22, cy - r * 0.42);
  cairo_scale(cr, r * 0.55, r * 0.30);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_pattern_t* sheen = cairo_pattern_create_radial(cx - r * 0.22, cy - r * 0.42, 0,
                                                       cx - r * 0.22, cy - r * 0.42, r * 0.55);
  cairo_pattern_add_color_stop_rgba(sheen, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(sheen, 1, 1, 1, 1, 0);
  cairo_set_source(cr, sheen);
  cairo_fill(cr);
  cairo_pattern_destroy(sheen);
  cairo_restore(cr);
  ProceduralArt::Star(cr, cx - r * 0.26, cy - r * 0.30, r * 0.22, r * 0.06, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
  cairo_fill(cr);
}

void PieceArt::DrawShard(cairo_t* cr, int kind, int w, int h) {
  const Rgba colour = KindColour(kind);
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillRadialGlow(cr, cx, cy, r, {colour.r, colour.g, colour.b, 0.55},
                                {colour.r, colour.g, colour.b, 0});
  // A four-sided chip: lit and shaded halves, with a dark rim so that it
  // shows on a cell of its own hue.
  const Pt top{cx, cy - r * 0.8}, right{cx + r * 0.5, cy}, bottom{cx, cy + r * 0.8},
      left{cx - r * 0.5, cy};
  cairo_move_to(cr, top.x, top.y);
  cairo_line_to(cr, right.x, right.y);
  cairo_line_to(cr, bottom.x, bottom.y);
  cairo_line_to(cr, left.x, left.y);
  cairo_close_path(cr);
  const Rgba rim = ProceduralArt::Shade(colour, 0.3);
  cairo_set_source_rgba(cr, rim.r, rim.g, rim.b, 0.95);
  cairo_set_line_width(cr, std::max(1.5, r * 0.16));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  Triangle(cr, top, right, left, ProceduralArt::Shade(colour, 1.45));
  Triangle(cr, left, right, bottom, ProceduralArt::Shade(colour, 0.85));
}

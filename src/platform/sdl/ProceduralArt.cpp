/*
 * Draws sprites by name with cairo. Drawing functions are registered under exact names or prefixes
 * in one shared registry; Draw looks the name up and falls back to a panel coloured from the
 * name's hash. Render runs Draw on a fresh image and turns cairo's premultiplied pixels into
 * straight alpha. The shape helpers only lay down a path, for the caller to fill or stroke, while
 * the fill helpers use up the current path.
 */
#include "platform/sdl/ProceduralArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace platform {

namespace {

// The transparent std::less<> lets a string_view be looked up without building a string first.
struct Registry {
  std::map<std::string, ProceduralArt::DrawFn, std::less<>> exact;
  std::map<std::string, ProceduralArt::DrawFn, std::less<>> prefixes;
  std::map<std::string, std::pair<float, float>, std::less<>> sizes;
  std::map<std::string, int, std::less<>> coarse;
};

// Built on first use, so registering from another file's static initialiser works whatever the
// order of initialisation.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// An exact name wins over any prefix, and among prefixes the longest match wins: with "a/" and
// "a/b" registered, "a/bc" gets the latter. The pointer leads into the registry and is good until
// its entry is removed.
const ProceduralArt::DrawFn* Lookup(std::string_view name) {
  Registry& r = TheRegistry();
  if (auto it = r.exact.find(name); it != r.exact.end()) return &it->second;
  const ProceduralArt::DrawFn* best = nullptr;
  std::size_t bestLength = 0;
  for (const auto& [prefix, fn] : r.prefixes) {
    // substr stops at the end of the name, so a prefix longer than the name cannot match. The null
    // test lets an empty prefix serve as a catch-all.
    if (name.substr(0, prefix.size()) == prefix &&
        (best == nullptr || prefix.size() > bestLength)) {
      best = &fn;
      bestLength = prefix.size();
    }
  }
  return best;
}

std::uint32_t Fnv1a(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// HSV with h in [0, 1).
ProceduralArt::Rgba FromHsv(double h, double s, double v) {
  // The hue circle is cut into six parts, with f the position within one. Hue 0.5 gives i = 3 and
  // f = 0, so q equals v and the result is {p, v, v}, a cyan.
  const double i = std::floor(h * 6);
  const double f = h * 6 - i;
  const double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
  switch (static_cast<int>(i) % 6) {
    case 0:
      return {v, t, p, 1};
    case 1:
      return {q, v, p, 1};
    case 2:
      return {p, v, t, 1};
    case 3:
      return {p, q, v, 1};
    case 4:
      return {t, p, v, 1};
    default:
      return {v, p, q, 1};
  }
}

}  // namespace

void ProceduralArt::Register(const std::string& name, DrawFn fn) {
  TheRegistry().exact[name] = std::move(fn);
}

void ProceduralArt::RegisterPrefix(const std::string& prefix, DrawFn fn) {
  TheRegistry().prefixes[prefix] = std::move(fn);
}

bool ProceduralArt::IsRegistered(std::string_view name) { return Lookup(name) != nullptr; }

void ProceduralArt::ClearRegistry() {
  TheRegistry().exact.clear();
  TheRegistry().prefixes.clear();
  TheRegistry().sizes.clear();
  TheRegistry().coarse.clear();
}

void ProceduralArt::SetCoarse(const std::string& name, int factor) {
  // Kept at 1 or more, so the factor can be divided by.
  TheRegistry().coarse[name] = std::clamp(factor, 1, kMaxCoarse);
}

// Looks at the exact name alone; prefixes play no part. A name without an entry is drawn at full
// detail.
int ProceduralArt::Coarseness(std::string_view name) {
  const auto& coarse = TheRegistry().coarse;
  auto it = coarse.find(name);
  return it == coarse.end() ? 1 : it->second;
}

void ProceduralArt::SetNaturalSize(const std::string& name, float width, float height) {
  TheRegistry().sizes[name] = {width, height};
}

bool ProceduralArt::NaturalSize(std::string_view name, float* width, float* height) {
  const auto& sizes = TheRegistry().sizes;
  auto it = sizes.find(name);
  // An unknown name leaves the caller's width and height untouched.
  if (it == sizes.end()) return false;
  *width = it->second.first;
  *height = it->second.second;
  return true;
}

void ProceduralArt::Draw(cairo_t* cr, std::string_view name, int width, int height) {
  // Whatever the drawing function changes in the context's state, such as colour, line width or
  // transform, is undone by the restore. The full name is passed on, so one prefix function can
  // tell its sprites apart.
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
  if (const DrawFn* fn = Lookup(name)) {
    (*fn)(cr, width, height, name);
  } else {
    DrawDefaultPanel(cr, width, height, name);
  }
  cairo_restore(cr);
}

Pixmap ProceduralArt::Render(std::string_view name, int width, int height) {
  Pixmap out;
  // An empty size or a failed surface gives back the Pixmap as it was constructed, with no pixels
  // added.
  if (width < 1 || height < 1) return out;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the status and not with a null pointer, so the failed surface is
  // still destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return out;
  }
  cairo_t* cr = cairo_create(surface);
  Draw(cr, name, width, height);
  cairo_destroy(cr);
  // Cairo requires a flush before its pixels are read directly.
  cairo_surface_flush(surface);
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<std::size_t>(width) * height);
  UnpremultiplyInto(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                    width, height, out.pixels.data());
  cairo_surface_destroy(surface);
  return out;
}

void ProceduralArt::DrawDefaultPanel(cairo_t* cr, int width, int height, std::string_view name) {
  const double w = width, h = height;
  const double radius = std::min(w, h) * 0.18;
  const double inset = std::max(0.5, std::min(w, h) * 0.02);
  const Rgba base = ColourFromName(name);

  RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, radius);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
  const Rgba top = Shade(base, 1.25), bottom = Shade(base, 0.8);
  cairo_pattern_add_color_stop_rgba(fill, 0, top.r, top.g, top.b, 1);
  cairo_pattern_add_color_stop_rgba(fill, 1, bottom.r, bottom.g, bottom.b, 1);
  cairo_set_source(cr, fill);
  // Keeps the path, which the edge is stroked along next. The pattern can be released right after,
  // since the context holds its own reference.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);

  const Rgba edge = Shade(base, 0.55);
  cairo_set_source_rgba(cr, edge.r, edge.g, edge.b, 0.9);
  cairo_set_line_width(cr, std::max(1.0, std::min(w, h) * 0.04));
  cairo_stroke(cr);

  // A soft sheen on the upper half.
  RoundedRect(cr, inset * 3, inset * 3, w - 6 * inset, (h - 6 * inset) * 0.45, radius * 0.8);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
  cairo_fill(cr);
}

ProceduralArt::Rgba ProceduralArt::ColourFromName(std::string_view name) {
  // Different bits of the hash feed the three values, so names alike in hue can still differ.
  // Saturation runs from 0.45 to 0.64 and value from 0.62 to 0.81, which avoids both grey and
  // glaring panels.
  const std::uint32_t h = Fnv1a(name);
  const double hue = static_cast<double>(h % 360) / 360.0;
  const double sat = 0.45 + static_cast<double>((h >> 9) % 20) / 100.0;
  const double val = 0.62 + static_cast<double>((h >> 17) % 20) / 100.0;
  return FromHsv(hue, sat, val);
}

void ProceduralArt::RoundedRect(cairo_t* cr, double x, double y, double w, double h,
                                double radius) {
  radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
  const double pi = std::numbers::pi;
  // Without a new sub-path, cairo would draw a line from the current point to the start of the
  // first arc. Between the arcs that same joining line is wanted: it makes the straight sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
  cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

void ProceduralArt::Circle(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
  cairo_close_path(cr);
}

void ProceduralArt::Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                         double rotationRad) {
  points = std::max(points, 2);
  cairo_new_sub_path(cr);
  // Tips and notches alternate, half a point's angle apart: 36 degrees for five points. With y
  // growing downwards, the quarter turn taken off puts the first tip at the top.
  for (int i = 0; i < points * 2; ++i) {
    const double r = (i % 2 == 0) ? outer : inner;
    const double a = rotationRad - std::numbers::pi / 2 + i * std::numbers::pi / points;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void ProceduralArt::Diamond(cairo_t* cr, double x, double y, double w, double h) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + w / 2, y);
  cairo_line_to(cr, x + w, y + h / 2);
  cairo_line_to(cr, x + w / 2, y + h);
  cairo_line_to(cr, x, y + h / 2);
  cairo_close_path(cr);
}

void ProceduralArt::RegularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides,
                                   double rotationRad) {
  // Fewer than three corners would enclose no area.
  sides = std::max(sides, 3);
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    const double a = rotationRad - std::numbers::pi / 2 + i * 2 * std::numbers::pi / sides;
    const double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void ProceduralArt::FillVerticalGradient(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void ProceduralArt::FillRadialGlow(cairo_t* cr, double cx, double cy, double radius, Rgba inner,
                                   Rgba outer) {
  auto gradient = [&] {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    return p;
  };
  // Pixman works a radial gradient out pixel by pixel, which is slow for a
  // large glow. Being smooth, it is made on a grid a few pixels apart and
  // stretched over the shape with bilinear filtering instead.
  constexpr double kStep = 4;
  constexpr double kSmallest = 24;  // device pixels of radius
  double dx = 1, dy = 0;
  // The length of one user unit along x, in device pixels, under the current transform.
  cairo_user_to_device_distance(cr, &dx, &dy);
  // Grid spacing in user units that comes to four device pixels. The lower bound keeps a collapsed
  // transform from dividing by zero.
  const double step = kStep / std::max(std::hypot(dx, dy), 1e-6);
  // The three spare cells leave a margin around the circle. Radius 100 at scale 1 gives a step of
  // 4 and 50 + 3 = 53 cells a side, far fewer than the 200 x 200 pixels covered.
  const int cells = static_cast<int>(std::ceil(2 * radius / step)) + 3;
  cairo_surface_t* grid = nullptr;
  if (radius * std::hypot(dx, dy) >= kSmallest && cells <= 4096)
    grid = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cells, cells);
  // Small glows, very large grids and a failed surface take the direct way, which fills the same
  // path with the gradient itself.
  if (grid == nullptr || cairo_surface_status(grid) != CAIRO_STATUS_SUCCESS) {
    if (grid != nullptr) cairo_surface_destroy(grid);
    cairo_pattern_t* p = gradient();
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return;
  }
  // Grid pixel i has its centre at origin + (i + 0.5) * step.
  const double ox = cx - radius - step, oy = cy - radius - step;
  cairo_t* g = cairo_create(grid);
  // Maps a user point p to (p - origin) / step, so the gradient can be drawn in its own
  // coordinates.
  cairo_scale(g, 1 / step, 1 / step);
  cairo_translate(g, -ox, -oy);
  cairo_pattern_t* p = gradient();
  cairo_set_source(g, p);
  cairo_set_operator(g, CAIRO_OPERATOR_SOURCE);
  cairo_paint(g);
  cairo_pattern_destroy(p);
  cairo_destroy(g);
  cairo_surface_flush(grid);

  cairo_pattern_t* stretched = cairo_pattern_create_for_surface(grid);
  cairo_matrix_t m;
  // A pattern's matrix goes from user space to the pattern, so it is the same mapping as the one
  // the grid was drawn with. The two must change together or the glow shifts.
  cairo_matrix_init_scale(&m, 1 / step, 1 / step);
  cairo_matrix_translate(&m, -ox, -oy);
  cairo_pattern_set_matrix(stretched, &m);
  cairo_pattern_set_filter(stretched, CAIRO_FILTER_BILINEAR);
  // The outermost cells lie beyond the radius and hold the outer colour, so padding carries that
  // colour on over any part of the shape outside the grid.
  cairo_pattern_set_extend(stretched, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, stretched);
  cairo_fill(cr);
  cairo_pattern_destroy(stretched);
  cairo_surface_destroy(grid);
}

void ProceduralArt::Gem(cairo_t* cr, double cx, double cy, double radius, int sides, Rgba colour) {
  sides = std::max(sides, 3);
  const double pi = std::numbers::pi;
  // Crown: one triangle per facet between the rim and the table, lit from
  // the upper left.
  const double table = radius * 0.55;
  for (int i = 0; i < sides; ++i) {
    const double a0 = -pi / 2 + i * 2 * pi / sides, a1 = -pi / 2 + (i + 1) * 2 * pi / sides;
    const double mid = (a0 + a1) / 2;
    // Brightest, at 1.2, for a facet facing the upper left, and darkest, at 0.3, for the one
    // opposite.
    const double light = 0.75 + 0.45 * std::cos(mid - (-3 * pi / 4));
    cairo_move_to(cr, cx + radius * std::cos(a0), cy + radius * std::sin(a0));
    cairo_line_to(cr, cx + radius * std::cos(a1), cy + radius * std::sin(a1));
    cairo_line_to(cr, cx + table * std::cos(a1), cy + table * std::sin(a1));
    cairo_line_to(cr, cx + table * std::cos(a0), cy + table * std::sin(a0));
    cairo_close_path(cr);
    SetColour(cr, Shade(colour, light));
    cairo_fill(cr);
  }
  // The table's glow is centred up and to the left to agree with the light on the facets. It uses
  // up this path, so the rim needs a new one.
  RegularPolygon(cr, cx, cy, table, sides);
  FillRadialGlow(cr, cx - table * 0.3, cy - table * 0.3, table * 1.4, Shade(colour, 1.5),
                 Shade(colour, 1.0));
  RegularPolygon(cr, cx, cy, radius, sides);
  const Rgba edge = Shade(colour, 0.45);
  cairo_set_source_rgba(cr, edge.r, edge.g, edge.b, 0.85);
  cairo_set_line_width(cr, std::max(1.0, radius * 0.06));
  cairo_stroke(cr);
  // A small glint.
  Star(cr, cx - table * 0.35, cy - table * 0.4, table * 0.32, table * 0.09, 4);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_fill(cr);
}

void ProceduralArt::SetColour(cairo_t* cr, Rgba c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

ProceduralArt::Rgba ProceduralArt::Shade(Rgba c, double factor) {
  // Up to 1 the factor scales towards black, and above 1 it moves towards white: 0.4 shaded by 0.8
  // gives 0.32, and by 1.25 gives 0.4 + 0.6 * 0.25 = 0.55. From 2 on the result is white.
  auto f = [&](double v) {
    return factor <= 1 ? v * factor : v + (1 - v) * std::min(1.0, factor - 1);
  };
  return {std::clamp(f(c.r), 0.0, 1.0), std::clamp(f(c.g), 0.0, 1.0), std::clamp(f(c.b), 0.0, 1.0),
          c.a};
}

void UnpremultiplyInto(const std::uint8_t* cairoData, int stride, int width, int height,
                       std::uint32_t* out) {
  // Input rows are stride bytes apart, but the output is packed, so out needs room for width *
  // height pixels.
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(cairoData + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t px = row[x];
      const std::uint32_t a = px >> 24;
      std::uint32_t result = 0;
      // Opaque pixels are the same in both forms and are copied. Clear ones become 0, which also
      // avoids dividing by a zero alpha.
      if (a == 255) {
        result = px;
      } else if (a != 0) {
        auto un = [a](std::uint32_t c) {
          // Adding a / 2 rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 =
          // 128. The cap keeps a channel larger than its alpha from spilling into the next byte.
          return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        };
        result =
            (a << 24) | (un((px >> 16) & 0xff) << 16) | (un((px >> 8) & 0xff) << 8) | un(px & 0xff);
      }
      *out++ = result;
    }
  }
}

}  // namespace platform

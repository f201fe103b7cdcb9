#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Straight-alpha (not premultiplied) ARGB pixels, one uint32 per pixel,
// rows top to bottom: the layout SDL_PIXELFORMAT_ARGB8888 expects.
struct Pixmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// There are no art files: every sprite is drawn by name, at the pixel size it
// appears on screen, with cairo. Game code registers a drawing for an exact
// name or for every name starting with a prefix; any other name gets a
// rounded panel whose colour comes from the name.
class ProceduralArt {
 public:
  // Draws into a width x height area at the origin of cr, which is cleared.
  using DrawFn = std::function<void(cairo_t* cr, int width, int height, std::string_view name)>;

  struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
  };

  static void Register(const std::string& name, DrawFn fn);
  static void RegisterPrefix(const std::string& prefix, DrawFn fn);
  // Exact name first, then the longest matching prefix.
  static bool IsRegistered(std::string_view name);
  static void ClearRegistry();

  // The size, in design units, a sprite takes when made pixel perfect.
  static void SetNaturalSize(const std::string& name, float width, float height);
  static bool NaturalSize(std::string_view name, float* width, float* height);

  // Smooth art (gradients, soft glows) that loses nothing drawn at 1/factor
  // of its size and stretched: a full-screen backdrop then costs a quarter
  // or less of the memory. 1 by default.
  static void SetCoarse(const std::string& name, int factor);
  // Flat fills take the coarsest: a screen-sized black cover is a few
  // thousand texels.
  static constexpr int kMaxCoarse = 32;
  static int Coarseness(std::string_view name);

  // Draws name into cr (width x height at the origin).
  static void Draw(cairo_t* cr, std::string_view name, int width, int height);
  // Draws name into a fresh pixmap; sizes below 1 give an empty pixmap.
  static Pixmap Render(std::string_view name, int width, int height);

  // The default drawing, usable by registered art as a base.
  static void DrawDefaultPanel(cairo_t* cr, int width, int height, std::string_view name);

  // A pleasant, stable colour for a name.
  static Rgba ColourFromName(std::string_view name);

  // Generic shapes: each adds a path; the caller fills or strokes it.
  static void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
  static void Circle(cairo_t* cr, double cx, double cy, double radius);
  static void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                   double rotationRad = 0);
  static void Diamond(cairo_t* cr, double x, double y, double w, double h);
  static void RegularPolygon(cairo_t* cr, double cx, double cy, double radius, int sides,
                             double rotationRad = 0);

  // Filled pieces of art built from the shapes.
  static void FillVerticalGradient(cairo_t* cr, Rgba top, Rgba bottom, double y0, double y1);
  static void FillRadialGlow(cairo_t* cr, double cx, double cy, double radius, Rgba inner,
                             Rgba outer);
  // A cut gem of `sides` facets with a lit table and darker crown.
  static void Gem(cairo_t* cr, double cx, double cy, double radius, int sides, Rgba colour);
  static void SetColour(cairo_t* cr, Rgba c);
  static Rgba Shade(Rgba c, double factor);  // factor < 1 darker, > 1 lighter
};

// Cairo's ARGB32 is premultiplied; SDL's textures here are straight alpha.
void UnpremultiplyInto(const std::uint8_t* cairoData, int stride, int width, int height,
                       std::uint32_t* out);

}  // namespace platform

/*
 * Draws the game screen's pictures with cairo, on demand and at whatever size is asked for.
 * Register ties each name to a drawing function, and the procedural art later calls that function
 * with a context, a width, a height and the name. Most functions ignore the name, but Words,
 * Digits and ColourFruit read it to choose what to draw, so one function can serve a family of
 * names. Measurements are mostly fractions of the size, with small pixel insets that keep outlines
 * inside the picture.
 */
#include "ui/art/GameScreenArt.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;
using Rgba = platform::ProceduralArt::Rgba;

namespace {

void Banner(cairo_t* cr, int w, int h, std::string_view) {
  const double r = h * 0.28;
  // The inset of 2 is half the line width of 4, so the outer edge of the stroke falls on the
  // picture's edge and is not cut off.
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, r);
  ProceduralArt::FillVerticalGradient(cr, {0.98, 0.86, 0.55, 0.97}, {0.86, 0.6, 0.3, 0.97}, 0, h);
  // The outline is laid out again to give the stroke its own path after the gradient fill.
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, r);
  cairo_set_line_width(cr, 4);
  ProceduralArt::SetColour(cr, {0.5, 0.28, 0.1, 1});
  cairo_stroke(cr);
}

// A dark inset that holds a counter.
void Well(cairo_t* cr, int w, int h, std::string_view) {
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, std::min(w, h) * 0.3);
  ProceduralArt::SetColour(cr, {0.36, 0.19, 0.08, 0.78});
  cairo_fill(cr);
}

void BarBack(cairo_t* cr, int w, int h, std::string_view) {
  // A radius of half the inner height turns the ends into half circles: at h = 30 the inner height
  // is 28 and the radius 14.
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
  ProceduralArt::SetColour(cr, {0.3, 0.16, 0.07, 0.9});
  cairo_fill(cr);
}

void BarFill(cairo_t* cr, int w, int h, std::string_view) {
  // Inset 3 against the 1 of BarBack, so at equal sizes a 2 pixel border of the back shows around
  // the fill.
  ProceduralArt::RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
  ProceduralArt::FillVerticalGradient(cr, {0.6, 0.95, 0.35, 1}, {0.2, 0.65, 0.12, 1}, 0, h);
}

void BarEdge(cairo_t* cr, int w, int h, std::string_view) {
  // The radius stops 1 short of the edge, which leaves room for the outer half of the 2 pixel
  // outline.
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 1);
  ProceduralArt::SetColour(cr, {1, 1, 0.85, 1});
  // Keeps the path, so the same circle can be stroked below.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  ProceduralArt::SetColour(cr, {0.3, 0.5, 0.1, 1});
  cairo_stroke(cr);
}

// Shared by the empty and full stars, so both have the same outline and can replace each other in
// place. At 64 x 64, r is 30, the centre lies at y = 33.8, the inner radius is 13.5 and the line
// is 3.6 wide.
void StarShape(cairo_t* cr, int w, int h, Rgba fill, Rgba line) {
  const double r = std::min(w, h) / 2.0 - 2;
  ProceduralArt::Star(cr, w / 2.0, h / 2.0 + r * 0.06, r, r * 0.45, 5);
  ProceduralArt::SetColour(cr, fill);
  cairo_fill_preserve(cr);
  // The floor of 1.5 keeps the outline visible on very small stars.
  cairo_set_line_width(cr, std::max(1.5, r * 0.12));
  ProceduralArt::SetColour(cr, line);
  cairo_stroke(cr);
}

void StarEmpty(cairo_t* cr, int w, int h, std::string_view) {
  StarShape(cr, w, h, {0.4, 0.26, 0.16, 0.85}, {0.3, 0.16, 0.07, 1});
}

void StarFull(cairo_t* cr, int w, int h, std::string_view) {
  StarShape(cr, w, h, {1, 0.84, 0.15, 1}, {0.72, 0.42, 0.02, 1});
}

void White(cairo_t* cr, int w, int h, std::string_view) {
  cairo_rectangle(cr, 0, 0, w, h);
  ProceduralArt::SetColour(cr, {1, 1, 1, 1});
  cairo_fill(cr);
}

void Tick(cairo_t* cr, int w, int h, std::string_view) {
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 1);
  ProceduralArt::SetColour(cr, {0.2, 0.7, 0.15, 1});
  cairo_fill(cr);
  // cairo_fill has cleared the disc from the path, so the tick is stroked alone.
  cairo_move_to(cr, w * 0.26, h * 0.52);
  cairo_line_to(cr, w * 0.44, h * 0.7);
  cairo_line_to(cr, w * 0.76, h * 0.32);
  cairo_set_line_width(cr, std::max(2.0, w * 0.13));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  ProceduralArt::SetColour(cr, {1, 1, 1, 1});
  cairo_stroke(cr);
}

void NextPanel(cairo_t* cr, int w, int h, std::string_view) {
  const double r = std::min(w, h) * 0.2;
  // As in Banner, the inset is half the line width: 3 for a line of 6.
  ProceduralArt::RoundedRect(cr, 3, 3, w - 6, h - 6, r);
  ProceduralArt::FillVerticalGradient(cr, {0.45, 0.78, 0.98, 1}, {0.16, 0.42, 0.8, 1}, 0, h);
  ProceduralArt::RoundedRect(cr, 3, 3, w - 6, h - 6, r);
  cairo_set_line_width(cr, 6);
  ProceduralArt::SetColour(cr, {1, 1, 1, 0.9});
  cairo_stroke(cr);
}

// Letters and digits as strokes on a 4 x 6 grid (y down), so the words and
// numbers need no font.
using Stroke = std::vector<std::pair<double, double>>;
// Each entry is a list of strokes, and each stroke is a run of joined points. A character outside
// the table, such as a lower-case letter, gets an empty list: StrokeText draws nothing for it but
// still leaves its cell blank. The returned references stay valid because both objects are static.
const std::vector<Stroke>& Glyph(char c) {
  static const std::map<char, std::vector<Stroke>> kGlyphs = {
      {'0', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}}},
      {'1', {{{1, 1}, {2, 0}, {2, 6}}, {{1, 6}, {3, 6}}}},
      {'2', {{{0, 1}, {1, 0}, {3, 0}, {4, 1}, {4, 2}, {0, 6}, {4, 6}}}},
      {'3', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}}, {{1, 3}, {4, 3}}}},
      {'4', {{{3, 6}, {3, 0}, {0, 4}, {4, 4}}}},
      {'5', {{{4, 0}, {0, 0}, {0, 3}, {4, 3}, {4, 6}, {0, 6}}}},
      {'6', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}, {4, 3}, {0, 3}}}},
      {'7', {{{0, 0}, {4, 0}, {1.5, 6}}}},
      {'8', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}, {{0, 3}, {4, 3}}}},
      {'9', {{{4, 3}, {0, 3}, {0, 0}, {4, 0}, {4, 6}, {0, 6}}}},
      {'Y', {{{0, 0}, {2, 3}, {4, 0}}, {{2, 3}, {2, 6}}}},
      {'O', {{{0, 0}, {4, 0}, {4, 6}, {0, 6}, {0, 0}}}},
      {'U', {{{0, 0}, {0, 6}, {4, 6}, {4, 0}}}},
      {'W', {{{0, 0}, {1, 6}, {2, 2}, {3, 6}, {4, 0}}}},
      {'I', {{{2, 0}, {2, 6}}}},
      {'N', {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}}},
      {'!', {{{2, 0}, {2, 4}}, {{2, 6}, {2, 6}}}},
      {'G', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}, {4, 3}, {2, 3}}}},
      {'A', {{{0, 6}, {2, 0}, {4, 6}}, {{1, 4}, {3, 4}}}},
      {'M', {{{0, 6}, {0, 0}, {2, 3}, {4, 0}, {4, 6}}}},
      {'E', {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3, 3}}}},
      {'V', {{{0, 0}, {2, 6}, {4, 0}}}},
      {'R', {{{0, 6}, {0, 0}, {4, 0}, {4, 3}, {0, 3}}, {{1.5, 3}, {4, 6}}}},
  };
  static const std::vector<Stroke> kNone;
  const auto it = kGlyphs.find(c);
  return it != kGlyphs.end() ? it->second : kNone;
}

// Draws text centred in w x h: a dark rim, then the face colour.
void StrokeText(cairo_t* cr, int w, int h, const std::string& text, Rgba face, Rgba rim,
                double height) {
  // Never taller than 80% of the picture, whatever height the caller asks for.
  const double gh = std::min(height, h * 0.8);
  double gw = gh * 4.0 / 6.0;
  double gap = gw * 0.45;
  const double n = static_cast<double>(text.size());
  // One cell per character and a gap between neighbours. "12" at 100 x 100 with height 70 has
  // cells of 46.7 and a gap of 21, 114.3 in total. That exceeds 90, so both shrink by 0.787 to
  // 36.7 and 16.5. The height is left alone, so long text becomes narrower, not smaller.
  double total = n * gw + (n - 1) * gap;
  if (total > w * 0.9) {
    const double k = w * 0.9 / total;
    gw *= k;
    gap *= k;
    total = w * 0.9;
  }
  const double unitX = gw / 4.0, unitY = gh / 6.0;
  const double x0 = (w - total) / 2.0, y0 = (h - gh) / 2.0;
  // Based on the tighter of the two grid units, so strokes do not clog glyphs that were squeezed.
  const double line = std::max(2.0, std::min(unitX, unitY) * 1.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // All rims go down before any face; drawing letter by letter would let one letter's rim cover
  // its neighbour's face.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_new_path(cr);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const double gx = x0 + static_cast<double>(i) * (gw + gap);
      for (const Stroke& st : Glyph(text[i])) {
        for (std::size_t k = 0; k < st.size(); ++k) {
          const double x = gx + st[k].first * unitX, y = y0 + st[k].second * unitY;
          if (k == 0)
            cairo_move_to(cr, x, y);
          else
            cairo_line_to(cr, x, y);
        }
        // The dot of '!' is a stroke whose two points coincide. The tiny extra segment gives the
        // round cap something to draw, and it shows as a dot.
        if (st.size() == 1 || (st.size() == 2 && st[0] == st[1])) cairo_rel_line_to(cr, 0.01, 0);
      }
    }
    cairo_set_line_width(cr, pass == 0 ? line * 1.9 : line);
    ProceduralArt::SetColour(cr, pass == 0 ? rim : face);
    cairo_stroke(cr);
  }
}

// Big outlined words; the name after "Text-" is what they say. They are
// set in the game's own bold face, with the thick dark rim and soft
// top-lit fill of the screens' titles.
void Words(cairo_t* cr, int w, int h, std::string_view name) {
  // A name that matches none of these leaves the text empty, and no letters are drawn.
  std::string text;
  if (name == "Text-You") text = "YOU";
  if (name == "Text-Win") text = "WIN!";
  if (name == "Text-Game") text = "GAME";
  if (name == "Text-Over") text = "OVER";
  const bool win = name == "Text-You" || name == "Text-Win";
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  const double rim = std::max(2.0, h * 0.07);
  double size = h * 0.78;
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  // Fit the width, rim included.
  const double room = w - 2.5 * rim;
  // The rim reaches out by its own width on both sides, which takes 2 of the 2.5 rims held back.
  // At 300 x 110 the rim is 7.7, the size starts at 85.8 and the room is 280.75. After a shrink
  // the text is measured again, because the centring below needs the new extents.
  if (ext.width > room && ext.width > 0) {
    size *= room / ext.width;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
  }
  // Bearings run from the text origin to the corner of the ink, so subtracting them centres the
  // visible letters and not their advance box.
  const double x = (w - ext.width) / 2.0 - ext.x_bearing;
  const double y = (h - ext.height) / 2.0 - ext.y_bearing;
  const double top = y + ext.y_bearing, bottom = top + ext.height;
  // A drop shadow, the rim, then the face.
  cairo_new_path(cr);
  cairo_move_to(cr, x, y + rim * 0.6);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, rim * 2.0);
  ProceduralArt::SetColour(cr, {0, 0, 0, 0.35});
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // The line is centred on the letter edge, so half of it, one rim, lies outside. The inner half
  // is covered by the face filled next, which is why the stroke comes first.
  cairo_set_line_width(cr, rim * 2.0);
  ProceduralArt::SetColour(cr, win ? Rgba{0.42, 0.18, 0.02, 1} : Rgba{0.35, 0.05, 0.08, 1});
  cairo_stroke_preserve(cr);
  if (win) {
    ProceduralArt::FillVerticalGradient(cr, {1, 0.96, 0.6, 1}, {1, 0.7, 0.1, 1}, top, bottom);
  } else {
    ProceduralArt::FillVerticalGradient(cr, {1, 0.62, 0.55, 1}, {0.86, 0.16, 0.18, 1}, top,
                                        bottom);
  }
}

// A number drawn as a picture (the chapter and place of the next stage).
void Digits(cairo_t* cr, int w, int h, std::string_view name) {
  // The registered name is itself the text, so "12" draws 12.
  StrokeText(cr, w, h, std::string(name), {1, 1, 1, 1}, {0.1, 0.25, 0.5, 1}, h * 0.7);
}

// The colour-sequence fruit "Fruit<n>Color": a plain disc in the kind's hue.
void ColourFruit(cairo_t* cr, int w, int h, std::string_view name) {
  static const Rgba kHues[] = {{0.9, 0.2, 0.2, 1},   {0.95, 0.55, 0.15, 1}, {0.95, 0.85, 0.2, 1},
                               {0.3, 0.75, 0.25, 1}, {0.25, 0.5, 0.9, 1},   {0.6, 0.3, 0.8, 1},
                               {0.9, 0.45, 0.7, 1}};
  // Index 5 is the character after "Fruit": "Fruit3Color" gives k = 3 and the hue at index 2.
  // Anything outside 1 to 7 falls back to the first hue, which keeps the index in range.
  int k = 1;
  if (name.size() > 5 && name[5] >= '1' && name[5] <= '7') k = name[5] - '0';
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 2);
  ProceduralArt::SetColour(cr, kHues[k - 1]);
  cairo_fill(cr);
}

}  // namespace

void GameScreenArt::Register() {
  // The banner is registered first and stands for the whole set, so a repeated call does nothing.
  if (ProceduralArt::IsRegistered("game_banner")) return;
  ProceduralArt::Register("game_banner", Banner);
  ProceduralArt::Register("game_well", Well);
  ProceduralArt::Register("game_bar_back", BarBack);
  ProceduralArt::Register("game_bar_fill", BarFill);
  ProceduralArt::Register("game_bar_edge", BarEdge);
  ProceduralArt::Register("game_star_empty", StarEmpty);
  ProceduralArt::Register("game_star_full", StarFull);
  ProceduralArt::Register("game_white", White);
  ProceduralArt::Register("game_tick", Tick);
  ProceduralArt::Register("game_next_panel", NextPanel);
  for (const char* n : {"Text-You", "Text-Win", "Text-Game", "Text-Over"}) {
    ProceduralArt::Register(n, Words);
    // Gives the words a wide default size to match their shape.
    ProceduralArt::SetNaturalSize(n, 300, 110);
  }
  // Numbers outside 0 to 38 have no picture from here.
  for (int i = 0; i <= 38; ++i) ProceduralArt::Register(std::to_string(i), Digits);
  for (int k = 1; k <= 7; ++k)
    ProceduralArt::Register("Fruit" + std::to_string(k) + "Color", ColourFruit);
}

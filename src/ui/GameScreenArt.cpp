/*
 * Paints the game screen's pictures with cairo at whatever size is asked for. Register hands each
 * painter to ProceduralArt under a picture name, and the painters share one signature: context,
 * width, height and name. Words, Digits and ColourFruit read the name to decide what to draw,
 * which lets one function serve several pictures; the others ignore it. Shapes are set in from the
 * edges by a few units so that their outlines fit inside the picture.
 */
#include "ui/GameScreenArt.h"

#include <cairo.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;
using Rgba = platform::ProceduralArt::Rgba;

namespace {

void Banner(cairo_t* cr, int w, int h, std::string_view) {
  const double r = h * 0.28;
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, r);
  ProceduralArt::FillVerticalGradient(cr, {0.98, 0.86, 0.55, 0.97}, {0.86, 0.6, 0.3, 0.97}, 0, h);
  // The outline is laid a second time so that the stroke has a path whatever the gradient fill did
  // with the first.
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, r);
  // The stroke is centred on a path 2 units inside the edge, so a width of 4 just reaches the
  // border without being cut.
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
  // A radius of half the shape's height makes the ends half circles.
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
  ProceduralArt::SetColour(cr, {0.3, 0.16, 0.07, 0.9});
  cairo_fill(cr);
}

void BarFill(cairo_t* cr, int w, int h, std::string_view) {
  // Set in by 3 where BarBack uses 1, so at equal size a rim of 2 units of the back stays visible
  // around the fill.
  ProceduralArt::RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
  ProceduralArt::FillVerticalGradient(cr, {0.6, 0.95, 0.35, 1}, {0.2, 0.65, 0.12, 1}, 0, h);
}

void BarEdge(cairo_t* cr, int w, int h, std::string_view) {
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 1);
  ProceduralArt::SetColour(cr, {1, 1, 0.85, 1});
  // Keeps the path so that the stroke below can outline the same circle.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  ProceduralArt::SetColour(cr, {0.3, 0.5, 0.1, 1});
  cairo_stroke(cr);
}

void StarShape(cairo_t* cr, int w, int h, Rgba fill, Rgba line) {
  const double r = std::min(w, h) / 2.0 - 2;
  ProceduralArt::Star(cr, w / 2.0, h / 2.0 + r * 0.06, r, r * 0.45, 5);
  ProceduralArt::SetColour(cr, fill);
  cairo_fill_preserve(cr);
  // The floor of 1.5 keeps the outline visible on small stars.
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
  ProceduralArt::RoundedRect(cr, 3, 3, w - 6, h - 6, r);
  ProceduralArt::FillVerticalGradient(cr, {0.45, 0.78, 0.98, 1}, {0.16, 0.42, 0.8, 1}, 0, h);
  ProceduralArt::RoundedRect(cr, 3, 3, w - 6, h - 6, r);
  cairo_set_line_width(cr, 6);
  ProceduralArt::SetColour(cr, {1, 1, 1, 0.9});
  cairo_stroke(cr);
}

// Big outlined words; the name after "Text-" is what they say.
void Words(cairo_t* cr, int w, int h, std::string_view name) {
  std::string text;
  // A name other than these four leaves the text empty.
  if (name == "Text-You") text = "YOU";
  if (name == "Text-Win") text = "WIN!";
  if (name == "Text-Game") text = "GAME";
  if (name == "Text-Over") text = "OVER";
  const bool win = name == "Text-You" || name == "Text-Win";
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, h * 0.8);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Shrinks text wider than 92% of the picture and never enlarges it. At a width of 300 the limit
  // is 276, so words 345 wide are scaled by 0.8. The inner floor of 1 avoids dividing by zero for
  // empty text.
  const double scale = std::min(1.0, (w * 0.92) / std::max(1.0, e.width));
  // Moving the origin to the middle before scaling makes the words shrink about the centre.
  cairo_translate(cr, w / 2.0, h / 2.0);
  cairo_scale(cr, scale, scale);
  // The bearings are the offset from the pen position to the ink, so subtracting them centres the
  // visible letters and not the pen.
  cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
  if (win)
    ProceduralArt::SetColour(cr, {1, 0.85, 0.2, 1});
  else
    ProceduralArt::SetColour(cr, {0.9, 0.3, 0.25, 1});
  cairo_fill_preserve(cr);
  // Set after the scaling, so the outline gets thinner along with the letters.
  cairo_set_line_width(cr, h * 0.06);
  ProceduralArt::SetColour(cr, {0.3, 0.12, 0.02, 1});
  cairo_stroke(cr);
}

// A number drawn as a picture (the chapter and place of the next stage).
void Digits(cairo_t* cr, int w, int h, std::string_view name) {
  const std::string text(name);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, h * 0.85);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_move_to(cr, (w - e.width) / 2 - e.x_bearing, (h - e.height) / 2 - e.y_bearing);
  cairo_text_path(cr, text.c_str());
  ProceduralArt::SetColour(cr, {1, 1, 1, 1});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, h * 0.05);
  ProceduralArt::SetColour(cr, {0.1, 0.25, 0.5, 1});
  cairo_stroke(cr);
}

// The colour-sequence fruit "Fruit<n>Color": a plain disc in the kind's hue.
void ColourFruit(cairo_t* cr, int w, int h, std::string_view name) {
  static const Rgba kHues[] = {{0.9, 0.2, 0.2, 1},   {0.95, 0.55, 0.15, 1}, {0.95, 0.85, 0.2, 1},
                               {0.3, 0.75, 0.25, 1}, {0.25, 0.5, 0.9, 1},   {0.6, 0.3, 0.8, 1},
                               {0.9, 0.45, 0.7, 1}};
  int k = 1;
  // Character 5 is the one right after "Fruit". "Fruit4Color" gives k = 4 and so kHues[3], the
  // green; a short name or another character falls back to the first hue, which keeps the index
  // within the table.
  if (name.size() > 5 && name[5] >= '1' && name[5] <= '7') k = name[5] - '0';
  ProceduralArt::Circle(cr, w / 2.0, h / 2.0, std::min(w, h) / 2.0 - 2);
  ProceduralArt::SetColour(cr, kHues[k - 1]);
  cairo_fill(cr);
}

}  // namespace

void GameScreenArt::Register() {
  // The first name registered stands for the whole set, so repeated calls do nothing.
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
    ProceduralArt::SetNaturalSize(n, 300, 110);
  }
  // The picture's name is the number itself, "0" to "38", and Digits draws that name as its text.
  for (int i = 0; i <= 38; ++i) ProceduralArt::Register(std::to_string(i), Digits);
  for (int k = 1; k <= 7; ++k)
    ProceduralArt::Register("Fruit" + std::to_string(k) + "Color", ColourFruit);
}

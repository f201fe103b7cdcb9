/*
 * Draws the pictures of the menus, shops, settings and boosts with cairo. Register binds names, or
 * prefixes of names, to drawing functions that receive the context, the size and the full name.
 * Functions that serve several names pick a variant from it, often from its last character. Shared
 * pieces such as Switch, RoundBase and Gear keep related pictures alike. Cairo's current colour
 * and path carry over from step to step, so the order of set, fill and stroke calls matters
 * throughout.
 */
#include "ui/art/MenuArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/sdl/ProceduralArt.h"

using platform::ProceduralArt;
using Rgba = platform::ProceduralArt::Rgba;

namespace {

// One full turn in radians, so angles below read as fractions of a turn.
constexpr double kTau = 6.283185307179586;

// Sets the colour and paints nothing; the fill or stroke that follows uses it.
void White(cairo_t* cr, double a = 1.0) { cairo_set_source_rgba(cr, 1, 1, 1, a); }

// A slider switch: green and knob right when on, grey and knob left when off.
void Switch(cairo_t* cr, int w, int h, bool on) {
  // The radius is half the padded height (0.84 h / 2 = 0.42 h), so the track has fully round ends.
  const double r = h * 0.42, pad = h * 0.08;
  ProceduralArt::RoundedRect(cr, pad, pad, w - 2 * pad, h - 2 * pad, r);
  ProceduralArt::FillVerticalGradient(cr, on ? Rgba{0.45, 0.86, 0.3, 1} : Rgba{0.7, 0.7, 0.72, 1},
                                      on ? Rgba{0.25, 0.62, 0.16, 1} : Rgba{0.5, 0.5, 0.54, 1}, pad,
                                      h - pad);
  ProceduralArt::RoundedRect(cr, pad, pad, w - 2 * pad, h - 2 * pad, r);
  cairo_set_source_rgba(cr, 0.25, 0.18, 0.1, 0.6);
  cairo_set_line_width(cr, std::max(1.0, h * 0.05));
  cairo_stroke(cr);
  const double kr = (h - 2 * pad) * 0.42;
  // The knob keeps a gap of 0.06 h from the end of the track. At 200 x 100 its radius is 35.28,
  // and its centre lies at x = 150.72 when on and 49.28 when off, mirror images about the middle.
  const double kx = on ? w - pad - kr - h * 0.06 : pad + kr + h * 0.06;
  ProceduralArt::Circle(cr, kx, h / 2.0, kr);
  ProceduralArt::FillVerticalGradient(cr, {1, 1, 1, 1}, {0.85, 0.85, 0.88, 1}, 0, h);
}

void SwitchOn(cairo_t* cr, int w, int h, std::string_view) { Switch(cr, w, h, true); }
void SwitchOff(cairo_t* cr, int w, int h, std::string_view) { Switch(cr, w, h, false); }

// The settings' check box: ticked (on) or crossed out (off).
void CheckBox(cairo_t* cr, int w, int h, std::string_view name) {
  // Any name under the registered prefix that does not end in 3 draws the crossed-out box.
  const bool on = name.ends_with("3");
  // u is a hundredth of the shorter side, so the coordinates below read as percentages of a
  // square.
  const double s = std::min(w, h), u = s / 100.0;
  // The same box, 4 units lower and dark, goes down first and shows as a lip below the coloured
  // one.
  ProceduralArt::RoundedRect(cr, 6 * u, 8 * u, s - 12 * u, s - 12 * u, 16 * u);
  cairo_set_source_rgba(cr, 0.35, 0.2, 0.08, 0.55);
  cairo_fill(cr);
  ProceduralArt::RoundedRect(cr, 6 * u, 4 * u, s - 12 * u, s - 12 * u, 16 * u);
  ProceduralArt::FillVerticalGradient(cr, on ? Rgba{0.5, 0.88, 0.32, 1} : Rgba{0.92, 0.4, 0.38, 1},
                                      on ? Rgba{0.28, 0.66, 0.18, 1} : Rgba{0.75, 0.18, 0.2, 1}, 0,
                                      s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 12 * u);
  White(cr);
  if (on) {
    cairo_move_to(cr, 28 * u, 50 * u);
    cairo_line_to(cr, 45 * u, 68 * u);
    cairo_line_to(cr, 74 * u, 32 * u);
  } else {
    // Two separate subpaths; without the second move the arms would be joined by an extra line.
    cairo_move_to(cr, 32 * u, 30 * u);
    cairo_line_to(cr, 68 * u, 66 * u);
    cairo_move_to(cr, 68 * u, 30 * u);
    cairo_line_to(cr, 32 * u, 66 * u);
  }
  cairo_stroke(cr);
}

// The no-ads badge of the shop, lighter while pressed.
void NoAds(cairo_t* cr, int w, int h, std::string_view name) {
  // The last character selects the look: 1 is pressed, and anything else is the normal badge.
  const bool pressed = name.ends_with("1");
  const double r = std::min(w, h) * 0.44, cx = w / 2.0, cy = h / 2.0;
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillVerticalGradient(cr, pressed ? Rgba{1, 0.7, 0.7, 1} : Rgba{1, 0.5, 0.5, 1},
                                      {0.75, 0.12, 0.15, 1}, cy - r, cy + r);
  ProceduralArt::Circle(cr, cx, cy, r * 0.7);
  White(cr);
  // The ring covers 0.62 r to 0.78 r. The slash ends at 0.5 r on both axes, about 0.71 r from the
  // centre, so its ends run into the ring and leave no gap.
  cairo_set_line_width(cr, r * 0.16);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - r * 0.5, cy + r * 0.5);
  cairo_line_to(cr, cx + r * 0.5, cy - r * 0.5);
  cairo_stroke(cr);
}

// Soft rays behind a prize.
void Rays(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  for (int i = 0; i < 12; ++i) {
    // Rays stand 30 degrees apart and reach 9 degrees to either side of their axis, which makes
    // each one 18 degrees wide with 12 degrees of gap.
    const double a = kTau * i / 12.0, da = kTau / 40.0;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a - da) * r, cy + std::sin(a - da) * r);
    cairo_line_to(cr, cx + std::cos(a + da) * r, cy + std::sin(a + da) * r);
    cairo_close_path(cr);
  }
  // The colour fades to nothing at radius r, which hides the straight outer edges of the wedges.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.6, 0.85);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.4, 0);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this one must be released here
  // or it would leak.
  cairo_pattern_destroy(p);
}

// A round glossy button with a white symbol on it.
void RoundBase(cairo_t* cr, int w, int h, Rgba c) {
  // Sized so that everything fits: the dark disc sits 0.08 r low and reaches 0.486 of the shorter
  // side from the centre, still inside the 0.5 available.
  const double r = std::min(w, h) * 0.45, cx = w / 2.0, cy = h / 2.0;
  ProceduralArt::Circle(cr, cx, cy + r * 0.08, r);
  ProceduralArt::SetColour(cr, ProceduralArt::Shade(c, 0.5));
  cairo_fill(cr);
  ProceduralArt::Circle(cr, cx, cy, r);
  ProceduralArt::FillVerticalGradient(cr, ProceduralArt::Shade(c, 1.3), c, cy - r, cy + r);
  // Laid out again for the light outline, which is stroked over the gradient disc.
  ProceduralArt::Circle(cr, cx, cy, r);
  White(cr, 0.85);
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
}

// Adds the teeth to one path and fills them together, then lays a round body over their inner
// ends. The caller paints the hub afterwards.
void Gear(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 8; ++i) {
    const double a = kTau * i / 8.0;
    cairo_save(cr);
    // Cairo transforms points as they are added, so the tooth keeps its place after the restore,
    // and the next one starts again from an unrotated matrix.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, a);
    cairo_rectangle(cr, -r * 0.2, -r * 1.0, r * 0.4, r * 0.5);
    cairo_restore(cr);
  }
  White(cr);
  cairo_fill(cr);
  // Teeth run from 0.5 r to r, so a body of 0.72 r overlaps their roots and leaves no gap.
  ProceduralArt::Circle(cr, cx, cy, r * 0.72);
  cairo_fill(cr);
}

void RoundIcon(cairo_t* cr, int w, int h, std::string_view name) {
  // The same centre and radius that RoundBase works out, so symbol coordinates are fractions of
  // the button's disc; change the 0.45 in both places together.
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) * 0.45;
  if (name == "icon_gear") {
    RoundBase(cr, w, h, {0.45, 0.55, 0.95, 1});
    Gear(cr, cx, cy, r * 0.55);
    // The hub is a disc in a blue close to the button's, painted on top, and not a real hole.
    ProceduralArt::Circle(cr, cx, cy, r * 0.18);
    cairo_set_source_rgba(cr, 0.35, 0.45, 0.85, 1);
    cairo_fill(cr);
  } else if (name == "icon_boost") {
    RoundBase(cr, w, h, {0.98, 0.55, 0.15, 1});
    // The bolt is one closed outline of six points, running down the left side and back up the
    // right.
    cairo_move_to(cr, cx + r * 0.12, cy - r * 0.65);
    cairo_line_to(cr, cx - r * 0.38, cy + r * 0.08);
    cairo_line_to(cr, cx - r * 0.02, cy + r * 0.08);
    cairo_line_to(cr, cx - r * 0.14, cy + r * 0.65);
    cairo_line_to(cr, cx + r * 0.38, cy - r * 0.12);
    cairo_line_to(cr, cx + r * 0.02, cy - r * 0.12);
    cairo_close_path(cr);
    White(cr);
    cairo_fill(cr);
  } else if (name == "icon_video") {
    RoundBase(cr, w, h, {0.3, 0.75, 0.35, 1});
    // The camera body ends at 0.2 r and the tip of the lens at 0.25 r, so a thin gap separates
    // them.
    ProceduralArt::RoundedRect(cr, cx - r * 0.5, cy - r * 0.32, r * 0.7, r * 0.64, r * 0.1);
    cairo_move_to(cr, cx + r * 0.25, cy);
    cairo_line_to(cr, cx + r * 0.55, cy - r * 0.3);
    cairo_line_to(cr, cx + r * 0.55, cy + r * 0.3);
    cairo_close_path(cr);
    White(cr);
    cairo_fill(cr);
  } else if (name == "icon_pause") {
    RoundBase(cr, w, h, {0.25, 0.6, 0.95, 1});
    // The bars cover 0.12 r to 0.38 r on either side of the centre, which keeps the symbol
    // balanced.
    cairo_rectangle(cr, cx - r * 0.38, cy - r * 0.42, r * 0.26, r * 0.84);
    cairo_rectangle(cr, cx + r * 0.12, cy - r * 0.42, r * 0.26, r * 0.84);
    White(cr);
    cairo_fill(cr);
  } else if (name == "icon_info") {
    RoundBase(cr, w, h, {0.64, 0.4, 0.92, 1});
    ProceduralArt::Circle(cr, cx, cy - r * 0.42, r * 0.13);
    ProceduralArt::RoundedRect(cr, cx - r * 0.12, cy - r * 0.18, r * 0.24, r * 0.68, r * 0.1);
    White(cr);
    cairo_fill(cr);
  } else {  // icon_plus
    // Also the fallback for any name not matched above. The two bars cross, and cairo's default
    // winding rule keeps their overlap filled.
    RoundBase(cr, w, h, {0.36, 0.8, 0.24, 1});
    cairo_rectangle(cr, cx - r * 0.12, cy - r * 0.5, r * 0.24, r);
    cairo_rectangle(cr, cx - r * 0.5, cy - r * 0.12, r, r * 0.24);
    White(cr);
    cairo_fill(cr);
  }
}

// The four boosts: double score, ten more seconds, the brush, the bomb.
void BoostIcon(cairo_t* cr, int w, int h, std::string_view name) {
  const double s = std::min(w, h), cx = w / 2.0, cy = h / 2.0, r = s * 0.44;
  // Takes the last character as a digit, so "boost_3" gives 3. The clamp keeps the index into base
  // valid: characters below '1' become 1, and those above '4', letters included, become 4.
  const int k = name.empty() ? 1 : std::clamp(name.back() - '0', 1, 4);
  const Rgba base[4] = {
      {0.98, 0.75, 0.2, 1}, {0.35, 0.7, 0.98, 1}, {0.92, 0.45, 0.75, 1}, {0.45, 0.45, 0.55, 1}};
  ProceduralArt::RoundedRect(cr, s * 0.06, s * 0.06, s * 0.88, s * 0.88, s * 0.2);
  ProceduralArt::FillVerticalGradient(cr, ProceduralArt::Shade(base[k - 1], 1.25), base[k - 1], 0,
                                      s);
  // The first three symbols use this white; the bomb sets its own colours.
  White(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (k == 1) {
    // "x2" in strokes: a small cross and a two.
    cairo_set_line_width(cr, s * 0.08);
    // Here h is half the size of the small cross and hides the picture height inside this block.
    const double x = cx - r * 0.42, h = r * 0.22;
    cairo_move_to(cr, x - h, cy - h + r * 0.12);
    cairo_line_to(cr, x + h, cy + h + r * 0.12);
    cairo_move_to(cr, x + h, cy - h + r * 0.12);
    cairo_line_to(cr, x - h, cy + h + r * 0.12);
    cairo_stroke(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double tx = cx + r * 0.28, tr = r * 0.26;
    // The arc runs from the left, over the top, to about 29 degrees below the right. The lines
    // continue from its end to form the slant and foot of the two. The stroke above cleared the
    // path, so no line leads into the arc.
    cairo_arc(cr, tx, cy - r * 0.2, tr, kTau * 0.5, kTau * 1.08);
    cairo_line_to(cr, tx - tr, cy + r * 0.5);
    cairo_line_to(cr, tx + tr * 1.05, cy + r * 0.5);
    cairo_stroke(cr);
  } else if (k == 2) {
    ProceduralArt::Circle(cr, cx, cy, r * 0.62);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    // Both clock hands start at the centre, hence the second move there.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.45);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.32, cy + r * 0.1);
    cairo_stroke(cr);
  } else if (k == 3) {
    // The handle comes first, and the round head then meets its lower end.
    cairo_set_line_width(cr, s * 0.09);
    cairo_move_to(cr, cx + r * 0.5, cy - r * 0.5);
    cairo_line_to(cr, cx - r * 0.05, cy + r * 0.05);
    cairo_stroke(cr);
    ProceduralArt::Circle(cr, cx - r * 0.25, cy + r * 0.28, r * 0.3);
    cairo_fill(cr);
  } else {
    // The body is painted before the fuse and the highlight, which lie partly over it.
    ProceduralArt::Circle(cr, cx - r * 0.05, cy + r * 0.1, r * 0.5);
    cairo_set_source_rgba(cr, 0.12, 0.12, 0.16, 1);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_source_rgba(cr, 1, 0.85, 0.4, 1);
    cairo_move_to(cr, cx + r * 0.25, cy - r * 0.25);
    cairo_curve_to(cr, cx + r * 0.4, cy - r * 0.55, cx + r * 0.55, cy - r * 0.45, cx + r * 0.6,
                   cy - r * 0.62);
    cairo_stroke(cr);
    ProceduralArt::Circle(cr, cx - r * 0.22, cy - r * 0.05, r * 0.12);
    White(cr, 0.7);
    cairo_fill(cr);
  }
}

// A light row behind each item of the shops and the boost list.
void Row(cairo_t* cr, int w, int h, std::string_view) {
  ProceduralArt::RoundedRect(cr, 1, 1, w - 2, h - 2, h * 0.22);
  cairo_set_source_rgba(cr, 0.93, 0.8, 0.6, 0.75);
  // Keeps the path so the border follows the same outline.
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.6, 0.4, 0.2, 0.6);
  cairo_set_line_width(cr, std::max(1.0, h * 0.03));
  cairo_stroke(cr);
}

// A small cloud of the title's sky.
void SkyCloud(cairo_t* cr, int w, int h, std::string_view) {
  const double puffs[5][3] = {
      {0.22, 0.62, 0.22}, {0.4, 0.45, 0.3}, {0.6, 0.5, 0.27}, {0.78, 0.62, 0.2}, {0.5, 0.7, 0.25}};
  // Rows hold the centre as fractions of width and height, then a radius scaled by 0.7 of the
  // width. One fill paints the puffs together, so the translucent white does not build up where
  // they overlap.
  for (const auto& p : puffs) ProceduralArt::Circle(cr, p[0] * w, p[1] * h, p[2] * w * 0.7);
  White(cr, 0.85);
  cairo_fill(cr);
}

// Bubbles rising along the game screen's edge.
void Bubbles(cairo_t* cr, int w, int h, std::string_view) {
  for (int i = 0; i < 9; ++i) {
    // t runs from 0 to 1 and spaces the bubbles evenly from 5% to 95% of the height. Sine and
    // cosine of the index scatter x between 0.2 w and 0.8 w and the radius between 0.06 w and 0.14
    // w, so the picture looks irregular yet is the same at every drawing.
    const double t = i / 8.0;
    const double x = w * (0.5 + 0.3 * std::sin(i * 1.7));
    const double y = h * (0.05 + 0.9 * t);
    const double r = w * (0.06 + 0.08 * (0.5 + 0.5 * std::cos(i * 2.3)));
    ProceduralArt::Circle(cr, x, y, r);
    cairo_set_source_rgba(cr, 0.75, 0.9, 1, 0.28);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, std::max(1.0, r * 0.15));
    cairo_stroke(cr);
  }
}

// The built-in pictures of the maker's other games; their names are labels
// of the window.
void HouseAdPicture(cairo_t* cr, int w, int h, std::string_view name) {
  // A name ending in 2 selects the purple card; other names under the prefix get the blue one.
  const bool second = name.ends_with("2");
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, h * 0.1);
  ProceduralArt::FillVerticalGradient(
      cr, second ? Rgba{0.55, 0.3, 0.85, 1} : Rgba{0.2, 0.65, 0.95, 1},
      second ? Rgba{0.3, 0.12, 0.5, 1} : Rgba{0.1, 0.3, 0.6, 1}, 0, h);
  const int sides[3] = {6, 4, 8};
  const Rgba colours[3] = {{0.95, 0.3, 0.35, 1}, {0.98, 0.8, 0.2, 1}, {0.3, 0.85, 0.45, 1}};
  for (int i = 0; i < 3; ++i) {
    // The middle gem sits at 0.4 h and its neighbours at 0.6 h. On the second card the sides shift
    // by one and the colours by two, giving 4, 8 and 6 sides in green, red and yellow. Equal
    // shifts would keep every shape in the colour it has on the first card.
    ProceduralArt::Gem(cr, w * (0.2 + 0.15 * i), h * (0.5 + (i == 1 ? -0.1 : 0.1)), h * 0.18,
                       sides[(i + (second ? 1 : 0)) % 3], colours[(i + (second ? 2 : 0)) % 3]);
  }
}

}  // namespace

void MenuArt::Register() {
  ProceduralArt::Register("switchOn", SwitchOn);
  ProceduralArt::Register("switchOff", SwitchOff);
  // Prefixes serve families of names whose drawing function reads the ending; a new ending needs
  // no new entry here, but it takes the function's fallback look unless handled there.
  ProceduralArt::RegisterPrefix("SettingCheckBg", CheckBox);
  ProceduralArt::RegisterPrefix("SettingUIShop", NoAds);
  ProceduralArt::Register("ui_rays", Rays);
  // A name added to this list also needs its own branch in RoundIcon, or it is drawn as a plus.
  for (const char* name :
       {"icon_gear", "icon_boost", "icon_video", "icon_pause", "icon_info", "icon_plus"})
    ProceduralArt::Register(name, RoundIcon);
  ProceduralArt::RegisterPrefix("boost_", BoostIcon);
  ProceduralArt::Register("ui_row", Row);
  ProceduralArt::Register("title_cloud", SkyCloud);
  ProceduralArt::Register("game_bubbles", Bubbles);
  ProceduralArt::RegisterPrefix("house_ad_", HouseAdPicture);
}

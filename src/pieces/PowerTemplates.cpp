/*
 * Builds the templates of the power effects and draws their pictures with cairo. Each template
 * method finds the shared holder, returns the child of its name if there is one, and otherwise
 * registers the art, sizes the sprites, mostly from the engine's tile, and adds the script that
 * runs the effect, if it has one. The drawing functions are reached through ProceduralArt by
 * sprite name, and some read the name's last character to choose a variant, so names and drawings
 * must change together.
 */
#include "pieces/PowerTemplates.h"

#include <cairo.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "board/GameEngine.h"
#include "pieces/BombPowerScript.h"
#include "pieces/BulletArt.h"
#include "pieces/CubePowerPieceScript.h"
#include "pieces/CubePowerScript.h"
#include "pieces/PieceTemplates.h"
#include "pieces/SplashTimeBulletScript.h"
#include "pieces/SuperPowerScript.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/widgets/Sprite.h"

using platform::GameObject;
using platform::ProceduralArt;
using platform::Scene;

namespace {

// Uses PieceTemplates' root name on purpose of sharing: templates of both classes sit under one
// inactive root, so a name used here must not be used there. Only roots are searched, and one that
// is no longer alive is passed over, so a fresh holder takes its place.
GameObject* Holder(Scene& scene) {
  for (int i = 0; i < scene.rootCount(); ++i) {
    GameObject* root = scene.GetRoot(i);
    if (root->IsAlive() && root->name() == PieceTemplates::HOLDER_NAME) return root;
  }
  GameObject* holder = scene.CreateObject(PieceTemplates::HOLDER_NAME);
  holder->SetActive(false);
  return holder;
}

// Falls back to 80 x 80 when there is no engine. Callers use the result only while building, so a
// template keeps the tile size of its first request.
void TileSize(float& w, float& h) {
  const GameEngine* engine = GameEngine::GetInstance();
  w = engine != nullptr ? engine->tileWidth : 80.0f;
  h = engine != nullptr ? engine->tileHeight : 80.0f;
}

platform::Sprite* AddPicture(GameObject* object, const std::string& name, float w, float h,
                             int depth) {
  auto* sprite = object->AddComponent<platform::Sprite>();
  sprite->spriteName = name;
  sprite->width = w;
  sprite->height = h;
  sprite->SetDepth(depth);
  return sprite;
}

// A streak fading from a white core to electric blue at its long edges.
void DrawBoltBody(cairo_t* cr, int w, int h, std::string_view) {
  // The gradient runs from top to bottom, so the streak lies along the width: clear at both long
  // edges, white at half height. The stops mirror each other around 0.5, which keeps the bolt
  // symmetric.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 0.3, 0.6, 1, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.35, 0.5, 0.8, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.65, 0.5, 0.8, 1, 0.8);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0.3, 0.6, 1, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// The bolt's head: a bright star whose points differ between the frames.
void DrawBoltHead(cairo_t* cr, int w, int h, std::string_view name) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  // The last character of the name picks the frame: powerPiece1 has 4 points, powerPiece2 has 6
  // and any other name 8. The name must not be empty, as back() needs a character.
  const int points = name.back() == '1' ? 4 : name.back() == '2' ? 6 : 8;
  ProceduralArt::FillRadialGlow(cr, cx, cy, r, {0.7, 0.9, 1, 0.9}, {0.3, 0.5, 1, 0});
  ProceduralArt::Star(cr, cx, cy, r * 0.9, r * 0.25, points, 0);
  ProceduralArt::SetColour(cr, {1, 1, 1, 0.95});
  cairo_fill(cr);
}

// A golden beam, brighter along its middle.
void DrawBeam(cairo_t* cr, int w, int h, std::string_view) {
  // Only the height shapes this gradient, so the beam looks the same along its whole length and
  // can be stretched that way without a visible seam.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 0.7, 0.1, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 0.8, 1);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 0.7, 0.1, 0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// A hot ring of fire.
void DrawBombRing(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  ProceduralArt::FillRadialGlow(cr, cx, cy, r, {1, 0.95, 0.6, 0.9}, {1, 0.3, 0.05, 0});
  cairo_set_line_width(cr, std::max(2.0, r * 0.12));
  // At 0.8 of the radius the stroke has room on both sides: for a picture of 160 the ring is at 64
  // and its line is 9.6 wide, so it ends at 68.8, inside the 80 available.
  ProceduralArt::Circle(cr, cx, cy, r * 0.8);
  cairo_set_source_rgba(cr, 1, 0.55, 0.1, 0.9);
  cairo_stroke(cr);
}

// A square flash the size of the bomb prop's 3 x 3 cells.
void DrawBombSquare(cairo_t* cr, int w, int h, std::string_view) {
  // The path is set in by 2 and stroked 4 wide, so the border's outer side just meets the
  // picture's edge. The fill keeps the path for that stroke.
  ProceduralArt::RoundedRect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.12);
  cairo_set_source_rgba(cr, 1, 0.8, 0.3, 0.45);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 1, 0.5, 0.1, 0.9);
  cairo_stroke(cr);
}

// The cell power marker: one to four rings by level.
void DrawMarker(cairo_t* cr, int w, int h, std::string_view name) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  // The digit counts from 0, so power0 gets one ring and power3 four. The radii step inward by
  // 0.18: 0.9, 0.72, 0.54 and 0.36 of the half size. A level above 5 would make the radius
  // negative.
  const int level = name.back() - '0' + 1;
  cairo_set_line_width(cr, std::max(1.5, r * 0.08));
  for (int i = 0; i < level; ++i) {
    ProceduralArt::Circle(cr, cx, cy, r * (0.9 - 0.18 * i));
    cairo_set_source_rgba(cr, 0.6, 0.9, 1, 0.9);
    cairo_stroke(cr);
  }
}

// Light 4: a cross of two streaks shown over a hero's fruit.
void DrawCrossLight(cairo_t* cr, int w, int h, std::string_view) {
  cairo_rectangle(cr, 0, h * 0.42, w, h * 0.16);
  cairo_set_source_rgba(cr, 1, 1, 0.8, 0.8);
  cairo_fill(cr);
}

// The splash-time bullet: a shooting star.
void DrawSplashBullet(cairo_t* cr, int w, int h, std::string_view) {
  const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0;
  // The glow goes first, so that the star is painted over it.
  ProceduralArt::FillRadialGlow(cr, cx, cy, r, {1, 1, 0.8, 1}, {1, 0.6, 0.9, 0});
  ProceduralArt::Star(cr, cx, cy, r * 0.8, r * 0.3, 5, 0);
  ProceduralArt::SetColour(cr, {1, 1, 0.6, 1});
  cairo_fill(cr);
}

}  // namespace

void PowerTemplates::RegisterArt() {
  static bool done = false;
  // Both conditions are needed to skip: the first call does the whole set even if this one name is
  // already known, and a later call does it again if the name is no longer registered.
  if (done && ProceduralArt::IsRegistered("CubePowerPiece")) return;
  done = true;
  BulletArt::Register();
  ProceduralArt::Register("CubePowerPiece", DrawBoltBody);
  for (const char* n : {"powerPiece1", "powerPiece2", "powerPiece3"})
    ProceduralArt::Register(n, DrawBoltHead);
  ProceduralArt::Register("SuperPowerBeam", DrawBeam);
  ProceduralArt::Register("BombSplash", DrawBombRing);
  ProceduralArt::Register("BombSquare", DrawBombSquare);
  // DrawMarker reads its level from the final digit of these names.
  for (const char* n : {"power0", "power1", "power2", "power3"})
    ProceduralArt::Register(n, DrawMarker);
  ProceduralArt::Register("powerLight4", DrawCrossLight);
  ProceduralArt::Register("SplashTimeBullet", DrawSplashBullet);
}

// The template's root has no sprite of its own; it carries the script, while the two children
// carry the pictures and move with it.
GameObject* PowerTemplates::PowerPiece(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("powerPieceTemplate")) return t;
  RegisterArt();
  float w = 0, h = 0;
  TileSize(w, h);
  GameObject* t = scene.CreateObject("powerPieceTemplate", holder);
  // The body trails behind the head, which leads in the bolt's direction
  // (an unturned bolt runs left).
  GameObject* body = scene.CreateObject("CubePowerPiece", t);
  // The offset is half the body's width: for a tile 80 wide the body is 96 wide and sits 48 to the
  // right of the head's centre. Changing one factor without the other shifts the body against the
  // head.
  body->SetLocalPosition({w * 0.6f, 0, 0});
  AddPicture(body, "CubePowerPiece", w * 1.2f, h * 0.5f, 61);
  GameObject* head = scene.CreateObject("powerPiece1", t);
  AddPicture(head, "powerPiece1", w * 0.7f, h * 0.7f, 62);
  t->AddComponent<CubePowerPieceScript>();
  return t;
}

GameObject* PowerTemplates::SuperPower(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("superPowerTemplate")) return t;
  RegisterArt();
  GameObject* t = scene.CreateObject("superPowerTemplate", holder);
  // One unit square, so the beam's real size has to come from scaling or resizing a copy.
  AddPicture(t, "SuperPowerBeam", 1, 1, 64);
  t->AddComponent<SuperPowerScript>();
  return t;
}

GameObject* PowerTemplates::BombSquare(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("bombSquareTemplate")) return t;
  RegisterArt();
  float w = 0, h = 0;
  TileSize(w, h);
  GameObject* t = scene.CreateObject("bombSquareTemplate", holder);
  // Three tiles each way: 240 x 240 for tiles of 80.
  AddPicture(t, "BombSquare", w * 3, h * 3, 64);
  // It flashes and goes.
  t->AddComponent<BombPowerScript>()->TargetMatrix(2);
  return t;
}

GameObject* PowerTemplates::BombSplash(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("bombSplashTemplate")) return t;
  RegisterArt();
  GameObject* t = scene.CreateObject("bombSplashTemplate", holder);
  // A fixed size, unlike BombSquare, so the ring does not follow the tile size.
  AddPicture(t, "BombSplash", 160, 160, 64);
  t->AddComponent<BombPowerScript>();
  return t;
}

GameObject* PowerTemplates::CubePowerMarker(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("cubePowerTemplate")) return t;
  RegisterArt();
  float w = 0, h = 0;
  TileSize(w, h);
  GameObject* t = scene.CreateObject("cubePowerTemplate", holder);
  AddPicture(t, "power0", w, h, 64);
  // All four level pictures get the same natural size, one tile, matching the sprite's own width
  // and height. This happens only when the template is built, after RegisterArt.
  ProceduralArt::SetNaturalSize("power0", w, h);
  for (const char* n : {"power1", "power2", "power3"}) ProceduralArt::SetNaturalSize(n, w, h);
  return t;
}

GameObject* PowerTemplates::PowerLight(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("linePowerTemplate")) return t;
  RegisterArt();
  float w = 0, h = 0;
  TileSize(w, h);
  GameObject* t = scene.CreateObject("linePowerTemplate", holder);
  const float sizes[] = {0.9f, 0.7f, 0.4f, 1.0f};
  // Names count from 1 and the array from 0, hence k - 1. With tiles of 80 the lights are 72, 56,
  // 32 and 80 wide; the first three use the same factors as PieceTemplates::TrappedBullet, so the
  // two effects match in size.
  for (int k = 1; k <= 4; ++k) {
    const std::string name = "powerLight" + std::to_string(k);
    GameObject* light = scene.CreateObject(name, t);
    light->SetLocalPosition({0, 0, -0.01f * static_cast<float>(k)});
    AddPicture(light, name, w * sizes[k - 1], h * sizes[k - 1], 60);
  }
  t->AddComponent<CubePowerScript>();
  return t;
}

GameObject* PowerTemplates::SplashTimeBullet(Scene& scene) {
  GameObject* holder = Holder(scene);
  if (GameObject* t = holder->FindChild("splashTimeBulletTemplate")) return t;
  RegisterArt();
  float w = 0, h = 0;
  TileSize(w, h);
  GameObject* t = scene.CreateObject("splashTimeBulletTemplate", holder);
  // Slightly smaller than a tile: 64 x 64 for tiles of 80.
  AddPicture(t, "SplashTimeBullet", w * 0.8f, h * 0.8f, 70);
  t->AddComponent<SplashTimeBulletScript>();
  return t;
}

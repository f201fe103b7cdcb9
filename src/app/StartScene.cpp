/*
 * Draws and animates the start screen from code, with no image or sound files. The drawing
 * functions are registered under names, and the sprites made in Build refer to them by those
 * names. Build places each object in its opening pose and then starts tweens towards the resting
 * one. The play button only plays a generated click and writes a log line.
 */
#include "app/StartScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "pieces/PieceArt.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/services/Audio.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

using platform::Color;
using platform::GameObject;
using platform::ProceduralArt;
using platform::Vec3;

namespace {

// Sets both the length of the gem row and the modulus in DrawGem. DrawGem reads a single digit, so
// above ten the names would no longer tell the gems apart.
constexpr int kGemKinds = 5;

void DrawBackdrop(cairo_t* cr, int w, int h, std::string_view) {
  cairo_rectangle(cr, 0, 0, w, h);
  ProceduralArt::FillVerticalGradient(cr, {0.11, 0.16, 0.36, 1}, {0.05, 0.36, 0.42, 1}, 0, h);
  // Soft lights, placed by a fixed pattern so every run draws the same.
  for (int i = 0; i < 14; ++i) {
    // Stepping by an irrational-like fraction and keeping the remainder spreads the lights without
    // clumps. For i = 1, fx is 0.748, fy is 0.704 and the radius 0.0585 of the width.
    const double fx = std::fmod(0.13 + i * 0.618034, 1.0);
    const double fy = std::fmod(0.29 + i * 0.414214, 1.0);
    const double r = (0.04 + 0.05 * std::fmod(i * 0.37, 1.0)) * w;
    ProceduralArt::Circle(cr, fx * w, fy * h, r);
    ProceduralArt::FillRadialGlow(cr, fx * w, fy * h, r, {1, 1, 1, 0.10}, {1, 1, 1, 0});
  }
}

// "start_gem_i": the board's piece of kind i + 1, so the title and the
// windows show the pieces the player will match.
void DrawGem(cairo_t* cr, int w, int h, std::string_view name) {
  // The last character picks the piece: "start_gem_3" gives index 3 and so kind 4, while a final 7
  // wraps to index 2. An empty name gives kind 1.
  const int index = name.empty() ? 0 : (name.back() - '0') % kGemKinds;
  PieceArt::DrawKind(cr, index + 1, w / 2.0, h / 2.0, std::min(w, h) * 0.44);
}

void DrawTitlePlate(cairo_t* cr, int w, int h, std::string_view) {
  const double pad = std::min(w, h) * 0.06;
  ProceduralArt::RoundedRect(cr, pad, pad, w - 2 * pad, h - 2 * pad, h * 0.3);
  cairo_set_source_rgba(cr, 0.03, 0.06, 0.16, 0.55);
  // Keeps the path, which the stroke below uses again for the outline.
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 0.85, 0.45, 0.9);
  cairo_set_line_width(cr, std::max(1.5, h * 0.035));
  cairo_stroke(cr);
}

void DrawButton(cairo_t* cr, int w, int h, std::string_view) {
  const double pad = std::max(1.0, h * 0.05);
  // Three layers, back to front: a dark base, the green face and a pale shine. At 260 by 92 the
  // base ends at 91.1 and the face at 83.7, so a dark lip shows beneath the button.
  ProceduralArt::RoundedRect(cr, pad, pad + h * 0.04, w - 2 * pad, h - 2 * pad, h * 0.35);
  cairo_set_source_rgba(cr, 0.06, 0.25, 0.08, 0.6);
  cairo_fill(cr);
  ProceduralArt::RoundedRect(cr, pad, pad, w - 2 * pad, h - 2 * pad - h * 0.04, h * 0.35);
  ProceduralArt::FillVerticalGradient(cr, {0.55, 0.88, 0.35, 1}, {0.20, 0.62, 0.18, 1}, pad,
                                      h - pad);
  ProceduralArt::RoundedRect(cr, pad * 3, pad * 2, w - 6 * pad, (h - 4 * pad) * 0.42, h * 0.2);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
  cairo_fill(cr);
}

// A short wooden knock: a falling sine with a fast decay.
std::shared_ptr<const platform::AudioClip> ClickClip() {
  auto clip = std::make_shared<platform::AudioClip>();
  clip->name = "button_click";
  clip->sampleRate = 22050;
  // A twelfth of a second, 1837 samples. Over that time the pitch falls from 900 to about 567 Hz
  // and the decay brings the level below one percent.
  const int n = clip->sampleRate / 12;
  std::vector<float> samples(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / clip->sampleRate;
    // The phase is summed sample by sample because the pitch moves; multiplying the current pitch
    // by t instead would make it fall twice as fast.
    phase += 2 * 3.141592653589793 * (900.0 - 4000.0 * t) / clip->sampleRate;
    samples[static_cast<std::size_t>(i)] =
        static_cast<float>(0.7 * std::exp(-t * 60) * std::sin(phase));
  }
  clip->SetSamples(samples);
  return clip;
}

GameObject* AddSprite(platform::Scene& scene, GameObject* parent, const std::string& objectName,
                      const std::string& spriteName, float w, float h, Vec3 position, int depth) {
  GameObject* o = scene.CreateObject(objectName, parent);
  o->SetLocalPosition(position);
  auto* s = o->AddComponent<platform::Sprite>();
  s->spriteName = spriteName;
  s->width = w;
  s->height = h;
  o->SetDepth(depth);
  return o;
}

// Returns the object, not the label, so callers that want a colour or effect fetch the component
// from it.
GameObject* AddLabel(platform::Scene& scene, GameObject* parent, const std::string& objectName,
                     const std::string& text, float size, bool bold, Vec3 position, int depth) {
  GameObject* o = scene.CreateObject(objectName, parent);
  o->SetLocalPosition(position);
  auto* l = o->AddComponent<platform::Label>();
  l->text = text;
  l->fontSize = size;
  l->fontName = bold ? "DejaVu Sans Bold" : "DejaVu Sans";
  o->SetDepth(depth);
  return o;
}

}  // namespace

void StartScene::RegisterArt() {
  ProceduralArt::Register("start_backdrop", DrawBackdrop);
  ProceduralArt::RegisterPrefix("start_gem_", DrawGem);
  ProceduralArt::Register("start_title_plate", DrawTitlePlate);
  ProceduralArt::Register("start_button", DrawButton);
}

GameObject* StartScene::Build(platform::Scene& scene) {
  RegisterArt();
  GameObject* root = scene.CreateObject("StartScene");
  AddSprite(scene, root, "Backdrop", "start_backdrop", 640, 960, {0, 0, 0}, 0);

  // The title fades and grows in as one group.
  GameObject* titleGroup = scene.CreateObject("TitleGroup", root);
  titleGroup->SetLocalPosition({0, 250, 0});
  GameObject* plate =
      AddSprite(scene, titleGroup, "TitlePlate", "start_title_plate", 500, 180, {0, 0, 0}, 10);
  GameObject* title = AddLabel(scene, plate, "Title", "Brimvale", 78, true, {0, 14, 0}, 11);
  auto* titleLabel = title->GetComponent<platform::Label>();
  titleLabel->color = Color(1.0f, 0.92f, 0.62f);
  titleLabel->effect = platform::Label::Effect::Shadow;
  titleLabel->effectColor = Color(0.1f, 0.05f, 0.0f, 0.8f);
  titleLabel->effectDistance = {3, 4};
  AddLabel(scene, plate, "Subtitle", "a match-3 puzzle", 26, false, {0, -50, 0}, 11);
  // The small, transparent pose is set before the tweens, which name only their targets.
  titleGroup->SetLocalScale({0.6f, 0.6f, 1});
  titleGroup->SetAlpha(0);
  platform::Tween::ScaleTo(titleGroup, {1, 1, 1}, 0.8f).SetEase(platform::Ease::EaseOutBack);
  platform::Tween::AlphaTo(titleGroup, 1, 0.6f).SetEase(platform::Ease::EaseOutQuad);

  // Gems drop into a row, one after the other.
  constexpr float kGemSize = 96;
  for (int i = 0; i < kGemKinds; ++i) {
    // Centres the row on zero: five gems at a pitch of 108 stand at -216, -108, 0, 108 and 216.
    const float x = (i - (kGemKinds - 1) / 2.0f) * (kGemSize + 12);
    GameObject* gem =
        AddSprite(scene, root, "Gem" + std::to_string(i), "start_gem_" + std::to_string(i),
                  kGemSize, kGemSize, {x, 520, 0}, 20);
    // The last gem waits 0.38 seconds and lands at 0.98, which keeps the whole scene within its
    // one second.
    platform::Tween::MoveTo(gem, {x, 10, 0}, 0.6f)
        .SetDelay(0.1f + 0.07f * i)
        .SetEase(platform::Ease::EaseOutBounce);
  }

  GameObject* play =
      AddSprite(scene, root, "PlayButton", "start_button", 260, 92, {0, -260, 0}, 30);
  AddLabel(scene, play, "Label", "Play", 44, true, {0, 4, 0}, 31);
  auto* button = play->AddComponent<platform::Button>();
  std::shared_ptr<platform::AudioSource> clickSound;
  // Without a mixer clickSound stays null, and the button still works silently.
  if (platform::AudioMixer* mixer = platform::AudioMixer::Current()) {
    clickSound = mixer->CreateSource();
    clickSound->SetClip(ClickClip());
    clickSound->SetVolume(0.8f);
  }
  // The handler holds its own shared pointer, so the sound source outlives this function.
  button->onClick.push_back([clickSound] {
    if (clickSound) clickSound->Play();
    platform::Log::Write("StartScene", "play pressed");
  });
  play->SetLocalScale({0.01f, 0.01f, 1});
  platform::Tween::ScaleTo(play, {1, 1, 1}, 0.45f)
      .SetDelay(0.5f)
      .SetEase(platform::Ease::EaseOutBack);

  // The version is joined to the text by the compiler, so the macro must be a string literal.
  AddLabel(scene, root, "Version", "version " BRIMVALE_VERSION, 18, false, {0, -450, 0}, 5)
      ->GetComponent<platform::Label>()
      ->color = Color(1, 1, 1, 0.55f);
  return root;
}

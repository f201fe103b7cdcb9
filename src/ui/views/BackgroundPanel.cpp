/*
 * Keeps one background sprite whose alpha depends on the current status. The Show methods set the
 * status and a starting colour, then Update steps the alpha to that status's target and turns the
 * colour white. NextUpdateIn tells the scheduler when there is nothing left to change.
 */
#include "ui/views/BackgroundPanel.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Log.h"
#include "ui/views/MyUIRoot.h"

BackgroundPanel* BackgroundPanel::_instance = nullptr;

void BackgroundPanel::Start() {
  _instance = this;
  // Fetched before ShowMainBg, which colours the sprite only if it is there.
  _sprite = GetComponent<platform::Sprite>();
  ShowMainBg();
  status = STATUS_MAIN;
}

void BackgroundPanel::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void BackgroundPanel::FillScreen() {
  const float s = MyUIRoot::UICameraSize();
  const float w = static_cast<float>(platform::Input::ScreenWidth());
  const float h = static_cast<float>(platform::Input::ScreenHeight());
  gameObject()->SetLocalPosition({0.0f, 0.0f, 8.0f});
  // The scale itself carries the size, here the whole screen in UI units.
  gameObject()->SetLocalScale({s * w, s * h, 1.0f});
  if (_sprite) _sprite->color = platform::Color(0.0f, 0.0f, 0.0f, 1.0f);
}

void BackgroundPanel::ShowMainBg() {
  platform::Log::Write("", "ShowMainBg  enter");
  status = STATUS_MAIN;
  FillScreen();
}

void BackgroundPanel::ShowGameBg() {
  platform::Log::Write("", "ShowGameBg  enter");
  status = STATUS_GAME;
  FillScreen();
}

void BackgroundPanel::ShowMapBg() {
  platform::Log::Write("", "ShowMapBg  enter");
  status = STATUS_MAP;
  if (_sprite) _sprite->color = platform::Color(0.0f, 0.0f, 0.0f, 0.0f);
}

// Works out the same step as Update without applying it, so the two must change together. Rest is
// reported only when the alpha would stay put and the colour is already white; the black set by
// FillScreen therefore still gets its update.
double BackgroundPanel::NextUpdateIn() const {
  if (!_sprite) return kAtRest;
  const float a0 = _sprite->alpha();
  float a = a0;
  if (status == STATUS_MAIN) a = std::min(mainBgAlpha, a0 + gameBgAlphaStep);
  if (status == STATUS_MAP) a = std::max(mapBgAlpha, a0 - gameBgAlphaStep);
  if (status == STATUS_GAME) a = std::max(gameBgAlpha, a0 - gameBgAlphaStep);
  const platform::Color c = _sprite->color;
  return a == a0 && c.r == 1.0f && c.g == 1.0f && c.b == 1.0f ? kAtRest : 0.0;
}

void BackgroundPanel::Update() {
  if (!_sprite) return;
  const float a0 = _sprite->alpha();
  float a = a0;
  // min and max stop the step at the target: with target 0.5 and step 0.1, an alpha of 0.45 rises
  // to 0.5, not 0.55. The main screen steps up, the other two down.
  if (status == STATUS_MAIN) a = std::min(mainBgAlpha, a0 + gameBgAlphaStep);
  if (status == STATUS_MAP) a = std::max(mapBgAlpha, a0 - gameBgAlphaStep);
  if (status == STATUS_GAME) a = std::max(gameBgAlpha, a0 - gameBgAlphaStep);
  _sprite->color = platform::Color(1.0f, 1.0f, 1.0f, a);
}

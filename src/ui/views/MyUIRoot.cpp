/*
 * Scales the UI root, camera and board to the screen. Start makes the first fit, and Update makes
 * another when the screen size differs from the one last fitted, then lets the main view and the
 * map follow.
 */
#include "ui/views/MyUIRoot.h"

#include <algorithm>
#include <sstream>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "ui/map/MainView.h"
#include "ui/map/MapPanel.h"
#include "ui/views/AdDisplay.h"

using platform::GameObject;
using platform::Vec3;

MyUIRoot* MyUIRoot::_instance = nullptr;

namespace {

// At least 1, so the divisions by screen size hold even for a window of no size.
int ScreenWidth() { return std::max(1, platform::Input::ScreenWidth()); }
int ScreenHeight() { return std::max(1, platform::Input::ScreenHeight()); }

}  // namespace

void MyUIRoot::Start() {
  _instance = this;
  if (GameObject* cam = gameObject()->FindChild("Camera"))
    _uiCamera = cam->GetComponent<platform::Camera>();
  // Worked out before the fit replaces manualHeight, so it keeps the scene's value: 2 / 960 by
  // default.
  pixelDist = 2.0f / static_cast<float>(manualHeight);
  if (GameObject* engine = gameObject()->scene().Find("GameEngine")) {
    gameEngine = engine;
    gameAnchor = engine->FindChild("Anchor");
  }
  ResetGameEnginePos();
}

void MyUIRoot::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

float MyUIRoot::CameraSizeFor(int screenWidth, int screenHeight) {
  const float w = static_cast<float>(std::max(1, screenWidth));
  const float h = static_cast<float>(std::max(1, screenHeight));
  // The larger ratio wins, so neither side is cut: 1080 x 2160 gives max(0.593, 0.444) = 0.593.
  return std::max(640.0f / w, 960.0f / h);
}

int MyUIRoot::MagicHeightFor(int screenWidth, int screenHeight, bool adBanner) {
  const int q = (screenHeight * 640) / std::max(1, screenWidth);
  // At 1080 x 2160, q is 1280: 300 spare units give 150, or 107 with a banner. At 640 x 960 the
  // difference is -20, which becomes 0.
  const int m = q - (adBanner ? 1065 : 980);
  return std::max(m, 0) >> 1;
}

int MyUIRoot::GetMagicHeight() {
  return MagicHeightFor(ScreenWidth(), ScreenHeight(), AdDisplay::WillDisplayAD());
}

float MyUIRoot::UICameraSize() {
  if (_instance != nullptr && _instance->_uiCamera) return _instance->_uiCamera->orthographicSize;
  return CameraSizeFor(ScreenWidth(), ScreenHeight());
}

void MyUIRoot::SetAutoScreenParams() {
  const int h = ScreenHeight();
  manualHeight = h;
  // The root maps design units to the camera's world: 2 units a screen.
  const float unit = 2.0f / static_cast<float>(manualHeight);
  gameObject()->SetLocalScale({unit, unit, unit});
  if (_uiCamera) _uiCamera->orthographicSize = CameraSizeFor(ScreenWidth(), h);
  if (GameObject* engine = gameEngine.get()) {
    const float y = AdDisplay::WillDisplayAD() ? GAME_ENGINE_Y_OFFSET_AD : GAME_ENGINE_Y_OFFSET;
    const float mh = static_cast<float>(manualHeight);
    engine->SetLocalScale({unit, unit, unit});
    // One design unit is 2 / mh here, so -640 / mh is 320 units to the left and y counts in half
    // units too. The depth is kept.
    engine->SetLocalPosition({-640.0f / mh, y / mh, engine->localPosition().z});
  }
}

double MyUIRoot::NextUpdateIn() const {
  // Asks for a frame at once while the fit is out of date, and rests otherwise.
  return ScreenWidth() == _fitWidth && ScreenHeight() == _fitHeight ? kAtRest : 0.0;
}

void MyUIRoot::Update() {
  if (ScreenWidth() == _fitWidth && ScreenHeight() == _fitHeight) return;
  // The whole design area stays in sight at any shape: the camera, the
  // board, the map's window and the bars pinned to the screen's edges.
  ResetGameEnginePos();
  if (MainView* main = MainView::GetInstance()) main->ResetPos();
  if (MapPanel* map = MapPanel::GetInstance()) map->FitToScreen();
}

void MyUIRoot::ResetGameEnginePos() {
  // Noted first, so the next Update sees a matching size and stops.
  _fitWidth = ScreenWidth();
  _fitHeight = ScreenHeight();
  SetAutoScreenParams();
  if (GameObject* anchor = gameAnchor.get()) {
    anchor->SetLocalScale({GAME_PANEL_SCALE, GAME_PANEL_SCALE, 1.0f});
    anchor->SetLocalPosition({GAME_PANEL_X, GAME_PANEL_Y, 0.0f});
  }
}

void MyUIRoot::DisplayTestText() const {
  std::ostringstream line;
  line << "screen.height=" << ScreenHeight() << ",uiroot height=" << manualHeight
       << ", camera size=" << UICameraSize();
  platform::Log::Write("", line.str());
}

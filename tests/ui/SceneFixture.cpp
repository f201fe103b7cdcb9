/*
 * Runs the whole game scene on a headless runner and gives tests the gestures and lookups to play
 * it. A gesture is stamped with the current frame and followed by a few more frames, so a test can
 * assert right after the call. The runner is built on the engine, so it is dropped before that
 * engine is replaced or destroyed.
 */
#include "ui/SceneFixture.h"

#include <algorithm>

#include "app/GameScene.h"
#include "platform/draw/Viewport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/services/Audio.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

void SceneFixture::SetUp() {
  UiFixture::SetUp();
  Boot();
  Open();
}

void SceneFixture::TearDown() {
  runner_.reset();
  UiFixture::TearDown();
}

void SceneFixture::Open() {
  platform::WidgetMeasures::Install();
  runner_ = std::make_unique<platform::HeadlessRunner>(engine());
  GameScene::Build(scene());
  runner_->Run(90);
}

void SceneFixture::Reopen() {
  runner_.reset();
  // Restart boots a new engine, which Open then builds the runner and the scene on.
  Restart();
  Open();
}

platform::Vec2 SceneFixture::ScreenOf(const platform::GameObject* o) {
  const auto view = platform::Viewport::For(scene(), 640, 960);
  const platform::Vec2 s = view.WorldToScreen(o->WorldPosition().xy());
  // World to screen counts y from the bottom, pointer events from the top: y 200 becomes 760.
  return {s.x, 960.0f - s.y};
}

void SceneFixture::Click(const platform::GameObject* o) {
  // A fatal assertion leaves only this method; the calling test goes on with the failure recorded.
  ASSERT_NE(o, nullptr);
  runner_->Click(engine().frameCount(), ScreenOf(o));
  runner_->Run(2);
}

void SceneFixture::BackKey() {
  // Press and release are a frame apart, so the scene runs one frame with the key down.
  runner_->KeyEvent(engine().frameCount(), platform::Key::Escape, true);
  runner_->Run(1);
  runner_->KeyEvent(engine().frameCount(), platform::Key::Escape, false);
  runner_->Run(4);
}

void SceneFixture::GoTo(int view) {
  ui()->ShowView(view);
  runner_->Run(130);
}

platform::GameObject* SceneFixture::Find(const std::string& path) { return scene().Find(path); }

platform::GameObject* SceneFixture::In(const platform::GameObject* window,
                                       const std::string& name) {
  // A missing window gives nullptr here, so a test can nest lookups and check the result once.
  return window != nullptr ? window->FindDescendant(name) : nullptr;
}

int SceneFixture::Played(const std::string& clip) {
  const auto played = engine().audio().Played();
  return static_cast<int>(
      std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.clip == clip; }));
}

void SceneFixture::ClearSounds() { engine().audio().ClearPlayed(); }

UIManager* SceneFixture::ui() const { return UIManager::GetInstance(); }

MessageWindow* SceneFixture::mw() const { return MessageWindow::GetInstance(); }

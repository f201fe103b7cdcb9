#pragma once

#include <memory>
#include <string>

#include "platform/draw/Math.h"
#include "platform/headless/HeadlessRunner.h"
#include "ui/UiFixture.h"

namespace platform {
class GameObject;
}
class MessageWindow;
class UIManager;

// The whole game scene on a 640 x 960 screen, played through pointer events
// and the back key as a player would.
class SceneFixture : public UiFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh program on the same data folder, as after a restart.
  void Reopen();
  platform::Vec2 ScreenOf(const platform::GameObject* o);
  void Click(const platform::GameObject* o);
  void BackKey();
  // Asks for a view and waits for both halves of the fade.
  void GoTo(int view);
  platform::GameObject* Find(const std::string& path);
  // The first descendant of a window with that name (nullptr without one).
  static platform::GameObject* In(const platform::GameObject* window, const std::string& name);
  // How many times a sound clip was played since the last ClearSounds.
  int Played(const std::string& clip);
  void ClearSounds();

  UIManager* ui() const;
  MessageWindow* mw() const;

  std::unique_ptr<platform::HeadlessRunner> runner_;

 private:
  void Open();
};

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/services/Clock.h"

class UIManager;

// A fresh engine over a settings folder of its own, with a fake clock and
// captured log lines. Restart() drops the engine and every singleton and
// reopens the same folder, as a new run of the program would.
class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Boot(int screenWidth = 640, int screenHeight = 960);
  void Restart();
  static void ResetSingletons();

  platform::Engine& engine() { return *engine_; }
  platform::Scene& scene() { return engine_->scene(); }
  void Step(int frames = 1);

  // "UI2DRoot" with its "Camera" and MyUIRoot, like the game's scene.
  platform::GameObject* MakeUiRoot();
  // A view manager over plain views named after their fields, and a mask.
  UIManager* MakeViewManager(platform::GameObject* uiRoot);

  // A popup window template: cover, background, title, close button and
  // `items` content items "Delay1".. with a label "Delay-Message-Label".
  // Without `popup` the template has no popup body (the sliding windows).
  platform::GameObject* MakePopupTemplate(const std::string& name, int items = 1,
                                          bool popup = true);

  bool Logged(const std::string& line) const;

  platform::FakeClock clock_;
  std::vector<std::string> log_;
  std::filesystem::path dir_;
  int width_ = 640;
  int height_ = 960;

 private:
  std::unique_ptr<platform::Engine> engine_;
  platform::GameObject* templates_ = nullptr;
};

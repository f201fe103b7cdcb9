/*
 * Builds a window template in code and shows copies of it on demand. Build puts a host object
 * under the parent and the inactive template under the host; Show replaces the current copy, and
 * Continue removes it and decides whether the board may run again. The instance pointer is set in
 * Start, not in Build, so GetInstance doesn't return a new host until it has started.
 */
#include "ui/windows/PauseWindow.h"

#include "board/GameEngine.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "texts/LangManager.h"
#include "ui/game/GameView.h"
#include "ui/views/ScreenBuilder.h"
#include "ui/views/ScreenFit.h"
#include "ui/windows/MessageWindow.h"
#include "ui/windows/PauseButtons.h"

using platform::GameObject;

PauseWindow* PauseWindow::_instance = nullptr;

namespace {

// Above the game view and the manager's windows, below the fade mask.
constexpr int kWindowDepth = 45000;

GameObject* BuildTemplate(GameObject* parent) {
  GameObject* t = parent->scene().CreateObject("PauseWindowPanel", parent);
  t->SetDepth(kWindowDepth);
  GameObject* cover =
      ScreenBuilder::AddSprite(t, "background", "ui_black", 1, 1, {0, 0, 0}, kWindowDepth);
  cover->GetComponent<platform::Sprite>()->color = {0, 0, 0, 0.6f};
  cover->AddComponent<UISPriteSizeAutoFill>();
  cover->AddComponent<platform::BoxCollider>();
  cover->AddComponent<PausePanelClick>();
  // Depths rise from back to front: cover 45000, panel 45002, ribbon 45003, title 45004, buttons
  // 45005. A new part needs a depth that fits this order.
  ScreenBuilder::AddSprite(t, "panel", "window_panel", 460, 380, {0, 0, 0}, kWindowDepth + 2);
  GameObject* ribbon = ScreenBuilder::AddSprite(t, "ribbon", "window_ribbon", 400, 104, {0, 174, 0},
                                                kWindowDepth + 3);
  auto* title =
      ScreenBuilder::AddLabel(ribbon, "title", ScreenBuilder::Text(LangManager::STR_ID_SYSTEM_MENU),
                              40, {0, 12, 0}, kWindowDepth + 4)
          ->GetComponent<platform::Label>();
  title->effect = platform::Label::Effect::Shadow;
  title->effectColor = {0.45f, 0.05f, 0.2f, 1};
  title->effectDistance = {0.0f, 3.0f};
  ScreenBuilder::AddButton(t, "Continue", "btn_green",
                           ScreenBuilder::Text(LangManager::STR_ID_CONTINUE_GAME), 340, 100,
                           {0, 30, 0}, kWindowDepth + 5)
      ->AddComponent<PauseContinueButton>();
  ScreenBuilder::AddButton(t, "MainMenu", "btn_blue",
                           ScreenBuilder::Text(LangManager::STR_ID_BACK_MAIN_MENU), 340, 100,
                           {0, -100, 0}, kWindowDepth + 5)
      ->AddComponent<PauseBackButton1>();
  return t;
}

}  // namespace

PauseWindow* PauseWindow::Build(GameObject* parent) {
  GameObject* host = parent->scene().CreateObject("PauseWindow", parent);
  auto* holder = host->AddComponent<PauseWindow>();
  GameObject* tmpl = BuildTemplate(host);
  tmpl->SetActive(false);
  holder->pauseWindowTemplate = tmpl;
  return holder;
}

void PauseWindow::Start() { _instance = this; }

void PauseWindow::OnDestroy() {
  // The pointer is cleared only if it still names this object, so the late end of an older window
  // leaves a newer one registered.
  if (_instance == this) _instance = nullptr;
}

void PauseWindow::Show() {
  // The old copy goes before the template is checked, so without a template Show ends with nothing
  // open.
  if (_currentWindow) platform::Destroy(_currentWindow.get());
  _currentWindow.reset();
  GameObject* tmpl = pauseWindowTemplate.get();
  if (tmpl == nullptr) return;
  // Beside the template, where the scene placed it.
  GameObject* window = gameObject()->scene().Instantiate(tmpl, tmpl->parent());
  window->SetActive(true);
  _currentWindow = window;
}

void PauseWindow::Continue() {
  Hide();
  GameView* view = GameView::GetInstance();
  if (view != nullptr) view->GameResume();
  GameEngine* engine = GameEngine::GetInstance();
  MessageWindow* windows = MessageWindow::GetInstance();
  // Read after the view has been told to resume, so a view that still reports a pause keeps the
  // board stopped, as does an open pause window of the manager. With the engine paused and neither
  // of them holding it, the board goes on.
  const bool heldElsewhere =
      (view != nullptr && view->Paused()) || (windows != nullptr && windows->IsPauseWindowShow());
  if (engine != nullptr && engine->IsGamePause() && !heldElsewhere) engine->GameResume();
}

void PauseWindow::Hide() {
  if (_currentWindow) platform::Destroy(_currentWindow.get());
  _currentWindow.reset();
}

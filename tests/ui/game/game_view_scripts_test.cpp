/*
 * Runs three small scripts of the game screen inside the fully built game scene: the OK button of
 * the new-score panel, the title picture and the game window's registration. The fixture boots,
 * builds the scene and steps it five times before a test body runs, so the singletons read there
 * exist. A test then makes its own objects in that scene and steps once more, which lets the new
 * components start before the results are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameScene.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TextInput.h"
#include "player/UserManager.h"
#include "texts/LangManager.h"
#include "ui/UiFixture.h"
#include "ui/game/GameView.h"
#include "ui/game/GameWindow.h"
#include "ui/views/GameTitle.h"
#include "ui/windows/NewHighScoreOKButton.h"

namespace {

using platform::GameObject;

class GameViewScriptsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    GameScene::Build(scene());
    Step(5);
    // A fatal failure inside SetUp makes googletest skip the test body.
    ASSERT_NE(GameView::GetInstance(), nullptr);
  }
};

TEST_F(GameViewScriptsTest, HighScoreOKHandsTheTypedNameOrTheDefault) {
  struct Case {
    const char* fieldName;
    const char* typed;
    const char* name;
  } cases[] = {
      {"Input", "", "HIGH SCORE"},
      {"Input", "Ann", "Ann"},
      {"Name", "Ann", "HIGH SCORE"},  // only the sibling called "Input" is read
  };
  for (const Case& c : cases) {
    GameObject* panel = scene().CreateObject("NewScore");
    GameObject* field = scene().CreateObject(c.fieldName, panel);
    field->AddComponent<platform::Label>();
    field->AddComponent<platform::TextInput>()->value = c.typed;
    GameObject* ok = scene().CreateObject("OK", panel);
    auto* button = ok->AddComponent<NewHighScoreOKButton>();
    Step();
    // "Bob" matches no expected name, so a click that stored nothing would fail the case.
    UserManager::GetInstance()->SetUserName("Bob");
    button->OnClick();
    EXPECT_EQ(UserManager::GetInstance()->GetUserName(), c.name)
        << c.fieldName << " holding '" << c.typed << "'";
    scene().DestroyImmediate(panel);
  }
}

TEST_F(GameViewScriptsTest, TitleShowsTheEnglishPictureForEnglish) {
  ASSERT_FALSE(LangManager::GetInstance()->IsChinese());
  GameObject* o = scene().CreateObject("Title");
  auto* sprite = o->AddComponent<platform::Sprite>();
  // Differs from the expected picture, so the check proves that the script replaced the name.
  sprite->spriteName = "placeholder";
  o->AddComponent<GameTitle>();
  Step();
  EXPECT_EQ(sprite->spriteName, "Title-en");
}

TEST_F(GameViewScriptsTest, GameWindowRegistersWhenStartedAndLetsGoWhenDestroyed) {
  GameObject* o = scene().CreateObject("GameWindow");
  auto* window = o->AddComponent<GameWindow>();
  Step();
  EXPECT_EQ(GameWindow::GetInstance(), window);
  scene().DestroyImmediate(o);
  EXPECT_EQ(GameWindow::GetInstance(), nullptr);
}

}  // namespace

/*
 * Checks small scene scripts that copy game state into labels and sprites on each frame: the
 * chapter shown for the player's stage, and the price or free-time display beside a continue
 * button. Each test changes the state, runs one frame and reads the widgets.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "ui/UiFixture.h"
#include "ui/map/ChapterIcon.h"
#include "ui/map/ChapterLabel.h"
#include "ui/windows/FreeContinueIconObj.h"
#include "ui/windows/PopupWindowBodyScript.h"

namespace {

using platform::GameObject;

class SmallWidgets : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
  }
};

TEST_F(SmallWidgets, ChapterFollowsThePlayersStage) {
  GameObject* o = scene().CreateObject("chapter");
  auto* label = o->AddComponent<platform::Label>();
  o->AddComponent<ChapterLabel>();
  GameObject* i = scene().CreateObject("icon");
  auto* icon = i->AddComponent<platform::Sprite>();
  i->AddComponent<ChapterIcon>();
  struct Case {
    int stage, chapter;
  };
  // Stages 5 and 6 lie on either side of a chapter's edge. The four cases agree with (stage + 2) /
  // 8 in whole numbers: 302 / 8 gives 37.
  for (Case c : {Case{5, 0}, Case{6, 1}, Case{14, 2}, Case{300, 37}}) {
    UserManager::GetInstance()->SetStage(c.stage);
    Step();
    EXPECT_EQ(label->text, "Chapter " + std::to_string(c.chapter) + "\nComplete!") << c.stage;
    EXPECT_EQ(icon->spriteName, "city" + std::to_string(c.chapter));
  }
}

TEST_F(SmallWidgets, FreeContinueIconSwitchesEachFrameAndFreezesWhileClosing) {
  GameObject* window = MakePopupTemplate("window", 0);
  window = scene().Instantiate(window);
  window->SetActive(true);
  GameObject* row = scene().CreateObject("row", window);
  GameObject* o = scene().CreateObject("icon", row);
  o->AddComponent<platform::Sprite>();
  auto* icon = o->AddComponent<FreeContinueIconObj>();
  // The script's widgets are connected by hand, as no template does it here.
  icon->_cornsSprite = scene().CreateObject("coin", row)->AddComponent<platform::Sprite>();
  icon->_priceLabel = scene().CreateObject("price", row)->AddComponent<platform::Label>();
  icon->_timeLabel = scene().CreateObject("time", row)->AddComponent<platform::Label>();
  bool free = false;
  // Captured by reference, so changing the local variable switches the icon on the next frame.
  icon->isFreeContinue = [&] { return free; };
  icon->freeContinueTimeString = [] { return std::string("00:12:34"); };

  Step();
  EXPECT_FLOAT_EQ(icon->_sprite->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(icon->_priceLabel->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(icon->_cornsSprite->alpha(), 1.0f);
  free = true;
  Step();
  EXPECT_FLOAT_EQ(icon->_sprite->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(icon->_timeLabel->alpha(), 1.0f);
  EXPECT_EQ(icon->_timeLabel->text, "00:12:34");
  EXPECT_FLOAT_EQ(icon->_priceLabel->alpha(), 0.0f);

  window->GetComponent<PopupWindowBodyScript>()->CloseWindow();
  // Without the close, this would bring the price back on the next frame. The window is still
  // there after that frame, because its exit takes longer.
  free = false;
  Step();
  EXPECT_FLOAT_EQ(icon->_sprite->alpha(), 1.0f) << "frozen while the window closes";
  EXPECT_FLOAT_EQ(icon->_priceLabel->alpha(), 0.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "texts/LangManager.h"
#include "ui/UiFixture.h"
#include "ui/game/GameView.h"
#include "ui/views/UIManager.h"

namespace {

using platform::GameObject;
using platform::Vec2;

// A rectangle in world units, y up.
struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
  bool Inside(const Box& o, float slack = 1e-4f) const {
    return left >= o.left - slack && right <= o.right + slack && bottom >= o.bottom - slack &&
           top <= o.top + slack;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.left << ", " << b.bottom << ") - (" << b.right << ", " << b.top << ")";
}

// Local corners (x0, y0) and (x1, y1) of an object, in the world.
Box WorldBox(const GameObject* o, Vec2 a, Vec2 b) {
  const Vec2 p = o->WorldMatrix().Apply(a), q = o->WorldMatrix().Apply(b);
  return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}

Box SpriteBox(const GameObject* o) {
  const auto* s = o->GetComponent<platform::Sprite>();
  return WorldBox(o, {-s->width / 2, -s->height / 2}, {s->width / 2, s->height / 2});
}

Box LabelBox(const GameObject* o) {
  const Vec2 size = o->GetComponent<platform::Label>()->MeasuredSize();
  return WorldBox(o, {-size.x / 2, -size.y / 2}, {size.x / 2, size.y / 2});
}

// The whole game scene; a stage is entered the way the map enters it.
class GameScreenLayoutTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    platform::WidgetMeasures::Install();
    Boot();
    GameScene::Build(scene());
    Step(5);
  }
  void EnterStage(int stage) {
    UserManager::GetInstance()->SetStage(stage);
    UIManager::GetInstance()->ShowView(UIManager::VIEW_GAME);
    // The banners are in, the board's first move (a slide on a tall board)
    // is done.
    for (int i = 0; i < 1200 && !Settled(); ++i) Step(1);
    ASSERT_TRUE(Settled());
    Step(60);
  }
  static bool Settled() {
    GameEngine* e = GameEngine::GetInstance();
    return e != nullptr && e->gameInitFinished && !e->IsViewWindowMoving();
  }
  GameObject* Find(const char* path) {
    GameObject* o = scene().Find("GameScreen");
    return o != nullptr ? o->FindDescendant(path) : nullptr;
  }
  // The frame round the nine rows of the window, whatever they hold.
  Box BoardFrame() {
    GameEngine* e = GameEngine::GetInstance();
    GameObject* anchor = scene().Find("GameEngine")->FindChild("Anchor");
    return WorldBox(anchor, {0, 0},
                    {e->tileWidth * static_cast<float>(e->colum),
                     e->tileHeight * static_cast<float>(GameEngine::CURRENT_WINDOW_HEIGHT)});
  }
  Box TopBanner() { return SpriteBox(Find("GameTopBanner")->FindChild("Background")); }
  Box BottomBanner() { return SpriteBox(Find("GameBottomBanner")->FindChild("Background")); }
};

class Layouts : public GameScreenLayoutTest, public ::testing::WithParamInterface<int> {};

// Short boards, a board with a wall row on top, a tall board's window.
INSTANTIATE_TEST_SUITE_P(Stages, Layouts, ::testing::Values(1, 2, 101, 222, 278, 300));

TEST_P(Layouts, NineRowsFitBetweenTheBannersWithBandsForTheNameAndTheTips) {
  ASSERT_NO_FATAL_FAILURE(EnterStage(GetParam()));
  const Box board = BoardFrame(), top = TopBanner(), bottom = BottomBanner();
  EXPECT_FALSE(board.Overlaps(top)) << board << " under " << top;
  EXPECT_FALSE(board.Overlaps(bottom)) << board << " under " << bottom;

  GameObject* name = Find("GameStage-Label");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->GetComponent<platform::Label>()->text, "Stage " + std::to_string(GetParam()));
  const Box nameBox = LabelBox(name);
  EXPECT_FALSE(nameBox.Overlaps(board)) << nameBox << " on " << board;
  EXPECT_FALSE(nameBox.Overlaps(top)) << nameBox << " on " << top;

  // Every tip, the longest included, on one line in its own band.
  GameObject* tip = Find("GameMessage-Label");
  ASSERT_NE(tip, nullptr);
  auto* tipLabel = tip->GetComponent<platform::Label>();
  const Box screen = WorldBox(scene().Find("GameScreen"), {-320, -480}, {320, 480});
  for (int id = LangManager::STR_ID_GAME_TIP_START; id <= LangManager::STR_ID_GAME_TIP_END; ++id) {
    tipLabel->text = LangManager::GetInstance()->GetString(id);
    const Box tipBox = LabelBox(tip);
    SCOPED_TRACE(tipLabel->text);
    EXPECT_FALSE(tipBox.Overlaps(board)) << tipBox << " on " << board;
    EXPECT_FALSE(tipBox.Overlaps(bottom)) << tipBox << " on " << bottom;
    EXPECT_TRUE(tipBox.Inside(screen)) << tipBox;
  }
}

TEST_P(Layouts, PiecesAreClippedToTheBoardsOwnCells) {
  ASSERT_NO_FATAL_FAILURE(EnterStage(GetParam()));
  GameEngine* e = GameEngine::GetInstance();
  GameObject* cells = e->GamePanel();
  ASSERT_NE(cells, nullptr);
  const auto* clip = cells->GetComponent<platform::ClipPanel>();
  ASSERT_TRUE(clip != nullptr && clip->clips());
  const platform::Vec4 r = clip->clipRange;
  const Box shown = WorldBox(cells, {r.x - r.z / 2, r.y - r.w / 2}, {r.x + r.z / 2, r.y + r.w / 2});
  // Nothing on the pieces' panel shows beyond the window's frame...
  EXPECT_TRUE(shown.Inside(BoardFrame())) << shown << " beyond " << BoardFrame();
  // ...and every cell of the window that is no wall shows whole; a row or
  // column of walls at the edge is left out, so pieces crossing it are not seen.
  const int first = e->CurrentWindowStartRow();
  bool edgeWallRow = true;
  for (int x = first; x < std::min(e->row, first + GameEngine::CURRENT_WINDOW_HEIGHT); ++x) {
    bool any = false;
    for (int y = 0; y < e->colum; ++y) {
      if (e->NotValidCube(x, y)) continue;
      any = true;
      const Box cell = WorldBox(cells, {e->tileWidth * y, e->tileHeight * x},
                                {e->tileWidth * (y + 1), e->tileHeight * (x + 1)});
      EXPECT_TRUE(cell.Inside(shown, 1e-3f)) << "cell " << x << "," << y;
    }
    if (x == std::min(e->row, first + GameEngine::CURRENT_WINDOW_HEIGHT) - 1) edgeWallRow = !any;
  }
  if (edgeWallRow) {
    EXPECT_LT(shown.top, BoardFrame().top - 1e-3f) << "the wall row on top shows";
  }
}

TEST_F(GameScreenLayoutTest, TheStartPanelLeavesOnceTheStageStartsAndComesBackForTheNext) {
  ASSERT_NO_FATAL_FAILURE(EnterStage(3));
  GameObject* panel = Find("NextStagePanel");
  ASSERT_NE(panel, nullptr);
  auto digit = [&](const char* name) {
    return panel->FindChild(name)->GetComponent<platform::Sprite>()->spriteName;
  };
  // It named this stage: chapter 1, place 3.
  EXPECT_EQ(digit("Number1"), "1");
  EXPECT_EQ(digit("Number2"), "3");
  // Gone for the stage: no unreadable badge hangs over the banner.
  EXPECT_LT(panel->alpha(), 0.01f);
  // Shown whole again, and readable, as another stage opens.
  UserManager::GetInstance()->SetStage(12);
  UIManager::GetInstance()->ShowView(UIManager::VIEW_GAME);
  bool shown = false;
  for (int i = 0; i < 120 && !shown; ++i) {
    Step(1);
    shown = panel->alpha() > 0.99f && panel->localScale().x > 1.0f;
  }
  EXPECT_TRUE(shown);
  EXPECT_EQ(digit("Number1"), "2");
  EXPECT_EQ(digit("Number2"), "4");
}

}  // namespace

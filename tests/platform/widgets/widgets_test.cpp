/*
 * Builds small scenes and checks where the widgets put things, what they hand over for drawing and
 * how a panel answers the pointer. Each fixture owns an Engine, whose Scene holds the objects.
 * Tests set fields on components, then either call the widget directly or queue input and run
 * engine.Step() so that dragging and momentum take effect. DrawList::Collect turns the scene into
 * an ordered list of Drawables, and the order, transform, clip and hash checks read that list
 * rather than the widgets.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/ClipPanel.h"
#include "platform/widgets/DragPanel.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"

namespace platform {
namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  Engine engine;
  // Bound while the fixture is constructed, so it must stay declared after engine: members are
  // initialised in declaration order.
  Scene& scene = engine.scene();
};

TEST_F(WidgetsTest, GridLaysOutActiveChildrenInChildOrder) {
  struct Case {
    Grid::Arrangement arrangement;
    // 0 keeps everything on one line. Otherwise it is the length of a row for Horizontal and of a
    // column for Vertical: with 2, the third child goes to (0, -20) in the first case and to (10,
    // 0) in the second.
    int maxPerLine;
    std::vector<Vec2> expected;  // for the five active children
  } cases[] = {
      {Grid::Arrangement::Horizontal, 0, {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}},
      {Grid::Arrangement::Horizontal, 2, {{0, 0}, {10, 0}, {0, -20}, {10, -20}, {0, -40}}},
      {Grid::Arrangement::Vertical, 2, {{0, 0}, {0, -20}, {10, 0}, {10, -20}, {20, 0}}},
  };
  for (const Case& c : cases) {
    GameObject* g = scene.CreateObject("grid");
    auto* grid = g->AddComponent<Grid>();
    grid->arrangement = c.arrangement;
    grid->maxPerLine = c.maxPerLine;
    grid->cellWidth = 10;
    grid->cellHeight = 20;
    std::vector<GameObject*> items;
    for (int i = 0; i < 6; ++i) {
      GameObject* item = scene.CreateObject("item" + std::to_string(i), g);
      // No cell lies at (99, 99), so a child that was not placed shows up. The z of -3 has to
      // survive, as the layout sets x and y only.
      item->SetLocalPosition({99, 99, -3});
      items.push_back(item);
    }
    // An inactive child takes no cell and leaves no gap: items[3] gets the third place, (20, 0) in
    // the first case.
    items[2]->SetActive(false);
    grid->Reposition();
    std::vector<GameObject*> active = {items[0], items[1], items[3], items[4], items[5]};
    for (size_t i = 0; i < active.size(); ++i) {
      EXPECT_EQ(active[i]->localPosition(), Vec3(c.expected[i].x, c.expected[i].y, -3))
          << "case max " << c.maxPerLine << " item " << i;
    }
    EXPECT_EQ(items[2]->localPosition(), Vec3(99, 99, -3));  // untouched
    scene.DestroyImmediate(g);
  }
}

TEST_F(WidgetsTest, SliderDrivesFillOrWidth) {
  GameObject* bar = scene.CreateObject("bar");
  auto* slider = bar->AddComponent<Slider>();
  auto* filled = scene.CreateObject("Foreground", bar)->AddComponent<Sprite>();
  filled->type = Sprite::Type::Filled;
  slider->foreground = filled;
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(filled->fillAmount, 0.25f);
  // Values outside 0 to 1 are clamped before they are stored and passed on, so 1.5 reads back as 1
  // and -1 empties the sprite.
  slider->SetValue(1.5f);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_FLOAT_EQ(filled->fillAmount, 1.0f);
  slider->SetValue(-1.0f);
  EXPECT_FLOAT_EQ(filled->fillAmount, 0.0f);

  auto* sliced = scene.CreateObject("Sliced", bar)->AddComponent<Sprite>();
  sliced->type = Sprite::Type::Sliced;
  // Both later widths are fractions of this 300: 0.1 gives 30, where a tenth of the current 150
  // would give 15.
  sliced->width = 300;
  sliced->height = 20;
  slider->foreground = sliced;
  std::vector<float> seen;
  slider->onChange.push_back([&](float v) { seen.push_back(v); });
  slider->SetValue(0.5f);
  EXPECT_FLOAT_EQ(sliced->width, 150.0f);
  slider->SetValue(0.1f);
  EXPECT_FLOAT_EQ(sliced->width, 30.0f);  // of the full size, not the current one
  EXPECT_FLOAT_EQ(sliced->height, 20.0f);
  // Setting the value it already has is no change, so the listener is not called and seen stays at
  // two entries.
  slider->SetValue(0.1f);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 0.1f}));
}

TEST_F(WidgetsTest, DrawListOrdersByDepthThenTreeOrder) {
  GameObject* back = scene.CreateObject("back");
  back->AddComponent<Sprite>()->spriteName = "bg";
  back->SetDepth(0);
  GameObject* front = scene.CreateObject("front");
  front->AddComponent<Label>()->text = "hi";
  front->SetDepth(5);
  GameObject* mid = scene.CreateObject("mid");
  mid->AddComponent<Sprite>()->spriteName = "m";
  // Same depth as back, so the tie is settled by creation order among the roots, and back comes
  // first.
  mid->SetDepth(0);
  GameObject* hidden = scene.CreateObject("hidden", mid);
  hidden->AddComponent<Texture>();
  // An inactive object yields no Drawable, which is why three of the four objects are listed.
  hidden->SetActive(false);

  std::vector<Drawable> d = DrawList::Collect(scene);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].object, back);
  EXPECT_EQ(d[1].object, mid);
  EXPECT_EQ(d[2].object, front);
  EXPECT_EQ(d[2].widget->kind(), WidgetKind::Label);
}

TEST_F(WidgetsTest, DrawablesCarryTransformColourAndClip) {
  GameObject* panel = scene.CreateObject("panel");
  panel->SetLocalPosition({100, 0, 0});
  panel->SetLocalScale({2, 2, 1});
  panel->SetColor({1, 0.5f, 1, 0.5f});
  auto* clip = panel->AddComponent<ClipPanel>();
  // The range is a centre and a size in the panel's own units. Doubled by the scale and moved by
  // 100, the half width of 25 spans x 50 to 150 and the half height of 20 spans y -40 to 40.
  clip->clipRange = {0, 0, 50, 40};
  clip->alpha = 0.5f;
  GameObject* item = scene.CreateObject("item", panel);
  // The offset is scaled by the parent before its position is added: x is 100 + 2 x 10 = 120 and y
  // is 2 x 5 = 10. The z scale is 1, so -2 stays.
  item->SetLocalPosition({10, 5, -2});
  item->SetLocalEulerAngles({0, 0, 30});
  auto* s = item->AddComponent<Sprite>();
  // Colours multiply channel by channel down the tree: red is 1 x 0.5, green 0.5 x 1, and alpha
  // 0.5 from the panel's tint times 0.5 from the clip.
  s->color = {0.5f, 1, 1, 1};

  std::vector<Drawable> d = DrawList::Collect(scene);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NEAR(d[0].worldPosition.x, 120, 1e-4);
  EXPECT_NEAR(d[0].worldPosition.y, 10, 1e-4);
  EXPECT_NEAR(d[0].worldPosition.z, -2, 1e-6);
  EXPECT_EQ(d[0].worldScale, Vec2(2, 2));
  EXPECT_FLOAT_EQ(d[0].worldRotation, 30);
  EXPECT_FLOAT_EQ(d[0].color.r, 0.5f);
  EXPECT_FLOAT_EQ(d[0].color.g, 0.5f);
  EXPECT_FLOAT_EQ(d[0].color.a, 0.25f);  // tint x panel alpha
  ASSERT_TRUE(d[0].clipped);
  EXPECT_EQ(d[0].clip, (Rect{50, -40, 150, 40}));
  // The matrix rotates and scales as well as moves: half a unit along x, turned by 30 degrees and
  // doubled, adds cos 30 = 0.866 to x.
  Vec2 corner = d[0].matrix.Apply({0.5f, 0});
  EXPECT_NEAR(corner.x, 120 + 2 * 0.5f * 0.8660254f, 1e-4);
}

TEST_F(WidgetsTest, HashChangesOnlyWhenTheDrawingChanges) {
  GameObject* o = scene.CreateObject("o");
  auto* label = o->AddComponent<Label>();
  label->text = "100";
  std::uint64_t h0 = DrawList::Hash(DrawList::Collect(scene));
  // A frame in which nothing visible changes must leave the hash alone, so nothing that merely
  // advances with the frames may enter it.
  engine.Step();
  EXPECT_EQ(DrawList::Hash(DrawList::Collect(scene)), h0);
  label->text = "101";
  std::uint64_t h1 = DrawList::Hash(DrawList::Collect(scene));
  EXPECT_NE(h1, h0);
  o->SetLocalPosition({1, 0, 0});
  std::uint64_t h2 = DrawList::Hash(DrawList::Collect(scene));
  EXPECT_NE(h2, h1);
  o->SetActive(false);
  EXPECT_NE(DrawList::Hash(DrawList::Collect(scene)), h2);
}

class DragPanelTest : public WidgetsTest {
 protected:
  // A 200 x 200 window over a column of content 600 high (y 100 to -500).
  void SetUp() override {
    panelObj = scene.CreateObject("panel");
    clip = panelObj->AddComponent<ClipPanel>();
    // The window shows y -100 to 100 and the content ends at -500, so the panel can rise by 400
    // before the two lower edges meet. At 0 the upper edges already meet, which makes 0 to 400 the
    // whole scroll range.
    clip->clipRange = {0, 0, 200, 200};
    drag = panelObj->AddComponent<DragPanel>();
    drag->contentBounds = {-100, -500, 100, 100};
    item = scene.CreateObject("item", panelObj);
    auto* s = item->AddComponent<Sprite>();
    s->width = 200;
    s->height = 200;
    item->AddComponent<BoxCollider>();
  }
  // Window y grows downwards and the world origin sits at (320, 480), so world (0, 50) becomes
  // (320, 430).
  static Vec2 Window(Vec2 world) { return {320 + world.x, 480 - world.y}; }

  GameObject* panelObj = nullptr;
  ClipPanel* clip = nullptr;
  DragPanel* drag = nullptr;
  GameObject* item = nullptr;
};

TEST_F(DragPanelTest, DragScrollsWithinBoundsKeepingTheWindowFixed) {
  InputSystem& in = engine.input();
  // Press and move are queued before a single Step, so one frame has to handle both, in this
  // order.
  in.QueuePointerDown(Window({0, 0}));
  in.QueuePointerMove(Window({0, 50}));  // drag the content up by 50
  engine.Step();
  EXPECT_NEAR(panelObj->localPosition().y, 50, 1e-4);
  // The clip range is relative to the panel, so it moves down by as much as the panel moves up.
  // The window's upper edge stays at 50 - 50 + 100 = 100.
  EXPECT_NEAR(clip->clipRange.y, -50, 1e-4);
  // The clip window stays where it was on screen.
  std::vector<Drawable> d = DrawList::Collect(scene);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_NEAR(d[0].clip.yMax, 100, 1e-4);
  // Sideways is not allowed on a vertical panel; past the end stops there.
  in.QueuePointerMove(Window({80, 2000}));
  engine.Step();
  EXPECT_NEAR(panelObj->localPosition().x, 0, 1e-4);
  EXPECT_NEAR(panelObj->localPosition().y, 400, 1e-4);
  // And back past the start.
  in.QueuePointerMove(Window({0, -3000}));
  in.QueuePointerUp(Window({0, -3000}));
  engine.Step();
  EXPECT_NEAR(panelObj->localPosition().y, 0, 1e-4);
}

TEST_F(DragPanelTest, MomentumCarriesOnAndStops) {
  InputSystem& in = engine.input();
  in.QueuePointerDown(Window({0, 0}));
  engine.Step();
  for (int i = 1; i <= 5; ++i) {
    // One move of 10 per frame gives the panel a steady speed to carry on with after the release.
    in.QueuePointerMove(Window({0, 10.0f * i}));
    engine.Step();
  }
  float released = panelObj->localPosition().y;
  EXPECT_NEAR(released, 50, 1e-3);
  in.QueuePointerUp(Window({0, 50}));
  engine.Step();
  for (int i = 0; i < 300; ++i) engine.Step();
  float settled = panelObj->localPosition().y;
  EXPECT_GT(settled, released);
  // Staying short of 400 shows that the momentum ran out by itself and was not stopped by the end
  // of the content.
  EXPECT_LT(settled, 400);
  engine.Step();
  // Exact equality holds only if the momentum ends at zero; one that merely kept shrinking could
  // still shift the panel a little.
  EXPECT_EQ(panelObj->localPosition().y, settled);
  EXPECT_EQ(drag->momentum(), Vec2());
}

}  // namespace
}  // namespace platform

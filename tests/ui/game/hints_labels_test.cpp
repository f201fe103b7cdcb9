/*
 * Checks the moving and changing parts of the game view frame by frame: the hint that glides over
 * cells, the counting score label, the two bars, the tips and messages, and the stage labels. The
 * fixture brings stage 1 into play once, then each test sets a value on a script and runs a known
 * number of frames. Expected values follow from fixed steps per frame, so the frame counts and the
 * numbers checked must be changed together. The board goes on running meanwhile, which matters
 * wherever a script reads the engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "texts/LangManager.h"
#include "ui/UiFixture.h"
#include "ui/game/GameHint.h"
#include "ui/game/GameMessage.h"
#include "ui/game/GameTipManager.h"
#include "ui/game/GameView.h"
#include "ui/game/GameViewNextStageLabel.h"
#include "ui/game/GameViewStageLabel.h"
#include "ui/game/JewelsCountSlider.h"
#include "ui/game/NumberLabel.h"
#include "ui/game/NumberSlider.h"
#include "ui/views/UIManager.h"

namespace {

using platform::GameObject;
using platform::Vec3;

// The whole game scene with stage 1 in play.
class HintsLabelsTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    GameScene::Build(scene());
    runner_->Run(5);
    UserManager::GetInstance()->SetStage(1);
    UIManager::GetInstance()->ShowView(UIManager::VIEW_GAME);
    // Waits for play itself, with 600 frames as the limit, so the tests do not rest on how long
    // the entry takes. The 30 frames after it let the view settle.
    ASSERT_TRUE(
        runner_->RunUntil([] { return GameEngine::GetInstance()->GameTimePlaying(); }, 600));
    runner_->Run(30);
    engine_ = GameEngine::GetInstance();
    hint_ = GameHint::GetInstance();
    ASSERT_NE(hint_, nullptr);
    ASSERT_NE(hint_->gameObject(), nullptr);
  }
  // The runner was built on the fixture's engine, so it is released before the fixture is torn
  // down.
  void TearDown() override {
    runner_.reset();
    UiFixture::TearDown();
  }

  // The cells the hint stands exactly on at the ends of frames, and how
  // near it came to the last cell. It arrives at the last cell and jumps back
  // to the first within one frame.
  std::vector<int> CellsVisited(const std::vector<int>& points, int frames, float* nearLast) {
    std::vector<int> seen;
    // Points is a flat list with two numbers a cell: {1, 1, 2, 1, 2, 2} holds three cells, so last
    // is 6 / 2 - 1 = 2. At least one pair is required, since an empty list would make this
    // unsigned value wrap round.
    const std::size_t last = points.size() / 2 - 1;
    const Vec3 end = engine_->GetCubePosition(points[2 * last], points[2 * last + 1]);
    *nearLast = 1e9f;
    for (int f = 0; f < frames; ++f) {
      runner_->Run(1);
      const Vec3 at = hint_->gameObject()->localPosition();
      *nearLast = std::min(*nearLast, std::hypot(at.x - end.x, at.y - end.y));
      for (std::size_t k = 0; 2 * k + 1 < points.size(); ++k) {
        const Vec3 cell = engine_->GetCubePosition(points[2 * k], points[2 * k + 1]);
        // Exact comparison is meant: a glide ends on the cell's own position, while the frames in
        // between fall beside it. A tolerance would count frames that merely pass near a cell.
        if (at.x == cell.x && at.y == cell.y) seen.push_back(int(k));
      }
    }
    return seen;
  }

  // Builds the least a bar script needs: a slider on the parent that draws through a "Foreground"
  // child. The caller adds the script under test itself, after the slider is complete.
  GameObject* MakeBar(const std::string& name) {
    GameObject* bar = scene().CreateObject(name);
    GameObject* fg = scene().CreateObject("Foreground", bar);
    auto* sprite = fg->AddComponent<platform::Sprite>();
    auto* slider = bar->AddComponent<platform::Slider>();
    slider->foreground = sprite;
    slider->fullSize = {100, 10};
    return bar;
  }

  std::unique_ptr<platform::HeadlessRunner> runner_;
  GameEngine* engine_ = nullptr;
  GameHint* hint_ = nullptr;
};

TEST_F(HintsLabelsTest, HintGlidesThroughItsCellsAndJumpsBack) {
  struct Case {
    std::vector<int> points;
    std::vector<int> hits;
  } cases[] = {{{2, 3, 2, 4}, {0, 0, 0, 0, 0, 0}}, {{1, 1, 2, 1, 2, 2}, {1, 0, 1, 0, 1, 0}}};
  for (const Case& c : cases) {
    hint_->Show(c.points);
    EXPECT_EQ(hint_->GetComponent<platform::Sprite>()->alpha(), 1.0f);
    const Vec3 first = engine_->GetCubePosition(c.points[0], c.points[1]);
    EXPECT_EQ(hint_->gameObject()->localPosition().x, first.x);
    EXPECT_EQ(hint_->gameObject()->localPosition().y, first.y);
    // 0.5 s, 30 frames, a glide of one cell.
    float nearLast = 0;
    // Six glides of 30 frames fit into 185, with five frames to spare. With two cells every
    // arrival jumps straight back, so only cell 0 is seen; with three cells the hint is seen on
    // cell 1, then on cell 0 after the jump.
    EXPECT_EQ(CellsVisited(c.points, 185, &nearLast), c.hits) << c.points.size() / 2 << " cells";
    // The last cell is never seen at the end of a frame, so the nearest sighting is one frame's
    // travel short of it: 80 / 30, about 2.67, plus a little for rounding.
    EXPECT_LT(nearLast, 80.0f / 30.0f + 0.01f);
  }
}

TEST_F(HintsLabelsTest, HiddenHintFinishesItsGlideAndStops) {
  hint_->Show({2, 3, 2, 4, 3, 4});
  runner_->Run(10);
  // Hidden ten frames into a glide of 30. The sprite vanishes at once, but the movement under way
  // runs on to the second cell and no further glide begins, so the display index stays at 1.
  hint_->Hide();
  EXPECT_EQ(hint_->GetComponent<platform::Sprite>()->alpha(), 0.0f);
  runner_->Run(40);
  const Vec3 second = engine_->GetCubePosition(2, 4);
  EXPECT_EQ(hint_->gameObject()->localPosition().x, second.x);
  EXPECT_EQ(hint_->gameObject()->localPosition().y, second.y);
  runner_->Run(60);
  EXPECT_EQ(hint_->gameObject()->localPosition().y, second.y);
  EXPECT_EQ(hint_->displayIndex, 1);
}

TEST_F(HintsLabelsTest, ScoreLabelStepsBySizeOfTheGapAndNeverPassesIt) {
  NumberLabel* label = GameView::GetInstance()->_scoreScript.get();
  ASSERT_NE(label, nullptr);
  // Going from 0 to 1330 shows the step sizes: the gap of 1330 gives 1000, the 330 left gives 50,
  // then 280 and 270 give 10 each, ending at 1070. Counting down works alike: from 100 to 88 the
  // gap of 12 gives 4, the 8 left gives 1.
  struct Case {
    int from, to;
    std::vector<int> firstSteps;
  } cases[] = {{0, 7, {1, 2, 3, 4, 5, 6, 7, 7}},    {0, 5000, {1000, 2000, 3000, 4000, 4050}},
               {0, 1330, {1000, 1050, 1060, 1070}}, {0, 300, {10, 20}},
               {100, 88, {96, 95, 94, 93}},         {0, 1001, {1000, 1001, 1001}}};
  for (const Case& c : cases) {
    label->SetNumberIm(c.from);
    label->SetNumber(c.to);
    std::vector<int> shown;
    for (std::size_t i = 0; i < c.firstSteps.size(); ++i) {
      // Update is called by hand, so one call is exactly one step and no frame of the running
      // scene slips in between.
      label->Update();
      shown.push_back(label->Number());
    }
    EXPECT_EQ(shown, c.firstSteps) << c.from << " -> " << c.to;
    for (int i = 0; i < 400; ++i) label->Update();
    EXPECT_EQ(label->Number(), c.to);
    EXPECT_EQ(label->GetComponent<platform::Label>()->text, std::to_string(c.to));
  }
}

// Between numbers the label rests; each new number, counted or set at once,
// must still reach it in the frames that follow.
TEST_F(HintsLabelsTest, ScoreLabelAtRestTakesEachNewNumber) {
  NumberLabel* label = GameView::GetInstance()->_scoreScript.get();
  ASSERT_NE(label, nullptr);
  // A reference, so each later check reads the label's present text.
  const auto& text = label->GetComponent<platform::Label>()->text;
  label->SetNumberIm(0);
  label->SetNumber(7);
  runner_->Run(30);
  EXPECT_EQ(text, "7");
  label->SetNumber(12);
  runner_->Run(30);
  EXPECT_EQ(text, "12");
  label->SetNumberIm(40);
  // SetNumberIm writes the text itself; no frame has run since the call.
  EXPECT_EQ(text, "40");
  runner_->Run(5);
  label->SetNumber(38);
  runner_->Run(1);
  EXPECT_EQ(text, "39");
  runner_->Run(5);
  EXPECT_EQ(text, "38");
}

TEST_F(HintsLabelsTest, NumberSliderIgnoresValuesOffTheBarAndCreeps) {
  GameObject* bar = MakeBar("Bar");
  auto* slider = bar->GetComponent<platform::Slider>();
  auto* script = bar->AddComponent<NumberSlider>();
  // The bar moves 0.01 a frame, so three frames take 0.05 to 0.02 and the next three reach 0 and
  // stop there.
  slider->SetValue(0.05f);
  runner_->Run(3);
  EXPECT_NEAR(slider->value(), 0.02f, 1e-4);  // no value yet: toward the lower end
  runner_->Run(3);
  EXPECT_EQ(slider->value(), 0.0f);
  script->SetValue(0.5f);
  for (float bad : {1.5f, -0.1f}) {
    script->SetValue(bad);
    // A value outside 0 to 1 is dropped, not clamped, so the earlier target of 0.5 stays.
    EXPECT_EQ(script->TargetValue(), 0.5f) << bad;
  }
  runner_->Run(10);
  EXPECT_NEAR(slider->value(), 0.10f, 1e-4);
  runner_->Run(60);
  EXPECT_EQ(slider->value(), 0.5f);
  // The gap of 0.005 is smaller than one step, so the bar lands exactly on the target instead of
  // swinging around it.
  script->SetValue(0.495f);
  runner_->Run(1);
  EXPECT_EQ(slider->value(), 0.495f);
}

TEST_F(HintsLabelsTest, JewelBarHeadsForTheNextScoreFactor) {
  EXPECT_FLOAT_EQ(JewelsCountSlider::GoalValue(80, 1, 40), 80.0f / 160.0f);
  EXPECT_FLOAT_EQ(JewelsCountSlider::GoalValue(0, 1, 40), 0.0f);
  // Each factor has its own span of jewels: factor 1 runs from 0 to 160, factor 2 from 160 to 360.
  // With 260 jewels the bar is (260 - 160) / 200 = 0.5 full.
  EXPECT_FLOAT_EQ(JewelsCountSlider::GoalValue(260, 2, 40), (260.0f - 160.0f) / (360.0f - 160.0f));

  GameObject* bar = MakeBar("JewelBar");
  auto* slider = bar->GetComponent<platform::Slider>();
  bar->AddComponent<JewelsCountSlider>();
  EXPECT_EQ(slider->value(), 0.0f);
  // The board keeps its own counts (a goal off the bar stops at its end).
  engine_->totalJewels = 2;
  float before = slider->value();
  for (int i = 0; i < 40; ++i) {
    runner_->Run(1);
    // Worked out anew each frame, because the running board may change the jewel count or the
    // factor between two frames.
    const float goal = JewelsCountSlider::GoalValue(engine_->totalJewels, engine_->scoreFactor,
                                                    engine_->scoreFactorMagic);
    float expected =
        std::fabs(goal - before) <= 0.001f ? goal : before + (goal > before ? 0.001f : -0.001f);
    // The goal can lie off the bar: 2 jewels at factor 2 would give (2 - 160) / 200 = -0.79. The
    // slider stops at its end, so the expected value must as well.
    expected = std::clamp(expected, 0.0f, 1.0f);
    EXPECT_NEAR(slider->value(), expected, 1e-6f) << i;
    before = slider->value();
  }
}

TEST_F(HintsLabelsTest, TipsComeFromTheTipTextsTrimmed) {
  LangManager* lang = LangManager::GetInstance();
  std::set<std::string> tips;
  for (int id = LangManager::STR_ID_GAME_TIP_START; id <= LangManager::STR_ID_GAME_TIP_END; ++id)
    tips.insert(lang->GetString(id));
  const std::string after = lang->GetString(LangManager::STR_ID_PURCHASE_OK);
  std::set<std::string> drawn;
  for (int i = 0; i < 3000; ++i) {
    const std::string tip = GameTipManager::GetInstance()->GetRandomTip();
    ASSERT_FALSE(tip.empty());
    EXPECT_NE(tip, after);
    EXPECT_NE(tip.front(), ' ');
    EXPECT_NE(tip.back(), ' ');
    EXPECT_TRUE(tips.count(tip)) << tip;
    drawn.insert(tip);
  }
  // Both sets drop duplicates, so tips with equal texts do not upset the count. The many draws
  // make it very unlikely that a tip is missed by chance.
  EXPECT_EQ(drawn.size(), tips.size());  // both ends of the range come up
}

// The text holds for about 80 frames and then fades over about 100, so 50 frames into the fade the
// alpha is near 0.5. The later wait depends on chance: at one in 300 per frame, 6000 frames
// without a tip have odds of roughly two in a billion.
TEST_F(HintsLabelsTest, MessageStaysThenFadesThenATipMayCome) {
  GameMessage* message = GameMessage::GetInstance();
  ASSERT_NE(message, nullptr);
  auto* label = message->GetComponent<platform::Label>();
  message->ShowMessage("Nice move");
  EXPECT_EQ(label->text, "Nice move");
  runner_->Run(81);
  EXPECT_EQ(label->alpha(), 1.0f);
  runner_->Run(50);
  EXPECT_NEAR(label->alpha(), 0.5f, 0.02f);
  runner_->Run(60);
  EXPECT_EQ(label->alpha(), 0.0f);
  message->Clear();
  EXPECT_EQ(label->text, "");
  // One frame in 300 on average: a tip shows within a few thousand frames.
  ASSERT_TRUE(runner_->RunUntil([&] { return label->alpha() == 1.0f; }, 6000));
  // Searching backwards from position 0 can match only at the very start, so this tests the
  // prefix.
  EXPECT_EQ(label->text.rfind("Tip:", 0), 0u) << label->text;
}

TEST_F(HintsLabelsTest, StageLabelsPrintTheStage) {
  GameObject* shown = scene().Find("GameScreen")->FindDescendant("GameStage-Label");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetComponent<platform::Label>()->text, "Stage 1");
  auto* twoLines = shown->GetComponent<GameViewStageLabel>();
  // The flag is read again as frames run, so switching it back and forth needs no restart of the
  // label.
  twoLines->towLineFlag = true;
  runner_->Run(1);
  EXPECT_EQ(shown->GetComponent<platform::Label>()->text, "Stage\n1");
  twoLines->towLineFlag = false;
  runner_->Run(1);
  EXPECT_EQ(shown->GetComponent<platform::Label>()->text, "Stage 1");
  // A stage set during play shows at the next frame.
  UserManager::GetInstance()->SetStage(12);
  runner_->Run(1);
  EXPECT_EQ(shown->GetComponent<platform::Label>()->text, "Stage 12");
  UserManager::GetInstance()->SetStage(1);
  runner_->Run(1);
  EXPECT_EQ(shown->GetComponent<platform::Label>()->text, "Stage 1");

  GameObject* holder = scene().CreateObject("NextHolder");
  GameObject* next = scene().CreateObject("Next", holder);
  auto* nextLabel = next->AddComponent<platform::Label>();
  next->AddComponent<GameViewNextStageLabel>();
  GameObject* caption = scene().CreateObject("LevelComplete-Label", holder);
  auto* captionLabel = caption->AddComponent<platform::Label>();
  GameView* view = GameView::GetInstance();
  // The label names the view's stage plus one: 7 gives "Stage 8". At stage 0 no level has been
  // completed, so the caption beside it is hidden.
  struct Case {
    int stage;
    const char* text;
    float captionAlpha;
  } cases[] = {{0, "Stage 1", 0.0f}, {1, "Stage 2", 1.0f}, {7, "Stage 8", 1.0f}};
  for (const Case& c : cases) {
    view->SetStage(c.stage);
    runner_->Run(1);
    EXPECT_EQ(nextLabel->text, c.text);
    EXPECT_EQ(captionLabel->alpha(), c.captionAlpha) << c.stage;
  }
  // Puts the view back to the stage that is really in play.
  view->SetStage(1);
}

// Left in the build folder to be looked at.
TEST_F(HintsLabelsTest, Screenshot) {
  hint_->Show({4, 2, 4, 3});
  GameMessage::GetInstance()->ShowMessage(GameTipManager::GetInstance()->GetRandomTip());
  // Half of the hint's first 30-frame glide, so the picture catches it between two cells while the
  // message is still fully visible.
  runner_->Run(15);
  const auto shots = std::filesystem::path(BRIMVALE_BINARY_DIR) / "screens";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(runner_->Screenshot((shots / "labels.png").string()));
}

}  // namespace

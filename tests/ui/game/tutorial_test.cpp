/*
 * Plays the tutorial stages in a headless game scene with pointer drags and compares what the
 * player sees with the steps TrainingManager holds. The fixture boots the engine, builds the scene
 * and starts a stage; the parameterised test then waits for each banner to come to rest, checks
 * text, uncovered pieces and hint, and drags the hinted move to bring on the next banner. The last
 * banner takes no move and must leave by itself. The helpers read the board and the message window
 * through their singletons, so they work only once the scene is built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/GameScene.h"
#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/widgets/Label.h"
#include "player/UserManager.h"
#include "stages/TrainingManager.h"
#include "ui/UiFixture.h"
#include "ui/game/GameHint.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using platform::GameObject;
using platform::Vec2;

constexpr const char* kRocks =
    "Great! Destory rocks and make all grid golden to finish this level!";
constexpr const char* kGoOn = "Great! Go on and make all grid golden to finish this level!";

// A tutorial stage and the banners the player meets in it, in order; the
// last one is the praise that gives the board back.
struct Tutorial {
  int stage;
  // The test treats the final entry as the praise, so a list with one entry, as for stage 51, is
  // checked without any guided move.
  std::vector<std::string> banners;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Tutorial; it makes a failure print "stage 51" instead of raw bytes.
void PrintTo(const Tutorial& t, std::ostream* os) { *os << "stage " << t.stage; }

const std::vector<Tutorial>& Tutorials() {
  static const std::vector<Tutorial> all{
      {1,
       {"Swap jewels to  match three!", "Jewels can be moved to an empty grid!",
        "Great! Make all grid golden to finish this level!"}},
      {11, {"Jewels is covered by rock. Match to destroy it!", kRocks}},
      {21, {"Another rock blocks the way. Match to destroy it!", kRocks}},
      {51, {"Jewels covered with ice! Destroy it ASAP or the ice will spread! ^_^!"}},
      {61,
       {"A case need to put jewels in! Move jewel to this case to finish this level.",
        "Great! Full all cases and make all grid golden to finish this level!"}},
      {71,
       {"Jewel is completly covered with rock and cannot see it's color. Try to guess and match!",
        kRocks}},
      {91, {"Jewel is locked! Try to move the key to the lock to unlock this jewel!", kGoOn}},
      {101,
       {"You can move any jewels to the black hole before it's number go 0! Carefully use this "
        "help",
        kGoOn}},
      {151,
       {"A new element: Mine appear. Try to match jewels next it.", "Match again.",
        "Match again you will get white jewels.", kGoOn}},
      {201,
       {"Oh! You have found some green diamond fragment. Match it and you will get a bigger one.",
        "Match another one.", "Match another one.",
        "Match bigger diamond fragment to get a diamond.", kGoOn}},
      {251,
       {"There are Skulls stealing the jewels. Match jewels to clear them.",
        "Great! Go on make all grid golden and clear all Skulls to finish this level!"}},
  };
  return all;
}

// The whole game scene on a tutorial stage, played through pointer drags
// on the pieces as a new player follows the banners.
class TutorialScene : public UiFixture {
 protected:
  // Boot comes before the runner and the scene, since both are made from what engine() and scene()
  // return.
  void SetUp() override {
    UiFixture::SetUp();
    Boot();
    platform::WidgetMeasures::Install();
    runner_ = std::make_unique<platform::HeadlessRunner>(engine());
    GameScene::Build(scene());
    runner_->Run(5);
  }
  // The runner was made on the engine, so it goes before the base fixture takes the rest down.
  void TearDown() override {
    runner_.reset();
    UiFixture::TearDown();
  }

  // The stage is stored before the view is shown. A failed ASSERT here returns from this helper
  // only, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void StartStage(int stage) {
    UserManager::GetInstance()->SetStage(stage);
    UIManager::GetInstance()->ShowView(UIManager::VIEW_GAME);
    ASSERT_TRUE(runner_->RunUntil(
        [] {
          GameEngine* e = GameEngine::GetInstance();
          return e != nullptr && e->GameTimePlaying() && e->gameInitFinished;
        },
        600));
  }

  static MessageWindow* mw() { return MessageWindow::GetInstance(); }
  static GameEngine* board() { return GameEngine::GetInstance(); }

  // Yields an empty string when the banner, its label object or the Label component is absent, so
  // the caller sees a text mismatch and not a crash.
  std::string BannerText() const {
    GameObject* banner = mw()->_stageTargetBanner.get();
    GameObject* label = banner != nullptr ? banner->FindDescendant("Label") : nullptr;
    auto* l = label != nullptr ? label->GetComponent<platform::Label>() : nullptr;
    return l != nullptr ? l->text : std::string();
  }
  // A new banner that has come to rest at its height.
  bool NewBannerResting(const platform::Ref<GameObject>& previous) const {
    // The old banner may still stand at its height just after a move, so it has to differ from the
    // previous one as well. An empty previous accepts whichever banner comes first. The height is
    // compared exactly, which keeps a banner that is still sliding from counting.
    GameObject* banner = mw()->_stageTargetBanner.get();
    return banner != nullptr && mw()->_stageTargetBanner != previous &&
           banner->localPosition().y == static_cast<float>(mw()->trainingTargetPos);
  }
  // The cells of the pieces a player can press.
  static std::set<std::pair<int, int>> UncoveredCells() {
    // Slots in allCubes can be empty and are skipped. A set makes the comparison with PiecesAt
    // independent of the order of the pieces.
    std::set<std::pair<int, int>> cells;
    for (const auto& ref : board()->allCubes)
      if (const GameCube* c = ref.get(); c != nullptr && !c->Covered())
        cells.insert({c->_xCo, c->_yCo});
    return cells;
  }
  static std::set<std::pair<int, int>> PiecesAt(const std::vector<int>& list) {
    std::set<std::pair<int, int>> cells;
    // The list is flat, x then y for each cell, and an odd value at the end is ignored. Cells
    // without a piece are dropped because UncoveredCells sees pieces only: {3, 4, 3, 5} with
    // nothing at (3, 5) gives just (3, 4).
    for (std::size_t i = 0; i + 1 < list.size(); i += 2)
      if (board()->CubeAt(list[i], list[i + 1]) != nullptr) cells.insert({list[i], list[i + 1]});
    return cells;
  }
  // The board takes a drag.
  static bool Ready() {
    // A drag is tried only when all of these hold, so that a refusal can be put down to the
    // tutorial and not to a board that is paused, sliding or still settling.
    const GameEngine& e = *board();
    return e.gameInitFinished && e.GameTimePlaying() && !e.IsGamePause() && !e._switching &&
           !e.IsViewWindowMoving() && !e.IsGameReiniting() && !e.DestroyingCubes() &&
           !e.HaveMovingCubes();
  }
  // Counts covered and uncovered pieces alike; when it equals the size of UncoveredCells, no piece
  // is covered.
  static int PieceCount() {
    return static_cast<int>(std::count_if(board()->allCubes.begin(), board()->allCubes.end(),
                                          [](const auto& r) { return r.get() != nullptr; }));
  }
  // The cell must hold a piece, as the result of CubeAt is used unchecked. WorldToScreen measures
  // y from the bottom while the pointer measures it from the top, hence the flip: on a screen 960
  // high, 700 becomes 260.
  static Vec2 ScreenOfCell(int x, int y) {
    const platform::Vec3 w = board()->CubeAt(x, y)->gameObject()->WorldPosition();
    const Vec2 s = platform::Input::WorldToScreen({w.x, w.y});
    return {s.x, static_cast<float>(platform::Input::ScreenHeight()) - s.y};
  }
  float BannerScreenY() const {
    const platform::Vec3 w = mw()->_stageTargetBanner->WorldPosition();
    const Vec2 s = platform::Input::WorldToScreen({w.x, w.y});
    return static_cast<float>(platform::Input::ScreenHeight()) - s.y;
  }
  // The player's drag from one cell towards its neighbour.
  void Drag(int x, int y, int tx, int ty) {
    const std::int64_t now = engine().frameCount();
    const Vec2 from = ScreenOfCell(x, y);
    // The second cell coordinate runs across and the first runs up the screen. From (2, 3), a drag
    // to (2, 4) ends 40 pixels to the right, and one to (3, 3) ends 40 pixels higher.
    const Vec2 to{from.x + 40.0f * static_cast<float>(ty - y),
                  from.y - 40.0f * static_cast<float>(tx - x)};
    // Press, halfway move and release fall on three successive frames, and the four frames run
    // afterwards cover them all.
    runner_->PointerDown(now, from);
    runner_->PointerMove(now + 1, {(from.x + to.x) / 2, (from.y + to.y) / 2});
    runner_->PointerUp(now + 2, to);
    runner_->Run(4);
  }

  std::unique_ptr<platform::HeadlessRunner> runner_;
};

class TutorialTest : public TutorialScene, public ::testing::WithParamInterface<Tutorial> {};

TEST_P(TutorialTest, EveryBannerShowsItsMoveAndThePraiseGivesTheBoardBack) {
  const Tutorial& t = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartStage(t.stage));
  platform::Ref<GameObject> previous;
  int step = 0;
  for (std::size_t i = 0; i < t.banners.size(); ++i) {
    SCOPED_TRACE("banner " + std::to_string(i + 1));
    ASSERT_TRUE(runner_->RunUntil([&] { return NewBannerResting(previous); }, 60 * 20))
        << "no banner; the tutorial is at step " << mw()->magicStepIndex;
    // Kept before the move is made, so that the next wait cannot be met by this same banner.
    previous = mw()->_stageTargetBanner;
    EXPECT_EQ(BannerText(), t.banners[i]);
    EXPECT_TRUE(mw()->IsTrainingWindowOn());
    int after = step + 1;
    // Step 0 means that no step has been shown yet, so the first banner is looked up with
    // FirstStep and must leave the index at 1. Later lookups start from the index the previous
    // banner reached.
    const TrainingStep* expected = step == 0 ? TrainingManager::FirstStep(t.stage)
                                             : TrainingManager::NextStep(t.stage, step, after);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(mw()->magicStepIndex, after);
    step = after;

    if (i + 1 == t.banners.size()) {
      // The praise: timed, the whole board free, and it leaves by itself.
      EXPECT_TRUE(mw()->_timedFlag);
      EXPECT_EQ(static_cast<int>(UncoveredCells().size()), PieceCount());
      EXPECT_EQ(mw()->trainingTargetPos, 0);
      // The banner must outlast BANNER_FRAME_MAX frames counted from its rest, then be gone within
      // the 40 that follow.
      runner_->Run(MessageWindow::BANNER_FRAME_MAX);
      EXPECT_TRUE(mw()->_stageTargetBanner) << "gone before its time";
      ASSERT_TRUE(runner_->RunUntil([&] { return !mw()->_stageTargetBanner; }, 40));
      EXPECT_EQ(static_cast<int>(UncoveredCells().size()), PieceCount());
      break;
    }

    // A guided step: only its pieces free, the hint on its move.
    EXPECT_FALSE(mw()->_timedFlag);
    EXPECT_EQ(mw()->trainingTargetPos, expected->restHeight);
    EXPECT_EQ(UncoveredCells(), PiecesAt(expected->uncovered));
    // At least one piece has to be covered, or the refused drag below would have nothing to try.
    EXPECT_LT(static_cast<int>(UncoveredCells().size()), PieceCount());
    // The hint holds the x and y of the piece, then those of the target cell. The size is asserted
    // because all four values are indexed below.
    ASSERT_EQ(expected->hint.size(), 4u);
    ASSERT_TRUE(GameHint::GetInstance()->Showing());
    EXPECT_EQ(GameHint::GetInstance()->Points(), expected->hint);

    ASSERT_TRUE(runner_->RunUntil(Ready, 600));
    // A covered piece does not move.
    const auto free = UncoveredCells();
    for (const auto& ref : board()->allCubes) {
      GameCube* c = ref.get();
      if (c == nullptr || !c->Covered() || c->IsMoving()) continue;
      const int x = c->_xCo, y = c->_yCo;
      // Drags towards the next column, or back from the last one: with 9 columns, y = 8 goes to 7.
      const int ty = y + 1 < board()->colum ? y + 1 : y - 1;
      if (board()->CubeAt(x, ty) == nullptr) continue;
      // Away from the banner, which a press on would tap.
      if (std::abs(ScreenOfCell(x, y).y - BannerScreenY()) < 140.0f) continue;
      Drag(x, y, x, ty);
      // The same piece must still be in the cell. One refused drag is enough, so the loop ends
      // after it.
      EXPECT_EQ(board()->CubeAt(x, y), c) << "covered piece at " << x << "," << y << " moved";
      EXPECT_TRUE(mw()->IsTrainingWindowOn());
      break;
    }

    // The hinted move is taken: the piece leaves its cell and the banner
    // slides away.
    const std::vector<int>& h = expected->hint;
    // Held by Ref because the match may destroy the piece before it is looked at again.
    platform::Ref<GameCube> moved(board()->CubeAt(h[0], h[1]));
    ASSERT_TRUE(moved);
    Drag(h[0], h[1], h[2], h[3]);

    runner_->Run(30);
    // A piece that is gone counts as moved; only one still alive in its old cell means a refusal.
    EXPECT_FALSE(moved && moved->_xCo == h[0] && moved->_yCo == h[1])
        << "the hinted move was refused";
  }
  EXPECT_FALSE(mw()->IsTrainingWindowOn());
  // Nothing follows the praise.
  runner_->Run(120);
  EXPECT_FALSE(mw()->_stageTargetBanner);
  EXPECT_EQ(static_cast<int>(UncoveredCells().size()), PieceCount());
}

TEST_F(TutorialScene, FirstStepOnScreen) {
  ASSERT_NO_FATAL_FAILURE(StartStage(1));
  ASSERT_TRUE(runner_->RunUntil([&] { return NewBannerResting({}); }, 600));
  runner_->Run(40);
  // The picture goes to a folder under the build directory. Only the writing of it is checked, not
  // what it shows.
  const auto dir = std::filesystem::path(BRIMVALE_BINARY_DIR) / "screens";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(runner_->Screenshot((dir / "tutorial_stage1_step1.png").string()));
}

// GoogleTest needs test names that are unique and free of spaces, which holds as long as no stage
// is listed twice.
std::string Name(const ::testing::TestParamInfo<Tutorial>& info) {
  return "Stage" + std::to_string(info.param.stage);
}

INSTANTIATE_TEST_SUITE_P(BuiltInTable, TutorialTest, ::testing::ValuesIn(Tutorials()), Name);

}  // namespace

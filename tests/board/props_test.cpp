/*
 * Buys and uses the four props of the game screen's bar and checks what they do to the board and
 * to the purse. Clicking arms the hammer or the bomb, and a press on a piece then sends it off.
 * Its price is held back during the flight and paid on landing. The brush and the time prop need
 * no press on the board. While the hammer is armed, empty cells get press targets of their own:
 * the first press aims and the second strikes. Frames must be stepped before a flying prop's
 * payment can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameCubeBackground.h"
#include "board/MovesFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "ui/game/GameBottomViewBanner.h"

namespace {

using Banner = GameBottomViewBanner;

// Stage 2 with one move left and the props bar of the game screen; enough
// frames for any prop's bullet to land.
class PropsTest : public MovesFixture {
 protected:
  // The bomb's 0.9 s flight is 54 frames at 60 a second, which leaves some to spare.
  static constexpr int kLandFrames = 70;

  void SetUp() override {
    MovesFixture::SetUp();
    OpenPlain();
    banner_ = Banner::GetInstance();
    ASSERT_NE(banner_, nullptr);
  }

  int Corns() const { return UserManager::GetInstance()->Corns(); }
  void SetCorns(int c) { UserManager::GetInstance()->SetCorns(c); }

  // The press target made for the cell while hammer mode is on.
  GameCubeBackground* Target(int x, int y) const {
    // Looked up anew at each call, since the targets exist only during hammer mode. The result is
    // null outside that mode and for a cell without a target, such as a wall.
    platform::GameObject* panel = board_->_backgroundPanel.get();
    platform::GameObject* all = panel != nullptr ? panel->FindChild("ChuiTargets") : nullptr;
    platform::GameObject* cell =
        all != nullptr ? all->FindChild("ChuiTarget" + std::to_string(x) + "_" + std::to_string(y))
                       : nullptr;
    return cell != nullptr ? cell->GetComponent<GameCubeBackground>() : nullptr;
  }

  platform::Vec3 CursorAt() const {
    platform::GameObject* panel = board_->_powerPanel.get();
    platform::GameObject* cursor = panel != nullptr ? panel->FindChild("ChuiCursor") : nullptr;
    // Without a cursor this gives the zero vector, which a caller cannot tell from a cursor at the
    // origin.
    return cursor != nullptr ? cursor->localPosition() : platform::Vec3{};
  }

  Banner* banner_ = nullptr;
};

// A prop bought from the bar with a given purse: whether it acts and what
// it costs.
struct Purchase {
  const char* name;
  int prop;
  int coins;
  bool buys;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const Purchase& p, std::ostream* os) { *os << p.name; }

int Price(int prop) {
  // Props are numbered from 1, so entry 0 is only a filler. The index must lie between 0 and 4.
  const int prices[] = {0, Banner::PROP_COINS_1, Banner::PROP_COINS_2, Banner::PROP_COINS_3,
                        Banner::PROP_COINS_4};
  return prices[prop];
}

class PurchaseTable : public PropsTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTable, APropIsPaidOnceWhenItLandsAndOnlyWithEnoughCoins) {
  const Purchase& p = GetParam();
  SetCorns(p.coins);
  const std::int64_t before = board_->ElapsedMillis();
  banner_->NotifyPropClicked(p.prop);
  GameCube* piece = board_->CubeAt(4, 4);
  ASSERT_NE(piece, nullptr);
  platform::Ref<GameCube> target(piece);
  // Only these two need a press on a piece. With too few coins the click must not arm them, so the
  // press is left out.
  if (p.prop == Banner::PROP_CHUI || p.prop == Banner::PROP_BOMB) {
    const bool armed =
        p.prop == Banner::PROP_CHUI ? banner_->ChuiPressed() : banner_->BombPressed();
    EXPECT_EQ(armed, p.buys);
    if (p.buys) {
      piece->OnPress(true);
      piece->OnPress(false);
      // Held back while the prop is on its way, not yet paid.
      EXPECT_EQ(Corns(), p.coins);
      EXPECT_EQ(banner_->ReservedCorns(), Price(p.prop));
      // With a purse of 5000 and the hammer at 300, the purse still shows 5000 while 300 is
      // reserved and 4700 can be spent.
      EXPECT_EQ(banner_->AvailableCorns(), p.coins - Price(p.prop));
    }
  }
  if (p.prop == Banner::PROP_BRUSH) {
    // The brush starts rebuilding the board within the click itself, before any frame is stepped.
    EXPECT_EQ(board_->IsGameReiniting(), p.buys);
  }
  // The play clock is moved by hand, apart from the frames, so that the time prop has more than a
  // minute to give back.
  clock_.Advance(std::chrono::seconds(90));
  Step(kLandFrames);
  EXPECT_EQ(Corns(), p.coins - (p.buys ? Price(p.prop) : 0));
  EXPECT_EQ(banner_->ReservedCorns(), 0);
  if (p.prop == Banner::PROP_CHUI || p.prop == Banner::PROP_BOMB) {
    // An empty reference means the piece is already gone. The other two tests cover a piece that
    // is still on its way out.
    EXPECT_EQ(!target || target->IsDestroying() || target->_destroying, p.buys);
  }
  if (p.prop == Banner::PROP_TIME) {
    // 90 s of play, less the minute the clock got back.
    const std::int64_t elapsed = board_->ElapsedMillis() - before;
    // The 70 frames add a little over a second to the 90 s, so about 91 s pass without the prop
    // and 31 s with it. A tolerance of 1.5 s takes up the rounding and still keeps the two far
    // apart.
    EXPECT_NEAR(static_cast<double>(elapsed), p.buys ? 30000.0 + 1000.0 : 91000.0, 1500.0);
  }
}

// Each prop is tried with exactly its price, with one coin less and with plenty, so an off-by-one
// in the comparison shows up. The second value is the prop's number, the third the purse.
INSTANTIATE_TEST_SUITE_P(
    Props, PurchaseTable,
    ::testing::Values(Purchase{"HammerExact", 1, 300, true}, Purchase{"HammerShort", 1, 299, false},
                      Purchase{"HammerPlenty", 1, 5000, true}, Purchase{"BrushExact", 2, 300, true},
                      Purchase{"BrushShort", 2, 299, false}, Purchase{"BrushPlenty", 2, 5000, true},
                      Purchase{"BombExact", 3, 500, true}, Purchase{"BombShort", 3, 499, false},
                      Purchase{"BombPlenty", 3, 5000, true}, Purchase{"TimeExact", 4, 120, true},
                      Purchase{"TimeShort", 4, 119, false}, Purchase{"TimePlenty", 4, 5000, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropsTest, ASecondClickTakesAPropBackAndTheOtherPropDisarmsIt) {
  SetCorns(1000);
  banner_->NotifyPropClicked(Banner::PROP_CHUI);
  EXPECT_TRUE(banner_->ChuiPressed());
  EXPECT_TRUE(board_->ChuiMode());
  // Arming the bomb must take the hammer back in both places that hold the state, the bar and the
  // board. Otherwise the board would still take presses as hammer blows.
  banner_->NotifyPropClicked(Banner::PROP_BOMB);
  EXPECT_FALSE(banner_->ChuiPressed());
  EXPECT_FALSE(board_->ChuiMode());
  EXPECT_TRUE(banner_->BombPressed());
  banner_->NotifyPropClicked(Banner::PROP_BOMB);
  EXPECT_FALSE(banner_->BombPressed());
  // Using a prop that is not armed yields 0 and reserves nothing, so the purse is still full after
  // the frames below.
  EXPECT_EQ(banner_->NotifyPropUsed(Banner::PROP_CHUI), 0);
  Step(kLandFrames);
  EXPECT_EQ(Corns(), 1000);
}

TEST_F(PropsTest, CoinsHeldForAFlyingBombCannotBuyAnotherProp) {
  // The purse is one coin short of both props: 500 + 120 - 1 = 619. With 500 held for the bomb
  // only 119 can be spent, so the time prop is refused and 119 remain at the end.
  SetCorns(Banner::PROP_COINS_3 + Banner::PROP_COINS_4 - 1);
  banner_->NotifyPropClicked(Banner::PROP_BOMB);
  GameCube* piece = board_->CubeAt(4, 4);
  piece->OnPress(false);
  banner_->NotifyPropClicked(Banner::PROP_TIME);
  Step(kLandFrames);
  EXPECT_EQ(Corns(), Banner::PROP_COINS_4 - 1);
}

TEST_F(PropsTest, AHammerWhoseTargetVanishesDuringTheSwingCostsNothing) {
  SetCorns(1000);
  banner_->NotifyPropClicked(Banner::PROP_CHUI);
  GameCube* piece = board_->CubeAt(4, 4);
  piece->OnPress(false);
  // The swinging hammer is a child of the piece it strikes, so it goes away with the piece. The
  // reserved coins must then be released and not paid.
  ASSERT_NE(piece->gameObject()->FindChild("chuiPropBullet(Clone)"), nullptr);
  Remove(4, 4);
  Step(kLandFrames);
  EXPECT_EQ(Corns(), 1000);
  EXPECT_EQ(banner_->ReservedCorns(), 0);
}

TEST_F(PropsTest, TheBombSquareIsAnOrdinaryDestructionOfTheCellsAroundThePiece) {
  SetCorns(1000);
  banner_->NotifyPropClicked(Banner::PROP_BOMB);
  std::vector<platform::Ref<GameCube>> square;
  for (int x = 3; x <= 5; ++x)
    for (int y = 3; y <= 5; ++y) square.emplace_back(board_->CubeAt(x, y));
  // Two columns from the centre and so just outside the square, this piece shows that the bomb
  // reaches no further than one cell.
  platform::Ref<GameCube> outside(board_->CubeAt(4, 6));
  const int score = Score();
  board_->CubeAt(4, 4)->OnPress(false);
  // Lands after 0.9 s.
  Step(53);
  // After 53 frames the bomb is still in the air. The two frames below take it past frame 54,
  // which is 0.9 s at 60 frames a second.
  for (const auto& c : square) EXPECT_FALSE(c->IsDestroying());
  Step(2);
  for (const auto& c : square) EXPECT_TRUE(c->IsDestroying());
  EXPECT_FALSE(outside->IsDestroying());
  ASSERT_TRUE(Settle());
  // Empty references prove that these very pieces were destroyed. Asking the cells would not, as
  // new pieces have fallen into them by now.
  for (const auto& c : square) EXPECT_FALSE(c);
  EXPECT_GT(Score(), score);
  EXPECT_EQ(Corns(), 500);
}

TEST_F(PropsTest, TheHammerAimsAtAnEmptyCellOnTheFirstPressAndStrikesOnTheSecond) {
  SetCorns(300);
  // Must come before the hammer is armed, so that the cell is already empty when the press targets
  // are made.
  Remove(4, 4);
  banner_->NotifyPropClicked(Banner::PROP_CHUI);
  ASSERT_TRUE(board_->ChuiMode());
  // A press on another cell first: the cursor moves, nothing is struck.
  Target(2, 5)->OnPress(true);
  EXPECT_EQ(board_->ChuiX(), 2);
  EXPECT_EQ(board_->ChuiY(), 5);
  Target(4, 4)->OnPress(false);  // a release aims at nothing
  EXPECT_EQ(board_->ChuiX(), 2);
  Target(4, 4)->OnPress(true);
  const platform::Vec3 over = CursorAt();
  // The cursor sits on the centre of cell (4, 4), hence 4.5 tiles. The column gives x and the row
  // gives y.
  EXPECT_FLOAT_EQ(over.x, board_->tileWidth * 4.5f);
  EXPECT_FLOAT_EQ(over.y, board_->tileHeight * 4.5f);
  EXPECT_EQ(Corns(), 300);
  EXPECT_FALSE(StageManager::GetInstance()->BackgroundBlockGold(4, 4));
  Target(4, 4)->OnPress(true);
  // A strike on an empty cell is paid within the press, with no flight and no frame in between,
  // unlike a blow on a piece.
  EXPECT_EQ(Corns(), 0);
  EXPECT_TRUE(StageManager::GetInstance()->BackgroundBlockGold(4, 4));
  EXPECT_FALSE(board_->ChuiMode());
  EXPECT_FALSE(banner_->ChuiPressed());
  // -1 stands for no aim, so the next hammer cannot strike on its first press because of an old
  // one.
  EXPECT_EQ(board_->ChuiX(), -1);
  EXPECT_GT(CursorAt().y, 1000.0f);  // parked out of sight
  Step(1);
  // The targets are looked for only after a frame has passed, as their removal need not be
  // finished when the press returns.
  EXPECT_EQ(Target(4, 4), nullptr);
}

TEST_F(PropsTest, AWallPressNeitherAimsNorStrikes) {
  SetCorns(300);
  banner_->NotifyPropClicked(Banner::PROP_CHUI);
  ASSERT_TRUE(StageManager::GetInstance()->BackgroundBlockWall(0, 0));
  EXPECT_EQ(Target(0, 0), nullptr);
  // A wall has no target to press, so the board is told directly. It is told twice because the
  // second press would strike if the first had aimed.
  board_->NotifyBackgroundPressed(0, 0);
  board_->NotifyBackgroundPressed(0, 0);
  EXPECT_EQ(board_->ChuiX(), -1);
  EXPECT_TRUE(board_->ChuiMode());
  EXPECT_EQ(Corns(), 300);
}

// Taps through the real input path with the hammer armed: a tap lands on
// whatever lies on top at the cell's centre, as the player's finger does.
struct HammerTap {
  const char* name;
  bool emptyCell;  // the cell's piece is taken away first
  int taps;        // taps on the same cell
  bool struck;     // the cell's piece is hit, or the empty cell gilded
};

void PrintTo(const HammerTap& t, std::ostream* os) { *os << t.name; }

class HammerTapTable : public PropsTest, public ::testing::WithParamInterface<HammerTap> {
 protected:
  // Window pixels (y down) of the centre of the cell.
  platform::Vec2 WindowPoint(int x, int y) {
    const platform::Vec3 local = board_->GetCubePosition(x, y);
    const platform::Vec3 w = board_->_gamePanel->TransformPoint(local);
    // The cell's place goes from the panel to the world and from there to the screen, where y
    // counts upwards. Pointer input counts downwards, so y is flipped: 300 on a screen 1000 high
    // becomes 700.
    const platform::Vec2 s = platform::Input::WorldToScreen({w.x, w.y});
    return {s.x, static_cast<float>(platform::Input::ScreenHeight()) - s.y};
  }
  void Tap(int x, int y) {
    const platform::Vec2 p = WindowPoint(x, y);
    engine_->input().QueuePointerDown(p);
    // Press and release each get a frame of their own, so that the input system sees two separate
    // events.
    Step(1);
    engine_->input().QueuePointerUp(p);
    Step(1);
  }
};

TEST_P(HammerTapTable, APieceIsStruckAtOnceAnEmptyCellAimedFirst) {
  const HammerTap& t = GetParam();
  constexpr int kX = 4, kY = 4;
  SetCorns(300);
  if (t.emptyCell) Remove(kX, kY);
  // Empty when the piece was taken away above. It is only read in the cases that keep their piece.
  platform::Ref<GameCube> piece(board_->CubeAt(kX, kY));
  banner_->NotifyPropClicked(Banner::PROP_CHUI);
  ASSERT_TRUE(banner_->ChuiPressed());
  for (int i = 0; i < t.taps; ++i) Tap(kX, kY);
  Step(kLandFrames);
  if (t.emptyCell)
    EXPECT_EQ(StageManager::GetInstance()->BackgroundBlockGold(kX, kY), t.struck);
  else
    EXPECT_EQ(!piece || piece->IsDestroying() || piece->_destroying, t.struck);
  // The purse holds exactly one hammer, so a strike leaves 0 and anything else leaves all 300.
  EXPECT_EQ(Corns(), t.struck ? 0 : 300);
  // A strike ends hammer mode; an aim keeps it.
  EXPECT_EQ(banner_->ChuiPressed(), !t.struck);
  EXPECT_EQ(board_->ChuiMode(), !t.struck);
  // The one case without a strike is the single tap on an empty cell, so there the aim must still
  // rest on that cell's row.
  EXPECT_EQ(board_->ChuiX(), t.struck ? -1 : kX);
}

INSTANTIATE_TEST_SUITE_P(Hammer, HammerTapTable,
                         ::testing::Values(HammerTap{"OneTapOnAPiece", false, 1, true},
                                           HammerTap{"OneTapOnAnEmptyCell", true, 1, false},
                                           HammerTap{"TwoTapsOnAnEmptyCell", true, 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tall stage: the rows below the live window are no target.
TEST_F(BoardFixture, AHammerPressOutsideTheLiveWindowIsIgnored) {
  OpenBuilt(278);
  // The window's first row is only settled once the stage has finished opening and the view stands
  // still. The limit of 3000 frames keeps a stuck opening from hanging the test.
  for (int i = 0; i < 3000 && (!board_->gameInitFinished || board_->IsViewWindowMoving()); ++i)
    Step(1);
  const int start = board_->CurrentWindowStartRow();
  // Without a row below the window, start - 1 would be off the board and would test something
  // else.
  ASSERT_GT(start, 0);
  board_->SetChuiMode(true);
  for (int y = 0; y < board_->colum; ++y) board_->NotifyBackgroundPressed(start - 1, y);
  EXPECT_EQ(board_->ChuiX(), -1);
  // The counterpart to the check above: a press in the window's lowest row does aim, so the
  // refusal came from the row and not from the mode. The first column without a wall is enough.
  for (int y = 0; y < board_->colum; ++y) {
    if (StageManager::GetInstance()->BackgroundBlockWall(start, y)) continue;
    board_->NotifyBackgroundPressed(start, y);
    EXPECT_EQ(board_->ChuiX(), start);
    break;
  }
}

}  // namespace

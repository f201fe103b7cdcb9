/*
 * Drags single pieces onto a receiver on a live board and checks who took what. A receiver is set
 * up in a fixed cell, a neighbouring piece is retyped, and the drag starts a flight that is shown
 * by a temporary picture under the receiver. The board is looked at twice: right after the drag,
 * when the picture exists but nothing is counted, and after landing, when the receiver's counters
 * and the piece's fate are final. Further tests play a stage that comes with cases, hold a black
 * hole in place under gravity and reshuffling, and compare built obstacles with their stage codes.
 */
#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

// A key dragged onto its lock, a jewel into an open black hole or into its
// case: the receiver flies the piece in, no swap happens and no move is
// spent.

namespace {

using platform::GameObject;

// ClosedBlackHole and FullCase have their room used up during setup, so they test refusal of a
// piece whose kind would otherwise fit.
enum class Receiver { Lock, BlackHole, ClosedBlackHole, Case, FullCase };

// The x coordinate is the row, counted upwards, and y is the column. So kX + 1 is the cell above
// the receiver, and kFromY = 2 is the cell to the left of column 3.
class DropTest : public MovesFixture {
 protected:
  // The receiver stands at (4, 3); the dragged piece comes from its left.
  static constexpr int kX = 4, kY = 3, kFromY = 2;

  void SetUp() override {
    MovesFixture::SetUp();
    OpenDead();
  }

  // Turns the piece already in the receiver cell into the wanted receiver. The size argument is
  // the room of an open black hole or case; a lock ignores both arguments, and the two used-up
  // receivers ignore size.
  GameCube* Make(Receiver r, int caseType = 55, int size = 2) {
    GameCube* c = board_->CubeAt(kX, kY);
    switch (r) {
      case Receiver::Lock:
        c->EnableChainLock();
        break;
      case Receiver::BlackHole:
        c->EnableBlackHole(size);
        break;
      case Receiver::ClosedBlackHole:
        // Room for one and one arrival reported by hand: the hole is closed before any drag, with
        // no flight needed.
        c->EnableBlackHole(1);
        c->BlackHoleJewelsMoveComplete();
        break;
      case Receiver::Case:
        c->EnableCase(caseType, size);
        break;
      case Receiver::FullCase:
        // Filled the same way, with the single jewel credited directly.
        c->EnableCase(caseType, 1);
        c->CaseAddJewel();
        break;
    }
    // The board keeps its own kinds per cell, so it must hear of the change. The type is read
    // after the switch because enabling a black hole or case changes it.
    board_->NotifyCubeTypeChanged(kX, kY, c->_type, c);
    return c;
  }

  // Retypes the piece standing in row kX, column y; no new piece is made. A drop that goes in
  // destroys this piece, so a caller that asks about it after landing must hold a Ref.
  GameCube* Dragged(int type, bool trapped = false, int y = kFromY) {
    GameCube* c = board_->CubeAt(kX, y);
    c->SetCubeType(type, false);
    board_->NotifyCubeTypeChanged(kX, y, type, c);
    if (trapped) c->SetTrapped(GameCube::TRAPPED_TYPE_1, 3);
    return c;
  }

  // Nothing falls into the cell a dragged piece leaves: a chain holds the
  // piece above it, so the board stays still after a drop.
  void HoldColumnAbove(int y) {
    // The chain is recorded on the stage cell and on the piece, so both are set.
    StageManager::GetInstance()->SetBackgroundChain1(kX + 1, y);
    board_->CubeAt(kX + 1, y)->EnableChain1();
  }

  // Collects the active CaseBullet children, one for each piece flying to this receiver, whether
  // it is a lock, a hole or a case. They come in child order, and the test with two drops relies
  // on the first drop standing first.
  static std::vector<GameObject*> Pictures(const GameCube* c) {
    std::vector<GameObject*> out;
    const GameObject* o = c->gameObject();
    for (int i = 0; i < o->childCount(); ++i)
      if (o->GetChild(i)->name() == "CaseBullet" && o->GetChild(i)->activeSelf())
        out.push_back(o->GetChild(i));
    return out;
  }

  // Lets every flight land and the board settle.
  void Land() {
    Step(20);
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(Settle());
  }
};

// One row of the table. Make reads caseType only for the two case receivers, so the other rows put
// 0 there.
struct Drop {
  const char* name;
  Receiver receiver;
  int caseType;
  int dragged;
  bool trapped;
  bool goesIn;
};

TEST_F(DropTest, DropsGoInWithoutASwapOrAMove) {
  std::vector<Drop> table = {
      {"key on lock", Receiver::Lock, 0, 62, false, true},
      {"kind 1 on lock", Receiver::Lock, 0, 1, false, false},
      {"egg 1 in black hole", Receiver::BlackHole, 0, 31, false, true},
      {"egg 2 in black hole", Receiver::BlackHole, 0, 32, false, true},
      {"egg 3 stays out of a black hole", Receiver::BlackHole, 0, 33, false, false},
      {"key stays out of a black hole", Receiver::BlackHole, 0, 62, false, false},
      {"closed black hole", Receiver::ClosedBlackHole, 0, 1, false, false},
      {"trapped fruit stays out of a black hole", Receiver::BlackHole, 0, 2, true, false},
      {"trapped fruit stays out of its case", Receiver::Case, 55, 1, true, false},
      {"full case", Receiver::FullCase, 55, 1, false, false},
  };
  for (int k = 1; k <= 6; ++k)
    table.push_back({"kind in black hole", Receiver::BlackHole, 0, k, false, true});
  // Red takes 1, blue 2, white 6, green 4, purple 5; none takes kind 3.
  const int fits[5][2] = {{55, 1}, {56, 2}, {57, 6}, {58, 4}, {59, 5}};
  // Five case types times six kinds give 30 rows, of which five go in. Case 55 expects true for k
  // = 1 and false for k = 2 to 6.
  for (const auto& f : fits)
    for (int k = 1; k <= 6; ++k)
      table.push_back({"kind in case", Receiver::Case, f[0], k, false, k == f[1]});

  for (const Drop& d : table) {
    SCOPED_TRACE(std::string(d.name) + " case " + std::to_string(d.caseType) + " dragged " +
                 std::to_string(d.dragged));
    // The previous row left a changed receiver and column behind, so each row starts from a new
    // board.
    OpenDead();
    GameCube* receiver = Make(d.receiver, d.caseType);
    GameCube* dragged = Dragged(d.dragged, d.trapped);
    // The Ref turns false once the piece is destroyed. The raw pointer may be used only until
    // Land, since a piece that went in is gone after it.
    platform::Ref<GameCube> draggedRef(dragged);
    // Make's default room of 2 keeps one drop from filling the receiver: a hole goes from 2 to 1
    // and a case credit from 0 to 1, with no change of type.
    const int type = receiver->_type, size = receiver->_blackHoleSize,
              credit = receiver->_caseCredit, moves = Moves(), swaps = board_->acceptedSwaps;

    Drag(kX, kFromY, GameCube::TOUCH_DIRECTION_RIGHT);

    EXPECT_FALSE(board_->_switching);
    EXPECT_EQ(board_->acceptedSwaps, swaps);
    // This must be an ASSERT, because the checks below index the first picture.
    ASSERT_EQ(Pictures(receiver).size(), d.goesIn ? 1u : 0u);
    if (d.goesIn) {
      // The flight starts where the piece was dragged from.
      EXPECT_FLOAT_EQ(Pictures(receiver)[0]->localPosition().x, -board_->tileWidth);
      EXPECT_FLOAT_EQ(Pictures(receiver)[0]->localPosition().y, 0.0f);
      EXPECT_TRUE(dragged->_destroying);
      // Nothing is counted before the flight lands.
      EXPECT_EQ(receiver->_blackHoleSize, size);
      EXPECT_EQ(receiver->_caseCredit, credit);
    }
    Land();
    EXPECT_EQ(Moves(), moves);
    EXPECT_EQ(static_cast<bool>(draggedRef), !d.goesIn);
    EXPECT_TRUE(Pictures(receiver).empty());
    if (!d.goesIn) {
      EXPECT_EQ(receiver->_type, type);
      EXPECT_EQ(receiver->_blackHoleSize, size);
      EXPECT_EQ(receiver->_caseCredit, credit);
      continue;
    }
    switch (d.receiver) {
      case Receiver::Lock:
        EXPECT_EQ(receiver->chainType, GameCube::CHAIN_NONE);
        EXPECT_EQ(receiver->gameObject()->FindChild("Chain"), nullptr);
        break;
      case Receiver::BlackHole:
        EXPECT_EQ(receiver->_blackHoleSize, size - 1);
        break;
      // Only Case gets here: no row expects a closed hole or a full case to take anything.
      default:
        EXPECT_EQ(receiver->_caseCredit, credit + 1);
        break;
    }
  }
}

// Nothing lands between the two drags, so the counters still show the full room at the second one.
// A receiver that looked only at them would accept both pieces even with room for one; flights
// under way have to be reckoned with too.
TEST_F(DropTest, TwoDropsWithinOneFlightNeverOverfill) {
  struct Room {
    Receiver receiver;
    int room;
  };
  for (const Room r : {Room{Receiver::Case, 1}, Room{Receiver::BlackHole, 1},
                       Room{Receiver::Case, 2}, Room{Receiver::BlackHole, 2}}) {
    SCOPED_TRACE("room " + std::to_string(r.room));
    OpenDead();
    HoldColumnAbove(kFromY);
    HoldColumnAbove(kY + 1);
    // Case 55 takes kind 1, as does an open hole, so both pieces fit by kind and room alone
    // decides.
    GameCube* receiver = Make(r.receiver, 55, r.room);
    Dragged(1);
    platform::Ref<GameCube> second(Dragged(1, false, kY + 1));
    Drag(kX, kFromY, GameCube::TOUCH_DIRECTION_RIGHT);
    // The board is still, so only the room in the receiver can refuse.
    ASSERT_FALSE(board_->HaveMovingCubes());
    Drag(kX, kY + 1, GameCube::TOUCH_DIRECTION_LEFT);

    const std::vector<GameObject*> pictures = Pictures(receiver);
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(r.room));
    // Each flight keeps its own picture, from its own side.
    EXPECT_FLOAT_EQ(pictures.front()->localPosition().x, -board_->tileWidth);
    if (r.room == 2) {
      // The second piece comes from column 4, on the right, hence the positive offset.
      EXPECT_FLOAT_EQ(pictures.back()->localPosition().x, board_->tileWidth);
    }
    Land();
    EXPECT_EQ(static_cast<bool>(second), r.room == 1);
    EXPECT_TRUE(Pictures(receiver).empty());
    // A case counts up and a hole counts down: with room 2 the credit ends at 2 and the size at 0.
    // Filling also changes the type, to 60 for a case and 64 for a hole.
    if (r.receiver == Receiver::Case) {
      EXPECT_EQ(receiver->_caseCredit, r.room);
      EXPECT_TRUE(receiver->CaseFull());
      EXPECT_EQ(receiver->_type, 60);
    } else {
      EXPECT_EQ(receiver->_blackHoleSize, 0);
      EXPECT_EQ(receiver->_type, 64);
    }
  }
}

// A lock lies over an ordinary piece instead of replacing it, so that piece must keep its kind
// when the lock goes.
TEST_F(DropTest, AnOpenedLockFreesThePieceUnderIt) {
  GameCube* lock = Make(Receiver::Lock);
  StageManager* stages = StageManager::GetInstance();
  const int kind = lock->_type;
  Dragged(62);
  Drag(kX, kFromY, GameCube::TOUCH_DIRECTION_RIGHT);
  ASSERT_EQ(Pictures(lock).size(), 1u);
  EXPECT_EQ(Pictures(lock)[0]->GetComponent<platform::Sprite>()->spriteName, "ChainKey");
  // The lock holds while the key is in flight and opens on landing.
  EXPECT_TRUE(lock->IsChainLock());
  Land();
  EXPECT_FALSE(lock->IsChained());
  EXPECT_EQ(lock->_type, kind);
  EXPECT_EQ(stages->GetBackgroundBlockType(kX, kY), 0);
  // A second key finds no lock.
  platform::Ref<GameCube> key(Dragged(62));
  Drag(kX, kFromY, GameCube::TOUCH_DIRECTION_RIGHT);
  Land();
  EXPECT_TRUE(key);
}

// A stage that gathers full cases: each case counts once, when its last
// jewel lands.
class CaseStageTest : public DropTest {
 protected:
  // Skips DropTest::SetUp, so no other board is opened before the stage under test.
  void SetUp() override { MovesFixture::SetUp(); }
};

TEST_F(CaseStageTest, EachFilledCaseCountsOnceTowardItsTarget) {
  OpenBuilt(63);
  ASSERT_TRUE(Settle());
  StageManager* stages = StageManager::GetInstance();
  // Slot 2 gathers type 60, the type of a full case, so its count below is the number of filled
  // cases.
  ASSERT_EQ(stages->GetGatherType(2), 60);
  // The stage's cases stand in columns 2 and 5 of one row; jewels come in
  // from the cell above.
  int cx = -1;
  for (int x = 0; x < board_->row && cx < 0; ++x)
    if (board_->CubeAt(x, 2) != nullptr && board_->CubeAt(x, 2)->IsCase()) cx = x;
  ASSERT_GE(cx, 0);
  GameCube* box = board_->CubeAt(cx, 2);
  ASSERT_TRUE(box->IsCase());
  // Case 56 takes kind 2, the kind given to each jewel in the loop.
  ASSERT_EQ(box->_type, 56);
  const int target = stages->GetCaseTarget();
  // With a target of 1 the loop would never see a partly filled case.
  ASSERT_GT(target, 1);
  EXPECT_EQ(box->_caseNumSprite->spriteName, "+" + std::to_string(target));

  // Runs one jewel past the target. With a target of 3, the credit goes 1, 2, 3, 3, the gather
  // count 0, 0, 1, 1, and the number shows +2, then +1.
  for (int i = 1; i <= target + 1; ++i) {
    SCOPED_TRACE("jewel " + std::to_string(i));
    // Fetched anew each time, because the last jewel was taken and another piece has dropped into
    // its cell.
    GameCube* jewel = board_->CubeAt(cx + 1, 2);
    ASSERT_NE(jewel, nullptr);
    SetKind(cx + 1, 2, 2);
    platform::Ref<GameCube> ref(jewel);
    const int moves = Moves();
    board_->NotifyClickCube(cx + 1, 2, jewel);
    board_->NotifyCubeDragged(cx + 1, 2, GameCube::TOUCH_DIRECTION_DOWN, jewel);
    Step(20);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Moves(), moves);
    const int in = std::min(i, target);
    EXPECT_EQ(box->_caseCredit, in);
    // The jewel beyond the target stays out.
    EXPECT_EQ(static_cast<bool>(ref), i > target);
    EXPECT_EQ(stages->GetGatherNum(2), i >= target ? 1 : 0);
    EXPECT_EQ(box->CaseFull(), i >= target);
    if (i < target) {
      EXPECT_EQ(box->_caseNumSprite->spriteName, "+" + std::to_string(target - i));
    }
  }
  EXPECT_EQ(box->_type, 60);
  EXPECT_EQ(box->PictureName(), "caseFull");
  EXPECT_FLOAT_EQ(box->_caseNumSprite->alpha(), 0.0f);
  // The other case is still open and counts on its own.
  ASSERT_NE(board_->CubeAt(cx, 5), nullptr);
  EXPECT_FALSE(board_->CubeAt(cx, 5)->CaseFull());
}

}  // namespace

namespace {

TEST_F(DropTest, ABlackHoleNeverMovesNorChangesKind) {
  GameCube* hole = Make(Receiver::BlackHole);
  platform::Ref<GameCube> above(board_->CubeAt(kX + 1, kY));
  // Opens a gap right under the hole, into which an ordinary piece would fall.
  board_->CubeAt(kX - 1, kY)->DestroyMe(0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(board_->CubeAt(kX, kY), hole);
  EXPECT_EQ(hole->_xCo, kX);
  // What stands above it cannot fall through it.
  ASSERT_TRUE(above);
  EXPECT_EQ(above->_xCo, kX + 1);
  // No swap takes it, no reshuffle turns it into a fruit.
  const int swaps = board_->acceptedSwaps;
  // Black holes do not take kind 33, so this drag could only end in a swap, and that must be
  // refused.
  Dragged(33);
  Drag(kX, kFromY, GameCube::TOUCH_DIRECTION_RIGHT);
  EXPECT_EQ(board_->acceptedSwaps, swaps);
  board_->ReinitCubesTypes();
  EXPECT_EQ(hole->_type, 63);
  EXPECT_TRUE(hole->IsBlackHole());
}

// Every obstacle cell of a stage gets its obstacle, drawn on its piece.
class ObstacleBuildTest : public BoardFixture {};

TEST_F(ObstacleBuildTest, EachObstacleCellGetsItsObstacle) {
  int seen = 0;
  for (int stage : {92, 101, 152}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    OpenBuilt(stage);
    const StageManager* stages = StageManager::GetInstance();
    for (int x = 0; x < board_->row; ++x) {
      for (int y = 0; y < board_->colum; ++y) {
        const int code = stages->GetBackgroundBlockType(x, y);
        const GameCube* c = board_->CubeAt(x, y);
        // Cells without a piece are passed over; the count at the end guards against skipping too
        // much.
        if (c == nullptr) continue;
        const GameObject* chain = c->gameObject()->FindChild("Chain");
        const std::string overlay =
            chain != nullptr ? chain->GetComponent<platform::Sprite>()->spriteName : "";
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y) + " code " + std::to_string(code));
        // The number is part of the code: 4 means chain type 2, drawn as Chain2, and further down
        // 73 means a black hole of size 3, labelled 3.
        if (code >= 3 && code <= 5) {
          EXPECT_EQ(c->chainType, code - 2);
          EXPECT_EQ(overlay, "Chain" + std::to_string(code - 2));
        } else if (code == 61) {
          EXPECT_TRUE(c->IsChainLock());
          EXPECT_EQ(overlay, "ChainLock");
        } else if (code == 54) {
          EXPECT_TRUE(c->IsSpreadIce());
          EXPECT_EQ(overlay, "ChainIce");
        } else if (code >= 55 && code <= 59) {
          EXPECT_TRUE(c->IsCase());
          EXPECT_EQ(c->_type, code);
          ASSERT_TRUE(c->_caseNumSprite);
          EXPECT_EQ(c->_caseNumSprite->spriteName, "+" + std::to_string(stages->GetCaseTarget()));
        } else if (code >= 71 && code <= 79) {
          EXPECT_TRUE(c->IsBlackHole());
          EXPECT_EQ(c->BlackHoleSize(), code - 70);
          ASSERT_TRUE(c->_blackHoleNumLabel);
          EXPECT_EQ(c->_blackHoleNumLabel->text, std::to_string(code - 70));
        } else if (code == 80) {
          EXPECT_EQ(c->_type, 80);
          EXPECT_TRUE(c->_mineParticle);
        } else {
          EXPECT_EQ(overlay, "");
          // Plain cells must carry no overlay and are not counted as obstacles.
          continue;
        }
        ++seen;
      }
    }
  }
  // Without this the test would also pass on stages that hold no obstacles at all.
  EXPECT_GT(seen, 10);
}

}  // namespace

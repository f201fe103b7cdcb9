#include <string>
#include <utility>
#include <vector>

#include "app/AutoPlayer.h"
#include "board/MovesFixture.h"
#include "soak/Invariants.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// The soak's hole check on a still board of stage 2 (walls in the four
// corners) with holes cut by hand: a hole is a fault only where a piece
// would still come to it.
class SoakHolesTest : public MovesFixture {};

struct HoleCase {
  const char* what;
  Cells holes;  // pieces taken out without any fall or birth
  Cells iced;   // pieces that ice takes over afterwards
  bool fault;
};

TEST_F(SoakHolesTest, AHoleIsAFaultOnlyWhereAPieceWouldStillComeToIt) {
  const std::vector<HoleCase> cases = {
      {"a piece stands over the hole", {{4, 3}}, {}, true},
      {"nothing over the hole up to the top", {{8, 3}}, {}, true},
      {"right under the wall that tops the column", {{7, 0}}, {}, true},
      {"under a piece that ice took over, up to the top", {{7, 3}}, {{8, 3}}, false},
      {"under an iced piece below the top wall", {{6, 0}}, {{7, 0}}, false},
      {"under ice with a free piece above it", {{5, 3}}, {{6, 3}}, false},
      {"a second hole with a piece over it, beside a legal one", {{7, 3}, {4, 5}}, {{8, 3}},
       true},
  };
  for (const HoleCase& c : cases) {
    SCOPED_TRACE(c.what);
    OpenDead();
    ASSERT_TRUE(soak::CheckHoles(*board_).empty());
    for (const auto& [x, y] : c.holes) Remove(x, y);
    for (const auto& [x, y] : c.iced) {
      GameCube* piece = board_->CubeAt(x, y);
      ASSERT_NE(piece, nullptr) << x << "," << y;
      piece->EnableSpreadIce(0);
    }
    const std::vector<std::string> faults = soak::CheckHoles(*board_);
    EXPECT_EQ(!faults.empty(), c.fault) << (faults.empty() ? "no fault" : faults.front());
  }
}

}  // namespace

// A white-jewel bullet landing on a piece destroyed earlier in the same frame
// turned the dying piece and so overwrote the claim of the piece falling into
// its cell; a later fall then sent two pieces to one cell. Stage 284, seed 7
// met it at frame 9330 of the bot's play.
TEST(SoakClaims, ABulletOnADyingPieceLeavesTheFallingPiecesClaim) {
  std::vector<std::string> faults;
  auto watch = [&faults](GameEngine& board) {
    for (std::string& f : soak::CheckClaims(board)) faults.push_back(std::move(f));
    return faults.empty();
  };
  AutoPlayer::Play(284, 7, nullptr, 9600, {}, watch);
  EXPECT_TRUE(faults.empty()) << faults.front();
}

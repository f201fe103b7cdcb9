#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/CommandLine.h"
#include "board/MovesFixture.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/widgets/Sprite.h"

namespace {

using Cell = std::pair<int, int>;

// The line-connect mode on stage 2's board painted without a line and
// without two neighbours of one kind; kinds 5 and 6 paint the lines.
class LineConnectTest : public MovesFixture {
 protected:
  void SetUp() override {
    MovesFixture::SetUp();
    OpenDead();
    board_->lineConnectMode = true;
    StageManager::GetInstance()->SetStageMoves(20);
  }

  void PaintCells(const std::vector<Cell>& cells, int kind) {
    for (const auto& [x, y] : cells) SetKind(x, y, kind);
  }

  // Window pixels (y down) of the piece standing in the cell.
  platform::Vec2 WindowPoint(int x, int y) {
    GameCube* c = board_->CubeAt(x, y);
    EXPECT_NE(c, nullptr) << x << "," << y;
    if (c == nullptr) return {};
    const platform::Vec3 w = c->gameObject()->WorldPosition();
    const platform::Vec2 s = platform::Input::WorldToScreen({w.x, w.y});
    return {s.x, static_cast<float>(platform::Input::ScreenHeight()) - s.y};
  }

  // The touch goes down on the first cell and over the centre of each next
  // one, a frame each, as a finger would; it stays down.
  void Draw(const std::vector<Cell>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      last_ = WindowPoint(cells[i].first, cells[i].second);
      if (i == 0)
        engine_->input().QueuePointerDown(last_);
      else
        engine_->input().QueuePointerMove(last_);
      Step(1);
    }
  }
  void Release() {
    engine_->input().QueuePointerUp(last_);
    Step(1);
  }

  std::vector<Cell> Line() const {
    std::vector<Cell> cells;
    const auto& s = board_->lineStack;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) cells.push_back({s[i], s[i + 1]});
    return cells;
  }

  std::vector<platform::Ref<GameCube>> Pieces(const std::vector<Cell>& cells) const {
    std::vector<platform::Ref<GameCube>> out;
    for (const auto& [x, y] : cells) out.push_back(board_->CubeAt(x, y));
    return out;
  }

  // Settles, and lets the obstacles' turn after a move pass.
  bool SettleForLine() {
    if (!Settle()) return false;
    for (int i = 0; i < 120 && board_->_pendingCheckFruitsMoveFlag; ++i) Step(1);
    return !board_->_pendingCheckFruitsMoveFlag && Still();
  }

  static bool Going(const platform::Ref<GameCube>& c) {
    return !c || c->_pendingDestroy || c->_destroying;
  }

  platform::Vec2 last_;
};

struct DrawnLine {
  const char* name;
  std::vector<Cell> cells;
  std::vector<int> codes;  // the line each piece shows towards the next
};

void PrintTo(const DrawnLine& l, std::ostream* os) { *os << l.name; }

class AcceptedLineTest : public LineConnectTest, public ::testing::WithParamInterface<DrawnLine> {};

TEST_P(AcceptedLineTest, IsOneMoveAndItsPiecesGoAndTheBoardTakesTheNextLine) {
  const DrawnLine& p = GetParam();
  PaintCells(p.cells, 5);
  const auto pieces = Pieces(p.cells);
  Draw(p.cells);
  ASSERT_TRUE(board_->_dragging);
  EXPECT_EQ(Line(), p.cells);
  EXPECT_EQ(board_->SelectedJewels(), static_cast<int>(p.cells.size()) - 1);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_TRUE(pieces[i]->_selected) << i;
    EXPECT_EQ(pieces[i]->_selectedType, i < p.codes.size() ? p.codes[i] : 0) << i;
  }
  Release();
  EXPECT_FALSE(board_->_dragging);
  EXPECT_EQ(Moves(), 19);
  EXPECT_EQ(board_->movesSpent, 1);
  for (const auto& c : pieces) EXPECT_TRUE(Going(c));

  // The line is consumed: the board settles and takes presses again.
  ASSERT_TRUE(SettleForLine());
  EXPECT_FALSE(board_->DestroyingCubes());
  EXPECT_FALSE(board_->HaveMovingCubes());
  for (const auto& c : pieces) EXPECT_FALSE(c);
  const std::vector<Cell> next = {{6, 2}, {6, 3}, {6, 4}};
  PaintCells(next, 6);
  Draw(next);
  EXPECT_EQ(Line(), next);
  Release();
  EXPECT_EQ(Moves(), 18);
  ASSERT_TRUE(Settle());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AcceptedLineTest,
    ::testing::Values(DrawnLine{"Row",
                                {{4, 2}, {4, 3}, {4, 4}},
                                {GameEngine::CONNECT_RIGHT, GameEngine::CONNECT_RIGHT}},
                      DrawnLine{"ColumnDown",
                                {{5, 3}, {4, 3}, {3, 3}},
                                {GameEngine::CONNECT_DOWN, GameEngine::CONNECT_DOWN}},
                      DrawnLine{"Diagonals",
                                {{4, 2}, {5, 3}, {4, 4}, {3, 3}},
                                {GameEngine::CONNECT_RIGHTUP, GameEngine::CONNECT_RIGHTDOWN,
                                 GameEngine::CONNECT_LEFTDOWN}},
                      DrawnLine{"LeftAndUp",
                                {{3, 5}, {3, 4}, {4, 4}, {5, 3}},
                                {GameEngine::CONNECT_LEFT, GameEngine::CONNECT_UP,
                                 GameEngine::CONNECT_LEFTUP}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineConnectTest, ShortLinesAndOtherKindsAreNoMove) {
  PaintCells({{4, 2}, {4, 3}}, 5);
  const auto pieces = Pieces({{4, 2}, {4, 3}, {4, 4}});
  // (4, 4) is of another kind: the line stops at two.
  Draw({{4, 2}, {4, 3}, {4, 4}});
  EXPECT_EQ(Line(), (std::vector<Cell>{{4, 2}, {4, 3}}));
  EXPECT_FALSE(pieces[2]->_selected);
  Release();
  EXPECT_EQ(Moves(), 20);
  EXPECT_TRUE(board_->lineStack.empty());
  for (const auto& c : pieces) {
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->_selected);
    EXPECT_FALSE(Going(c));
    EXPECT_EQ(c->_selectedType, 0);
  }
  ASSERT_TRUE(SettleForLine());
  // The board took nothing and still takes a line.
  PaintCells({{4, 4}}, 5);
  Draw({{4, 2}, {4, 3}, {4, 4}});
  Release();
  EXPECT_EQ(Moves(), 19);
}

TEST_F(LineConnectTest, DrawnBackOnItselfTheLineGivesUpItsLastCell) {
  PaintCells({{4, 2}, {4, 3}, {4, 4}, {5, 4}}, 5);
  const auto pieces = Pieces({{4, 2}, {4, 3}, {4, 4}, {5, 4}});
  Draw({{4, 2}, {4, 3}, {4, 4}, {4, 3}});
  EXPECT_EQ(Line(), (std::vector<Cell>{{4, 2}, {4, 3}}));
  EXPECT_EQ(board_->SelectedJewels(), 1);
  EXPECT_FALSE(pieces[2]->_selected);
  EXPECT_EQ(pieces[1]->_selectedType, 0);  // its line towards (4, 4) is gone
  EXPECT_EQ(pieces[0]->_selectedType, GameEngine::CONNECT_RIGHT);
  EXPECT_EQ(board_->_lastDragX, 4);
  EXPECT_EQ(board_->_lastDragY, 3);

  // Back once more, to the first cell; a line of one keeps its first cell.
  engine_->input().QueuePointerMove(last_ = WindowPoint(4, 2));
  Step(1);
  EXPECT_EQ(Line(), (std::vector<Cell>{{4, 2}}));
  engine_->input().QueuePointerMove(last_ = WindowPoint(4, 3));
  Step(1);
  // On again another way: the cell given up stays on the board.
  engine_->input().QueuePointerMove(last_ = WindowPoint(5, 4));
  Step(1);
  EXPECT_EQ(Line(), (std::vector<Cell>{{4, 2}, {4, 3}, {5, 4}}));
  EXPECT_EQ(pieces[1]->_selectedType, GameEngine::CONNECT_RIGHTUP);
  Release();
  EXPECT_EQ(Moves(), 19);
  EXPECT_TRUE(Going(pieces[0]) && Going(pieces[1]) && Going(pieces[3]));
  EXPECT_FALSE(Going(pieces[2]));
  EXPECT_FALSE(pieces[2]->_selected);
}

// A snake of 13 pieces through rows 4, 5 and 6.
std::vector<Cell> Snake() {
  std::vector<Cell> cells;
  for (int y = 1; y <= 6; ++y) cells.push_back({4, y});
  for (int y = 6; y >= 1; --y) cells.push_back({5, y});
  cells.push_back({6, 1});
  return cells;
}

struct LightCase {
  int stage;
  std::vector<int> lit;  // indexes along the line
};

void PrintTo(const LightCase& c, std::ostream* os) { *os << "stage " << c.stage; }

class PowerLightTest : public LineConnectTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(PowerLightTest, ComeAtTheListedCountsFromStageThree) {
  UserManager::GetInstance()->SetStage(GetParam().stage);
  const std::vector<Cell> snake = Snake();
  PaintCells(snake, 5);
  const auto pieces = Pieces(snake);
  Draw(snake);
  ASSERT_EQ(Line().size(), snake.size());
  std::vector<int> lit;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i]->_cubePowerObj) lit.push_back(static_cast<int>(i));
  EXPECT_EQ(lit, GetParam().lit);
  // Taking the last piece back takes its light with it.
  engine_->input().QueuePointerMove(last_ = WindowPoint(5, 1));
  Step(1);
  EXPECT_FALSE(pieces[12]->_cubePowerObj);
  Release();
  // The light left in the taken line outlives its piece and flies on; on
  // this road it carries no power kind, so its landing gives none.
  int flying = 0;
  for (int i = 0; i < 120; ++i) {
    Step(1);
    flying = std::max(flying, board_->flyingCubePowerCount);
  }
  EXPECT_EQ(flying, GetParam().lit.empty() ? 0 : 1);
  Step(240);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(board_->flyingCubePowerCount, 0);
  for (const auto& c : board_->allCubes) EXPECT_FALSE(c && c->IsPowerCube());
}

INSTANTIATE_TEST_SUITE_P(Stages, PowerLightTest,
                         ::testing::Values(LightCase{2, {}}, LightCase{4, {6, 12}}));

struct ShadeCase {
  const char* name;
  int direction;
  bool row, colum;
};

void PrintTo(const ShadeCase& c, std::ostream* os) { *os << c.name; }

class ShadeTest : public LineConnectTest, public ::testing::WithParamInterface<ShadeCase> {};

TEST_P(ShadeTest, APowerPieceInTheLineShadesItsLineWhichStrikesWhenTaken) {
  const ShadeCase& p = GetParam();
  const std::vector<Cell> cells = {{4, 2}, {4, 3}, {4, 4}};
  PaintCells(cells, 5);
  GameCube* power = board_->CubeAt(4, 3);
  power->SetPowerDestroyRow(true);
  power->_cubePowerDirection = p.direction;
  Draw({{4, 2}, {4, 3}});
  EXPECT_EQ(board_->shadowPowerSelectedNum, 1);
  EXPECT_EQ(board_->IsRowPower(4), p.row);
  EXPECT_EQ(board_->IsColumPower(3), p.colum);
  EXPECT_FALSE(board_->IsRowPower(5));
  for (int y = 0; y < board_->colum; ++y)
    EXPECT_EQ(board_->IsBackgroundShadow(4, y), p.row || y == 3) << y;
  for (int x = 1; x < board_->row - 1; ++x)
    EXPECT_EQ(board_->IsBackgroundShadow(x, 3), p.colum || x == 4) << x;
  // Taken back, the power piece takes its shade with it.
  engine_->input().QueuePointerMove(last_ = WindowPoint(4, 2));
  Step(1);
  EXPECT_EQ(board_->shadowPowerSelectedNum, 0);
  EXPECT_FALSE(board_->IsRowPower(4) || board_->IsColumPower(3));
  EXPECT_FALSE(board_->IsBackgroundShadow(4, 3));

  const auto row = Pieces({{4, 0}, {4, 6}, {4, 7}});
  // The shade follows the line's last cell.
  const auto colum = Pieces({{2, 4}, {7, 4}});
  engine_->input().QueuePointerMove(last_ = WindowPoint(4, 3));
  Step(1);
  engine_->input().QueuePointerMove(last_ = WindowPoint(4, 4));
  Step(1);
  EXPECT_EQ(board_->IsColumPower(4), p.colum);
  EXPECT_FALSE(board_->IsColumPower(3));
  Release();
  EXPECT_EQ(Moves(), 19);
  // The bolts fly from the line's last cell; what they cross goes.
  EXPECT_TRUE(board_->HavePowerSplashing());
  for (int i = 0; i < 240 && board_->HavePowerSplashing(); ++i) Step(1);
  EXPECT_FALSE(board_->HavePowerSplashing());
  for (const auto& c : row) EXPECT_EQ(Going(c), p.row);
  for (const auto& c : colum) EXPECT_EQ(Going(c), p.colum);
  ASSERT_TRUE(Settle());
  // The shade went with the line.
  EXPECT_FALSE(board_->IsRowPower(4) || board_->IsColumPower(4));
}

INSTANTIATE_TEST_SUITE_P(
    Directions, ShadeTest,
    ::testing::Values(ShadeCase{"LeftRight", GameCube::CUBE_POWER_DIRECTION_LR, true, false},
                      ShadeCase{"UpDown", GameCube::CUBE_POWER_DIRECTION_UD, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A power piece in the line has its power in the shade: a bomb there
// strikes its row, not its square, and strikes it once.
TEST_F(LineConnectTest, APowerPieceInTheLineFiresOnlyThroughItsShade) {
  PaintCells({{4, 2}, {4, 3}, {4, 4}}, 5);
  GameCube* bomb = board_->CubeAt(4, 3);
  bomb->SetPowerBomb(true);
  bomb->_cubePowerDirection = GameCube::CUBE_POWER_DIRECTION_LR;
  const auto square = Pieces({{3, 2}, {3, 3}, {5, 3}, {5, 4}});
  const auto strip = Pieces({{4, 0}, {4, 7}});
  Draw({{4, 2}, {4, 3}, {4, 4}});
  Release();
  for (int i = 0; i < 240 && board_->HavePowerSplashing(); ++i) Step(1);
  for (const auto& c : square) EXPECT_FALSE(Going(c));
  for (const auto& c : strip) EXPECT_TRUE(Going(c));
}

TEST_F(LineConnectTest, NoLineStartsWhileTheStageIsEnding) {
  PaintCells({{4, 2}, {4, 3}, {4, 4}}, 5);
  board_->_pendingGameVictory = true;
  Draw({{4, 2}, {4, 3}, {4, 4}});
  EXPECT_FALSE(board_->_dragging);
  EXPECT_TRUE(board_->lineStack.empty());
  EXPECT_FALSE(board_->CubeAt(4, 2)->_selected);
  Release();
  EXPECT_EQ(Moves(), 20);
}

// The bot plays a whole stage in the mode, drawing its lines through the
// real input path.
TEST(LineConnectBot, WinsAStageByDrawingLines) {
  int longest = 0;
  const AutoPlayer::Outcome out = AutoPlayer::Play(
      2, 1, nullptr, AutoPlayer::kMaxFrames, {},
      [&](GameEngine& e) {
        EXPECT_TRUE(e.lineConnectMode);
        if (e._dragging) longest = std::max(longest, e.SelectedJewels() + 1);
        return true;
      },
      {}, true);
  EXPECT_TRUE(out.won) << out.Line();
  EXPECT_GT(out.moves, 0);
  EXPECT_GE(longest, 3);
}

}  // namespace

namespace {

struct ConnectFlags {
  std::vector<std::string> args;
  bool ok;
};

class ConnectFlagTest : public ::testing::TestWithParam<ConnectFlags> {};

TEST_P(ConnectFlagTest, IsAWayForTheBotToPlay) {
  const CommandLine::Result r = CommandLine::Parse(GetParam().args);
  EXPECT_EQ(r.ok, GetParam().ok) << r.error;
  if (r.ok) {
    EXPECT_TRUE(r.options.connect);
  } else {
    EXPECT_NE(r.error.find("--connect"), std::string::npos) << r.error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ConnectFlagTest,
    ::testing::Values(ConnectFlags{{"--autoplay", "--stage", "2", "--connect"}, true},
                      ConnectFlags{{"--connect", "--autoplay", "--stage=2"}, true},
                      ConnectFlags{{"--headless", "--connect"}, false},
                      ConnectFlags{{"--autoplay", "--stage", "2", "--connect", "--record", "f"},
                                   false},
                      ConnectFlags{{"--autoplay", "--stage", "2", "--connect=1"}, false}));

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "board/BoardFixture.h"
#include "pieces/PieceBurst.h"
#include "platform/widgets/Sprite.h"

namespace {

using platform::GameObject;

class PieceBurstTest : public BoardFixture {
 protected:
  int Shards(int kind = 0) const {
    int n = 0;
    GameObject* panel = board_->GamePanel();
    for (int i = 0; i < panel->childCount(); ++i) {
      const GameObject* c = panel->GetChild(i);
      if (c->name() != "PieceShard" || !c->IsAlive()) continue;
      const auto* s = c->GetComponent<platform::Sprite>();
      if (kind == 0 || s->spriteName == PieceBurst::ShardSprite(kind)) ++n;
    }
    return n;
  }
};

TEST_F(PieceBurstTest, ADestroyedPieceBurstsIntoShardsOfItsKindThatFlyOutAndGo) {
  // Every kind, the one that turns into coins included.
  for (int kind = 1; kind <= 5; ++kind) {
    SCOPED_TRACE("kind " + std::to_string(kind));
    OpenBuilt(2);
    GameCube* cube = nullptr;
    for (const auto& ref : board_->allCubes)
      if (ref && ref->GetCubeType() == kind && cube == nullptr) cube = ref.get();
    ASSERT_NE(cube, nullptr);
    const platform::Vec3 at = cube->gameObject()->localPosition();
    cube->DestroyMe(0);
    // The burst comes with the death, not with the request.
    EXPECT_EQ(Shards(), 0);
    for (int frames = 0; Shards() == 0 && frames < 60; ++frames) Step(1);
    EXPECT_EQ(Shards(kind), PieceBurst::kShards);
    // They leave the cell, each its own way, and stay near it.
    Step(8);
    GameObject* panel = board_->GamePanel();
    float farthest = 0, nearest = 1e9f;
    for (int i = 0; i < panel->childCount(); ++i) {
      const GameObject* c = panel->GetChild(i);
      if (c->name() != "PieceShard" || !c->IsAlive()) continue;
      const platform::Vec3 p = c->localPosition();
      const float d = std::hypot(p.x - at.x, p.y - at.y);
      farthest = std::max(farthest, d), nearest = std::min(nearest, d);
    }
    EXPECT_GT(nearest, board_->tileWidth * 0.2f);
    EXPECT_LT(farthest, board_->tileWidth * 1.2f);
    // Gone within the burst's time: nothing is left to draw.
    Step(static_cast<int>(PieceBurst::kSeconds * 60) + 2);
    EXPECT_EQ(Shards(), 0);
  }
}

TEST_F(PieceBurstTest, ANullPanelOrCellMakesNoShards) {
  EXPECT_EQ(PieceBurst::Spawn(nullptr, {0, 0, 0}, 1, 80, 0, 0), 0);
  OpenBuilt(2);
  EXPECT_EQ(PieceBurst::Spawn(board_->GamePanel(), {0, 0, 0}, 1, 0, 0, 0), 0);
}

}  // namespace

namespace {

// Each shard flies out along its own direction, the burst turned by its
// cell: cells off the board (a negative row) turn it the other way.
TEST_F(PieceBurstTest, ShardsFlyAlongTheirCellsTurnedDirections) {
  OpenBuilt(2);
  GameObject* panel = board_->GamePanel();
  const struct {
    int row, column;
  } cells[] = {{0, 0}, {3, 5}, {8, 7}, {-1, 0}, {-2, 1}, {0, -3}, {1, 11}};
  const platform::Vec3 at{100, 200, 0};
  for (const auto& cell : cells) {
    SCOPED_TRACE("cell " + std::to_string(cell.row) + "," + std::to_string(cell.column));
    const int first = panel->childCount();
    ASSERT_EQ(PieceBurst::Spawn(panel, at, 2, 80, cell.row, cell.column), PieceBurst::kShards);
    Step(3);
    const double turn = ((cell.row * 7 + cell.column * 13) % 12) * (std::numbers::pi / 36.0);
    for (int i = 0; i < PieceBurst::kShards; ++i) {
      const GameObject* shard = panel->GetChild(first + i);
      ASSERT_EQ(shard->name(), "PieceShard");
      const platform::Vec3 p = shard->localPosition();
      const double angle = turn + i * 2 * std::numbers::pi / PieceBurst::kShards;
      const double d = std::hypot(p.x - at.x, p.y - at.y);
      ASSERT_GT(d, 1.0);
      EXPECT_NEAR((p.x - at.x) / d, std::cos(angle), 1e-3) << "shard " << i;
      EXPECT_NEAR((p.y - at.y) / d, std::sin(angle), 1e-3) << "shard " << i;
    }
    Step(static_cast<int>(PieceBurst::kSeconds * 60) + 2);
  }
}

}  // namespace

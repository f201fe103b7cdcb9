/*
 * Spawn makes a ring of shard sprites around a point and gives each two tweens of equal length,
 * one outward and one to transparent; the end of the fade destroys the shard, so the caller has
 * nothing to clean up. The directions come from a table built at the first burst and indexed by
 * the cell's turn and the shard's number.
 */
#include "pieces/PieceBurst.h"

#include <cairo.h>

#include <cmath>
#include <numbers>
#include <string_view>

#include "pieces/PieceArt.h"
#include "platform/motion/Easing.h"
#include "platform/motion/Tween.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/widgets/Sprite.h"

namespace {

const char* const kShardNames[8] = {"PieceShard0", "PieceShard1", "PieceShard2", "PieceShard3",
                                    "PieceShard4", "PieceShard5", "PieceShard6", "PieceShard7"};

void DrawShard(cairo_t* cr, int w, int h, std::string_view name) {
  // The last digit of the registered name carries the kind, so one function draws all eight
  // pictures.
  PieceArt::DrawShard(cr, name.empty() ? 0 : name.back() - '0', w, h);
}

// The shards' directions: a cell's turn is one of 23 steps (the remainder
// keeps the sign of a cell off the board), the same for every burst there.
struct ShardDirections {
  float cos[23][PieceBurst::kShards];
  float sin[23][PieceBurst::kShards];
  ShardDirections() {
    // Each k is a turn of 5 degrees, from -55 to 55; adding 11 makes it an index from 0 to 22.
    for (int k = -11; k <= 11; ++k) {
      const double turn = k * (std::numbers::pi / 36.0);
      for (int i = 0; i < PieceBurst::kShards; ++i) {
        const double angle = turn + i * 2 * std::numbers::pi / PieceBurst::kShards;
        cos[k + 11][i] = static_cast<float>(std::cos(angle));
        sin[k + 11][i] = static_cast<float>(std::sin(angle));
      }
    }
  }
};

}  // namespace

void PieceBurst::RegisterArt() {
  // The eight names are registered together, so the first one answers for them all.
  if (platform::ProceduralArt::IsRegistered(kShardNames[0])) return;
  for (const char* name : kShardNames) platform::ProceduralArt::Register(name, DrawShard);
}

const char* PieceBurst::ShardSprite(int kind) {
  // A kind outside 1 to 7 gets shard 0, which draws in white.
  return kShardNames[kind >= 1 && kind <= 7 ? kind : 0];
}

int PieceBurst::Spawn(platform::GameObject* panel, const platform::Vec3& at, int kind, float cell,
                      int row, int column) {
  if (panel == nullptr || cell <= 0) return 0;
  RegisterArt();
  // Turned by the cell so neighbouring bursts do not look stamped.
  static const ShardDirections directions;
  // The remainder lies between -11 and 11, so the index stays within the table even for negative
  // cells. Row 2, column 3 gives 53 % 12 = 5 and index 16, a turn of 25 degrees.
  const int turn = (row * 7 + column * 13) % 12 + 11;
  for (int i = 0; i < kShards; ++i) {
    // Even shards fly farther and are larger than odd ones, which keeps the ring from looking
    // regular.
    const float reach = cell * (i % 2 == 0 ? 0.95f : 0.7f);
    platform::GameObject* shard = panel->scene().CreateObject("PieceShard", panel);
    shard->SetLocalPosition({at.x, at.y, at.z - 0.2f});
    auto* sprite = shard->AddComponent<platform::Sprite>();
    sprite->spriteName = ShardSprite(kind);
    sprite->width = sprite->height = cell * (i % 2 == 0 ? 0.42f : 0.34f);
    sprite->SetDepth(71);
    const platform::Vec3 to{at.x + reach * directions.cos[turn][i],
                            at.y + reach * directions.sin[turn][i], at.z - 0.2f};
    platform::Tween::MoveTo(shard, to, kSeconds).SetEase(platform::Ease::EaseOutQuad);
    // The callback holds a Ref and checks it, since the shard may be gone before the fade ends,
    // for example with its panel.
    platform::Ref<platform::GameObject> self(shard);
    platform::Tween::AlphaTo(shard, 0.0f, kSeconds).OnComplete([self] {
      if (platform::GameObject* o = self.get()) platform::Destroy(o);
    });
  }
  return kShards;
}

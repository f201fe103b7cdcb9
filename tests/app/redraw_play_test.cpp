// A played stage drawn in parts, frame after frame, on one kept surface:
// swaps, falls, cascades and score labels must leave the same bytes as
// drawing each frame whole.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "app/StageScene.h"
#include "platform/draw/DrawList.h"
#include "platform/draw/Viewport.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/services/Clock.h"

namespace {

// Returns the first row whose pixels differ, or -1 when all rows match. Each surface is stepped by
// its own pitch, and just w * 4 bytes are compared, so padding at the end of a row cannot cause a
// difference. The size is taken from a, so b must be at least as large.
int FirstDifferentRow(platform::SoftwareTarget& a, platform::SoftwareTarget& b) {
  // SDL may hold draw commands back in a batch; without the flush the surfaces could lack the
  // latest drawing.
  SDL_RenderFlush(a.renderer());
  SDL_RenderFlush(b.renderer());
  const SDL_Surface* sa = a.surface();
  const SDL_Surface* sb = b.surface();
  for (int y = 0; y < sa->h; ++y) {
    if (std::memcmp(static_cast<const char*>(sa->pixels) + y * sa->pitch,
                    static_cast<const char*>(sb->pixels) + y * sb->pitch, sa->w * 4) != 0)
      return y;
  }
  return -1;
}

// straight: the parts' sprites and texts are blended into the surface by
// the renderer's own loops rather than by SDL.
void PlayStageOneInParts(bool straight) {
  constexpr std::uint64_t kSeed = 7;
  constexpr int kFrames = 420;
  std::vector<AutoPlayer::PointerEvent> events;
  // The bot plays a game of its own just to collect pointer events. Its instances are then
  // cleared, and the same seed lets the second game meet the same board.
  AutoPlayer::Play(1, kSeed, &events, kFrames);
  ASSERT_FALSE(events.empty()) << "the bot swaps within the frames";
  Game::ClearAllInstances();

  platform::FakeClock clock;
  const auto start = clock.Now();
  platform::Engine::Options options;
  options.seed = kSeed;
  options.clock = &clock;
  Game game(options);
  platform::Engine& engine = game.engine();
  StageScene::Build(engine.scene(), 1);
  platform::HeadlessRunner runner(engine);
  for (const AutoPlayer::PointerEvent& ev : events) {
    const platform::Vec2 p{ev.x, ev.y};
    if (ev.kind == 'd') runner.PointerDown(ev.frame, p);
    if (ev.kind == 'm') runner.PointerMove(ev.frame, p);
    if (ev.kind == 'u') runner.PointerUp(ev.frame, p);
  }

  platform::SoftwareTarget kept(640, 960), whole(640, 960);
  platform::Renderer parts(kept.renderer()), full(whole.renderer());
  if (straight) parts.BlendOnto(kept.surface());
  int partial = 0;
  std::vector<SDL_Rect> damage;
  for (int f = 1; f <= kFrames; ++f) {
    // The time is worked out from the start for each frame, not added up, so rounding does not
    // build up: frame 1 is at 16666 microseconds and frame 3 at exactly 50000.
    clock.Set(start + std::chrono::microseconds(static_cast<std::int64_t>(f) * 1000000 / 60));
    runner.Run(1);
    const platform::Scene& scene = engine.scene();
    const std::vector<platform::Drawable> drawables = platform::DrawList::Collect(scene);
    const platform::Viewport view = platform::Viewport::For(scene, 640, 960);
    damage.clear();
    parts.DrawChanges(drawables, view, scene.MainCamera(), false, &damage);
    // No damage means the kept surface was left alone, so there is nothing new to compare.
    if (damage.empty()) continue;
    // One rectangle of the full 640 x 960 area is a whole redraw and does not count as partial.
    if (damage.size() != 1 || damage[0].w * damage[0].h != 640 * 960) ++partial;
    full.Draw(drawables, view, scene.MainCamera());
    ASSERT_EQ(FirstDifferentRow(kept, whole), -1) << "frame " << f;
  }
  // 420 / 4 is 105, so at least 106 frames must be partial; otherwise the comparison could pass on
  // whole redraws alone.
  EXPECT_GT(partial, kFrames / 4) << "most changing frames are drawn in parts";
}

TEST(RedrawPlayTest, StageOneDrawnInPartsMatchesWholeFrames) { PlayStageOneInParts(false); }

TEST(RedrawPlayTest, StageOneBlendedStraightInPartsMatchesSdlsWholeFrames) {
  PlayStageOneInParts(true);
}

}  // namespace

// Fullscreen and back on SDL's dummy video driver: the engine's screen, from
// which the game fits its picture, follows the window's real drawable size
// each way, and ends where it began.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlWindow.h"

using namespace platform;

namespace {

void PushF11() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = SDLK_F11;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
}

std::pair<int, int> Drawable(const SdlWindow& window) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window.window()), &w, &h);
  return {w, h};
}

TEST(SdlFullscreen, TheScreenFollowsTheDrawableThereAndBack) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  Engine engine;
  SdlWindow window;
  SdlWindow::Options options;
  options.width = 320;
  options.height = 480;
  ASSERT_TRUE(window.Open(options)) << window.error();
  window.Run(engine, 2);
  EXPECT_EQ(engine.input().screenWidth(), 320);
  EXPECT_EQ(engine.input().screenHeight(), 480);

  std::vector<std::pair<int, int>> seen;
  for (bool fullscreen : {true, false, true, false}) {
    SCOPED_TRACE(fullscreen);
    PushF11();
    window.Run(engine, 2);
    EXPECT_EQ(window.fullscreen(), fullscreen);
    const auto drawable = Drawable(window);
    EXPECT_EQ(engine.input().screenWidth(), drawable.first);
    EXPECT_EQ(engine.input().screenHeight(), drawable.second);
    seen.push_back(drawable);
  }
  EXPECT_EQ(seen[1], (std::pair<int, int>{320, 480})) << "back to the window as it was";
  EXPECT_EQ(seen[3], (std::pair<int, int>{320, 480}));
  EXPECT_EQ(seen[0], seen[2]) << "fullscreen is the same each time";
}

}  // namespace

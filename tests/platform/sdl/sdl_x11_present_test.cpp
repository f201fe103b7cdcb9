// Presenting damaged rectangles straight to an X server (Xvfb, when the
// machine has one): what the window shows afterwards must be the surface's
// pixels in every rectangle, whichever way they went.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/X11Present.h"
#include "support/Xvfb.h"

// Xlib's macros (None, Bool, ...) come last, after every other header.
// clang-format off
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

using platform::X11Present;

namespace {

class X11PresentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::Xvfb::Installed()) GTEST_SKIP() << "no Xvfb on this machine";
    xvfb_ = std::make_unique<testing_support::Xvfb>("320x240x24");
    ASSERT_FALSE(xvfb_->display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", xvfb_->display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window_ = SDL_CreateWindow("present", 0, 0, kWidth, kHeight, SDL_WINDOW_SHOWN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    surface_ = SDL_GetWindowSurface(window_);
    ASSERT_NE(surface_, nullptr) << SDL_GetError();
    ASSERT_EQ(surface_->format->BytesPerPixel, 4);
    // Mapped and shown once whole, as SDL does it.
    Paint(0);
    SDL_UpdateWindowSurface(window_);
    PumpUntilShown();
    present_ = std::make_unique<X11Present>();
    ASSERT_TRUE(present_->Open(window_));
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
  }

  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
    present_.reset();
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    xvfb_.reset();
  }

  // A picture that differs at every pixel from one round to the next.
  void Paint(std::uint32_t round) {
    for (int y = 0; y < surface_->h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<char*>(surface_->pixels) +
                                                   y * surface_->pitch);
      for (int x = 0; x < surface_->w; ++x)
        row[x] =
            SDL_MapRGB(surface_->format, static_cast<Uint8>(x * 3 + round * 40),
                       static_cast<Uint8>(y * 5 + round * 70), static_cast<Uint8>(round * 90 + 7));
    }
  }

  static void PumpUntilShown() {
    for (int i = 0; i < 20; ++i) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
  }

  // The window's pixels in r, read back from the server on a connection of
  // the test's own (which sees the other's requests once they are done).
  std::vector<std::uint32_t> Shown(const SDL_Rect& r) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    EXPECT_TRUE(SDL_GetWindowWMInfo(window_, &info));
    XSync(info.info.x11.display, False);
    XImage* image = XGetImage(display_, info.info.x11.window, r.x, r.y, static_cast<unsigned>(r.w),
                              static_cast<unsigned>(r.h), AllPlanes, ZPixmap);
    std::vector<std::uint32_t> out;
    if (image == nullptr) return out;
    for (int y = 0; y < r.h; ++y) {
      for (int x = 0; x < r.w; ++x)
        out.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    }
    XDestroyImage(image);
    return out;
  }

  std::vector<std::uint32_t> Drawn(const SDL_Rect& r) const {
    std::vector<std::uint32_t> out;
    for (int y = r.y; y < r.y + r.h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const char*>(surface_->pixels) + y * surface_->pitch);
      for (int x = r.x; x < r.x + r.w; ++x) out.push_back(row[x] & 0xFFFFFFu);
    }
    return out;
  }

  static constexpr int kWidth = 160, kHeight = 120;
  std::unique_ptr<testing_support::Xvfb> xvfb_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<X11Present> present_;
  Display* display_ = nullptr;
};

TEST_F(X11PresentTest, EveryRectangleShowsTheSurfacesPixelsWhicheverWayTheyGo) {
  ASSERT_TRUE(present_->shared()) << "a local Xvfb shares memory";
  struct Case {
    const char* what;
    std::vector<SDL_Rect> rects;
  };
  const Case cases[] = {
      {"one rectangle", {{10, 20, 33, 17}}},
      {"a column one pixel wide", {{5, 0, 1, kHeight}}},
      {"several, of other widths, laid one after another",
       {{0, 0, 7, 5}, {50, 40, 61, 29}, {100, 3, 13, 90}}},
      {"touching the far corner", {{kWidth - 9, kHeight - 4, 9, 4}}},
  };
  std::uint32_t round = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Paint(round++);
    // The server has answered all so far: the pixels go through shared memory.
    SDL_PumpEvents();
    const long before = present_->sharedPuts();
    ASSERT_TRUE(present_->Put(surface_, c.rects.data(), static_cast<int>(c.rects.size())));
    EXPECT_EQ(present_->sharedPuts(), before + 1);
    for (const SDL_Rect& r : c.rects) EXPECT_EQ(Shown(r), Drawn(r));
  }
}

TEST_F(X11PresentTest, ASecondPictureBeforeTheServerHasReadTheFirstGoesThroughTheSocket) {
  ASSERT_TRUE(present_->shared());
  const SDL_Rect first{4, 4, 40, 30}, second{60, 50, 40, 30};
  Paint(1);
  SDL_PumpEvents();
  ASSERT_TRUE(present_->Put(surface_, &first, 1));
  const std::vector<std::uint32_t> firstDrawn = Drawn(first);
  // At once, with no answer taken in: writing the segment now could change
  // the first picture before the server has read it.
  Paint(2);
  const long shared = present_->sharedPuts();
  ASSERT_TRUE(present_->Put(surface_, &second, 1));
  EXPECT_EQ(present_->sharedPuts(), shared);
  EXPECT_EQ(Shown(first), firstDrawn);
  EXPECT_EQ(Shown(second), Drawn(second));
  // Once the answer is in, shared memory is used again.
  Paint(3);
  SDL_PumpEvents();
  ASSERT_TRUE(present_->Put(surface_, &first, 1));
  EXPECT_EQ(present_->sharedPuts(), shared + 1);
  EXPECT_EQ(Shown(first), Drawn(first));
}

}  // namespace

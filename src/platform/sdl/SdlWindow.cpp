#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/draw/DrawList.h"
#include "platform/draw/Viewport.h"
#include "platform/input/InputSystem.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/DesktopWindowManager.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/WidgetMeasures.h"
#include "platform/sdl/X11Present.h"
#include "platform/widgets/Camera.h"
#include "platform/widgets/DragPanel.h"

namespace platform {

namespace {

Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_AC_BACK:
      return Key::Escape;  // a device's back key
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_F11:
      return Key::F11;
    default:
      return Key::Other;
  }
}

}  // namespace

SdlWindow::SdlWindow() = default;

SdlWindow::~SdlWindow() {
  x11_.reset();
  renderer_.reset();
  if (sdlRenderer_ != nullptr) SDL_DestroyRenderer(sdlRenderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::IsWindowless(const std::string& driver) {
  return driver == "offscreen" || driver.rfind("dummy", 0) == 0;
}

SDL_Point SdlWindow::DefaultSize(int usableWidth, int usableHeight) {
  const SDL_Point sizes[] = {{640, 960}, {560, 840}, {480, 720}, {400, 600}, {320, 480}};
  for (const SDL_Point& s : sizes) {
    if (s.x <= usableWidth && s.y <= usableHeight) return s;
  }
  return sizes[std::size(sizes) - 1];
}

bool SdlWindow::Open(const Options& options) {
  // The software renderer draws the same picture as the screenshots and,
  // without a GPU, presenting through the window surface (no GL) is by far
  // the cheapest. Both can still be overridden from the environment.
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  // Touch arrives as fingers only, so one tap is not also a mouse click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");

  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const bool anyDriver = asked == nullptr || *asked == '\0';
  const char* display = SDL_getenv("DISPLAY");
  // Without a runtime folder no Wayland compositor can be reached, and once X
  // has failed, Wayland's own library would say so on the terminal. X alone
  // is tried then; its failure is told below like any unanswered display.
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  const bool xOnly = anyDriver && display != nullptr && *display != '\0' &&
                     (runtime == nullptr || *runtime == '\0');
  if (xOnly) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
  const int init = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (xOnly) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (init != 0) {
    error_ = xOnly ? "the display '" + std::string(display) + "' cannot be opened" : SDL_GetError();
    return false;
  }
  ownsVideo_ = true;
  // When the display named does not answer, SDL falls back to a driver that
  // shows nothing (offscreen): a game nobody can see, that never ends. Only a
  // driver asked for by name may be one of those.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (anyDriver && driver != nullptr && IsWindowless(driver)) {
    error_ = display != nullptr && *display != '\0'
                 ? "the display '" + std::string(display) + "' cannot be opened"
                 : std::string("no window system answers");
    error_ += std::string(", and SDL found only its '") + driver + "' driver";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
    return false;
  }

  int width = options.width, height = options.height;
  if (width <= 0 || height <= 0) {
    SDL_Rect usable{0, 0, 640, 960};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 640, 960};
    // Leave room for the title bar.
    const SDL_Point s = DefaultSize(usable.w, usable.h - 48);
    width = s.x;
    height = s.y;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, flags);
  if (window_ == nullptr) {
    error_ = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 160, 240);
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (sdlRenderer_ == nullptr) {
    error_ = SDL_GetError();
    return false;
  }
  renderer_ = std::make_unique<Renderer>(sdlRenderer_);
  SDL_RendererInfo info{};
  partial_ = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && info.name != nullptr &&
             std::string(info.name) == "software";
  if (partial_) {
    // The software renderer draws straight on the window's surface.
    if (SDL_Surface* surface = SDL_GetWindowSurface(window_))
      renderer_->SetOutputFormat(surface->format->format);
    // A pulse's pictures come back each cycle: copied, not drawn again.
    renderer_->KeepRepeats(true);
    renderer_->BlendOnto(window_);
    x11_ = std::make_unique<X11Present>();
    if (!x11_->Open(window_)) x11_.reset();
  }
  WidgetMeasures::Install();
  if (options.fullscreen) SetFullscreen(true);
  return true;
}

void SdlWindow::SetFullscreen(bool fullscreen) {
  if (window_ == nullptr || fullscreen == fullscreen_) return;
  if (fullscreen) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  }
  if (fullscreen && !DesktopWindowManager::CanMakeFullscreen(window_)) {
    // Nobody would resize the window for SDL's fullscreen: cover the
    // display with the window itself, and put it back as it was after.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    coversDisplay_ = true;
    fullscreen_ = true;
  } else if (!fullscreen && coversDisplay_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    coversDisplay_ = false;
    fullscreen_ = false;
  } else if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
             0) {
    fullscreen_ = fullscreen;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // Some drivers leave the window at the display's size: put it back.
    if (!fullscreen && (w != windowed_.w || h != windowed_.h)) {
      SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
      SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
  }
  dirty_ = true;
}

SDL_FPoint SdlWindow::ToOutputPixels(float windowX, float windowY) const {
  int ww = 1, wh = 1, ow = 1, oh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
  return {windowX * ow / std::max(ww, 1), windowY * oh / std::max(wh, 1)};
}

void SdlWindow::SyncScreenSize(Engine& engine) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
  if (ow > 0 && oh > 0 &&
      (engine.input().screenWidth() != ow || engine.input().screenHeight() != oh)) {
    engine.input().SetScreenSize(ow, oh);
    dirty_ = true;
    // Scripts that fit things to the screen follow it in the next frames.
    linger_ = kLingerFrames;
  }
}

void SdlWindow::SetPaused(Engine& engine, bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  drawnValid_ = false;  // the behaviours may change anything
  engine.SetApplicationPause(paused);
  // What the behaviours did about it shows in the next frames.
  linger_ = kLingerFrames;
}

void SdlWindow::HandleEvent(Engine& engine, const SDL_Event& e) {
  InputSystem& input = engine.input();
  // A window's event may pause the scene or resize it.
  if (e.type == SDL_WINDOWEVENT) drawnCurrent_ = false;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          quit_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          minimised_ = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focusLost_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focusLost_ = false;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The game refits to the drawable's real size before it steps.
          SyncScreenSize(engine);
          dirty_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          dirty_ = true;
          break;
        default:
          break;
      }
      SetPaused(engine, minimised_ || focusLost_);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Keycode code = e.key.keysym.sym;
      const bool altEnter =
          (code == SDLK_RETURN || code == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
      if (down && (code == SDLK_F11 || altEnter)) SetFullscreen(!fullscreen_);
      if (altEnter) break;  // the toggle is not the game's Return
      input.QueueKey(KeyOf(code), down);
      break;
    }
    case SDL_TEXTINPUT:
      input.QueueText(e.text.text);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT || fingerActive_) break;
      const SDL_FPoint p =
          ToOutputPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        input.QueuePointerDown({p.x, p.y});
      } else {
        input.QueuePointerUp({p.x, p.y});
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      float notches = static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      const SDL_FPoint p = ToOutputPixels(static_cast<float>(mx), static_cast<float>(my));
      input.QueueWheel({p.x, p.y}, notches);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (fingerActive_ || (e.motion.state & SDL_BUTTON_LMASK) == 0) break;
      const SDL_FPoint p =
          ToOutputPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input.QueuePointerMove({p.x, p.y});
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the pointer; others are ignored.
      if (e.type == SDL_FINGERDOWN && !fingerActive_) {
        fingerActive_ = true;
        finger_ = e.tfinger.fingerId;
      } else if (!fingerActive_ || e.tfinger.fingerId != finger_) {
        break;
      }
      int ow = 1, oh = 1;
      SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
      const Vec2 p{e.tfinger.x * ow, e.tfinger.y * oh};
      if (e.type == SDL_FINGERDOWN) {
        input.QueuePointerDown(p);
      } else if (e.type == SDL_FINGERMOTION) {
        input.QueuePointerMove(p);
      } else {
        input.QueuePointerUp(p);
        fingerActive_ = false;
      }
      break;
    }
    default:
      break;
  }
}

void SdlWindow::Present(Engine& engine) {
  if (renderer_ == nullptr) return;
  SyncScreenSize(engine);
  DrawList::Collect(engine.scene(), &drawn_);
  places_.known.clear();
  drawnSum_ = DrawList::HashSum(drawn_);
  drawnValid_ = true;
  Show(engine, drawn_, true);
  lastHash_ = DrawList::HashFinish(drawnSum_, drawn_.size());
  NoteDrawnCurrent(lastHash_);
  dirty_ = false;
  ++presented_;
}

const std::vector<Drawable>& SdlWindow::Drawables(Engine& engine, bool onlyObjects) {
  refreshed_.clear();
  refreshedOnly_ = onlyObjects && drawnValid_ &&
                   DrawList::Refresh(drawn_, passObjects_, &refreshed_, &places_, &drawnSum_);
  if (refreshedOnly_) return drawn_;
  DrawList::Collect(engine.scene(), &drawn_);
  places_.known.clear();
  drawnSum_ = DrawList::HashSum(drawn_);
  drawnValid_ = true;
  refreshed_.clear();
  return drawn_;
}

bool SdlWindow::Show(Engine& engine, const std::vector<Drawable>& drawables, bool full,
                     const std::vector<std::size_t>* onlyChanged) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
  const Camera* camera = engine.scene().MainCamera();
  const Viewport viewport = Viewport::For(camera, ow, oh);
  if (!partial_) {
    renderer_->Draw(drawables, viewport, camera);
    SDL_RenderPresent(sdlRenderer_);
    return true;
  }
  damage_.clear();
  keptRects_.clear();
  keptAt_.clear();
  keptPixels_.clear();
  // Pictures that keep changing (a pulse) are not compared for a while.
  const bool compare = comparePause_ == 0;
  if (!compare) --comparePause_;
  if (compare) renderer_->OnRedraw([this](const SDL_Rect& r) { KeepShown(r); });
  renderer_->DrawChanges(drawables, viewport, camera, full, &damage_, onlyChanged);
  renderer_->OnRedraw({});
  SDL_RenderFlush(sdlRenderer_);
  // A rectangle drawn again exactly as it was shown needs no present.
  const std::size_t damaged = damage_.size();
  std::erase_if(damage_, [this](const SDL_Rect& r) {
    for (std::size_t k = 0; k < keptRects_.size(); ++k) {
      if (SDL_RectEquals(&keptRects_[k], &r)) return SameAsShown(r, keptAt_[k]);
    }
    return false;
  });
  if (compare && !keptRects_.empty()) {
    differed_ = damage_.size() == damaged ? differed_ + 1 : 0;
    if (differed_ >= kDifferedPictures) {
      differed_ = 0;
      comparePause_ = kComparePausePictures;
      std::vector<std::uint8_t>().swap(keptPixels_);
    }
  }
  if (damage_.empty()) return false;
  // Small damage goes as plain requests; large damage costs less through
  // SDL's shared memory, round trip and all.
  constexpr long kPlainPixels = 32 * 1024;
  long pixels = 0;
  for (const SDL_Rect& r : damage_) pixels += static_cast<long>(r.w) * r.h;
  if (x11_ == nullptr || pixels > kPlainPixels ||
      !x11_->Put(SDL_GetWindowSurface(window_), damage_.data(), static_cast<int>(damage_.size())))
    SDL_UpdateWindowSurfaceRects(window_, damage_.data(), static_cast<int>(damage_.size()));
  return true;
}

void SdlWindow::KeepShown(const SDL_Rect& r) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr || SDL_MUSTLOCK(surface) || r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 ||
      r.x + r.w > surface->w || r.y + r.h > surface->h)
    return;
  const std::size_t bpp = surface->format->BytesPerPixel;
  const std::size_t row = static_cast<std::size_t>(r.w) * bpp;
  // Large damage is a real change (a screen coming in): shown as it is.
  constexpr std::size_t kKeptBytes = 96u << 10;
  if (keptPixels_.size() + row * static_cast<std::size_t>(r.h) > kKeptBytes) return;
  keptRects_.push_back(r);
  keptAt_.push_back(keptPixels_.size());
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = r.y; y < r.y + r.h; ++y) {
    const std::uint8_t* from = pixels + static_cast<std::size_t>(y) * surface->pitch + r.x * bpp;
    keptPixels_.insert(keptPixels_.end(), from, from + row);
  }
}

bool SdlWindow::SameAsShown(const SDL_Rect& r, std::size_t at) const {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return false;
  const std::size_t bpp = surface->format->BytesPerPixel;
  const std::size_t row = static_cast<std::size_t>(r.w) * bpp;
  if (at + row * static_cast<std::size_t>(r.h) > keptPixels_.size()) return false;
  const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
  for (int y = r.y; y < r.y + r.h; ++y) {
    const std::uint8_t* now = pixels + static_cast<std::size_t>(y) * surface->pitch + r.x * bpp;
    if (std::memcmp(now, keptPixels_.data() + at, row) != 0) return false;
    at += row;
  }
  return true;
}

bool SdlWindow::Seen(Engine& engine, const GameObject* o) {
  if (renderer_ == nullptr) return true;
  const Uint64 now = SDL_GetPerformanceCounter();
  auto known = sights_.find(o);
  if (known != sights_.end() &&
      static_cast<double>(now - known->second.at) <
          kSightRefreshSeconds * static_cast<double>(SDL_GetPerformanceFrequency()))
    return known->second.seen;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
  const Camera* camera = engine.scene().MainCamera();
  // While no frame has run since the kept list was made it is what a fresh
  // collection would give; and on the same list and screen the answer is
  // the one worked out before.
  const bool current = drawnCurrent_ && drawnValid_;
  const Viewport view = Viewport::For(camera, ow, oh);
  const float cameraSize = camera != nullptr ? camera->orthographicSize : 0.0f;
  if (current && known != sights_.end()) {
    const Sight& s = known->second;
    if (s.list == drawnHash_ && s.width == ow && s.height == oh && s.camera == camera &&
        s.viewX == view.center().x && s.viewY == view.center().y &&
        s.unitsPerPixel == view.unitsPerPixel() && s.cameraSize == cameraSize) {
      known->second.at = now;
      return known->second.seen;
    }
  }
  if (!current) DrawList::Collect(engine.scene(), &sightList_);
  const std::vector<Drawable>& drawables = current ? drawn_ : sightList_;
  std::vector<std::size_t> mine;
  for (std::size_t i = 0; i < drawables.size(); ++i) {
    for (const GameObject* g = drawables[i].object; g != nullptr; g = g->parent()) {
      if (g == o) {
        mine.push_back(i);
        break;
      }
    }
  }
  const bool seen = renderer_->Shows(drawables, mine, view, camera);
  if (!current) sightList_ = {};
  // Objects come and go: the answers are kept for a few at most.
  if (sights_.size() > 64) sights_.clear();
  Sight& sight = sights_[o];
  sight = {seen, now};
  if (current) {
    sight.list = drawnHash_;
    sight.width = ow;
    sight.height = oh;
    sight.camera = camera;
    sight.viewX = view.center().x;
    sight.viewY = view.center().y;
    sight.unitsPerPixel = view.unitsPerPixel();
    sight.cameraSize = cameraSize;
  }
  return seen;
}

void SdlWindow::NoteDrawnCurrent(std::uint64_t hash) {
  drawnCurrent_ = true;
  drawnHash_ = hash;
}

std::int64_t SdlWindow::Quiet(Engine& engine, std::int64_t behind, bool* onlyDrawing,
                              std::vector<const GameObject*>* objects) {
  const std::int64_t frame = engine.frameCount();
  std::int64_t quiet = onlyDrawing != nullptr ? engine.QuietFrames(behind, onlyDrawing, objects)
                                              : engine.QuietFrames(behind);
  // A frame once said to be due stays due: asked again after its moment, a
  // clock-driven behaviour would already name the next one.
  if (due_ >= 0) quiet = std::min(quiet, std::max<std::int64_t>(0, due_ - frame));
  if (quiet == 0) {
    due_ = -1;
  } else if (quiet != Scene::kQuietForever) {
    due_ = frame + quiet;
  }
  return quiet;
}

void SdlWindow::Run(Engine& engine, std::int64_t maxFrames,
                    const std::function<void()>& beforeStep) {
  if (window_ == nullptr) return;
  quit_ = false;
  FramePacer pacer;
  const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  std::int64_t counted = 0;  // frames run or left out
  bool slept = false;
  SyncScreenSize(engine);
  SetPaused(engine, minimised_ || focusLost_);
  linger_ = kLingerFrames;
  due_ = -1;
  sights_.clear();
  // Anything may have changed since the last Run.
  drawnValid_ = false;
  drawnCurrent_ = false;
  engine.scene().SetSightTest([this, &engine](const GameObject* o) { return Seen(engine, o); });

  while (!quit_) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(engine, e);
    if (quit_) break;

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = static_cast<double>(now - last) * tick;
    // Time slept through on purpose counts in full; a stall catches up
    // only a few frames.
    std::int64_t frames = slept ? pacer.AdvanceAll(elapsed) : pacer.Advance(elapsed);
    slept = false;
    last = now;
    if (maxFrames > 0) frames = std::min<std::int64_t>(frames, maxFrames - counted);
    bool ran = false;
    // Whether every frame run in this pass changed only how its own
    // objects look (a script fed before each frame may change anything).
    bool onlyObjects = !beforeStep;
    passObjects_.clear();
    for (std::int64_t i = 0; i < frames;) {
      if (beforeStep) beforeStep();
      // The frames of this pass are behind the clock by those still to come.
      bool onlyDrawing = false;
      const std::int64_t quiet = Quiet(engine, frames - i - 1, &onlyDrawing, &frameObjects_);
      if (quiet == 0) {
        linger_ = kLingerFrames;
      } else if (linger_ > 0) {
        --linger_;
      } else {
        // A script fed frame by frame gets each frame.
        const std::int64_t n = beforeStep ? 1 : std::min(quiet, frames - i);
        engine.SkipFrames(n);
        leftOut_ += n;
        counted += n;
        i += n;
        continue;
      }
      // A frame run although quiet lets followers catch up with anything.
      if (quiet != 0 || !onlyDrawing) {
        onlyObjects = false;
      } else {
        passObjects_.insert(passObjects_.end(), frameObjects_.begin(), frameObjects_.end());
      }
      drawnCurrent_ = false;
      // Input and tweens show and hide things: what is seen is asked anew
      // once they are done, not answered from before.
      if (!engine.input().Quiet() || engine.scene().tweens().runningCount() > 0) sights_.clear();
      engine.Step();
      ++run_;
      ++counted;
      ++i;
      ran = true;
    }
    if (maxFrames > 0 && counted >= maxFrames) quit_ = true;
    // Frames run and not drawn leave the kept list behind the scene.
    if (ran && minimised_) drawnValid_ = false;

    if (frames > 0 && !minimised_) {
      if (ran || dirty_) {
        SyncScreenSize(engine);
        const std::vector<Drawable>& drawables = Drawables(engine, onlyObjects && ran && !dirty_);
        // drawables is drawn_, whose hash is kept in parts.
        const std::uint64_t hash = DrawList::HashFinish(drawnSum_, drawables.size());
        NoteDrawnCurrent(hash);
        if (dirty_ || hash != lastHash_) {
          if (Show(engine, drawables, dirty_, refreshedOnly_ ? &refreshed_ : nullptr)) ++presented_;
          lastHash_ = hash;
          dirty_ = false;
          stillFrames_ = 0;
        } else if (stillFrames_ < kSettleFrames) {
          stillFrames_ += frames;
          if (stillFrames_ >= kSettleFrames) {
            // Drawing in parts marks only the changed parts' textures as used.
            if (partial_) Show(engine, drawables, true);
            renderer_->ReleaseUnused();
          }
        }
      } else if (stillFrames_ < kSettleFrames) {
        // Nothing ran: the picture stands as it was.
        stillFrames_ += frames;
        if (stillFrames_ >= kSettleFrames) {
          if (partial_) Show(engine, Drawables(engine, false), true);
          renderer_->ReleaseUnused();
        }
      }
    }
    if (quit_) break;

    const double sinceLast = static_cast<double>(SDL_GetPerformanceCounter() - last) * tick;
    if (!beforeStep && !dirty_ && linger_ == 0) {
      const std::int64_t quiet = Quiet(engine, 0);
      if (quiet > 0) {
        // Nothing goes on: block until an event, or until the first frame
        // that something is due in (at most a second, come what may).
        double wait = pacer.UntilNext() - sinceLast;
        if (quiet != Scene::kQuietForever)
          wait += static_cast<double>(std::min<std::int64_t>(quiet, 60)) * FramePacer::kStep;
        else
          wait += 1.0;
        if (maxFrames > 0)
          wait =
              std::min(wait, pacer.UntilNext() - sinceLast +
                                 static_cast<double>(maxFrames - counted - 1) * FramePacer::kStep);
        wait = std::min(wait, 1.0);
        const int ms = static_cast<int>(std::ceil(wait * 1000.0));
        if (ms > 0) {
          if (SDL_WaitEventTimeout(&e, ms)) HandleEvent(engine, e);
          slept = true;
          continue;
        }
      }
    }
    // Sleep until the next frame is due, to the microsecond: whole
    // milliseconds rounded up would make frames late by up to one. Events
    // wait in SDL's queue; the engine takes input once per frame anyway.
    const double wait = pacer.UntilNext() - sinceLast;
    if (wait > 0)
      std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(wait * 1e6)));
  }
  engine.scene().SetSightTest({});
  // Closing behaves as the application leaving the foreground.
  SetPaused(engine, true);
}

}  // namespace platform

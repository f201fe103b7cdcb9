#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/DrawList.h"

namespace platform {

class Camera;
class Engine;
class GameObject;
class Renderer;
class X11Present;

// The game's window: the 640 x 960 design area scaled to fit, aspect kept,
// resizable and high-DPI aware. Mouse and touch drive one pointer; Escape is
// the back key; F11 and Alt+Enter toggle fullscreen. Minimising or losing
// focus pauses the application; closing pauses, then quits.
//
// The loop steps the engine once per 1/60 s, draws only when what is drawn
// changed, and sleeps in between. While the scene says that nothing would
// change (Engine::QuietFrames) it runs no frames at all: it counts them,
// so that game time keeps pace, and blocks until the next input or the
// first frame something is due in.
class SdlWindow {
 public:
  struct Options {
    int width = 0;  // 0: fit the usable display
    int height = 0;
    bool fullscreen = false;
    std::string title = "Brimvale";
  };

  SdlWindow();
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Initialises SDL video and opens the window; false (with the reason in
  // error()) when there is no display, including when SDL could only fall
  // back to a windowless driver that SDL_VIDEODRIVER did not ask for.
  bool Open(const Options& options);
  const std::string& error() const { return error_; }

  // Runs until the window is closed or RequestQuit(); returns after the
  // closing pause has been delivered. maxFrames > 0 stops after that many
  // engine frames (benchmarks). beforeStep, when given, runs before each
  // engine step (a scripted play feeds its input there).
  void Run(Engine& engine, std::int64_t maxFrames = 0,
           const std::function<void()>& beforeStep = {});
  void RequestQuit() { quit_ = true; }

  // Draws the engine's scene now and presents it (also used for the first
  // frame before the loop starts).
  void Present(Engine& engine);

  void SetFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  SDL_Window* window() const { return window_; }
  Renderer* renderer() const { return renderer_.get(); }
  // Frames drawn so far (not engine frames).
  std::int64_t framesPresented() const { return presented_; }
  // Engine frames run, and frames counted without running them, so far.
  std::int64_t framesRun() const { return run_; }
  std::int64_t framesLeftOut() const { return leftOut_; }

  // The default window size: the largest of a few sizes of the design
  // aspect that fits the usable area.
  static SDL_Point DefaultSize(int usableWidth, int usableHeight);
  // SDL's video drivers that open no window anyone can see.
  static bool IsWindowless(const std::string& driver);

 private:
  void HandleEvent(Engine& engine, const SDL_Event& e);
  void SyncScreenSize(Engine& engine);
  void SetPaused(Engine& engine, bool paused);
  // Engine::QuietFrames, kept to the first frame an earlier answer named;
  // onlyDrawing and objects as Engine::QuietFrames gives them, when given.
  std::int64_t Quiet(Engine& engine, std::int64_t behind, bool* onlyDrawing = nullptr,
                     std::vector<const GameObject*>* objects = nullptr);
  // The scene's sight test: whether anything of o or its children shows.
  bool Seen(Engine& engine, const GameObject* o);
  SDL_FPoint ToOutputPixels(float windowX, float windowY) const;
  // Draws what changed and shows it; full redraws everything. False when
  // the pixels came out as they were shown, and nothing was presented.
  bool Show(Engine& engine, const std::vector<Drawable>& drawables, bool full,
            const std::vector<std::size_t>* onlyChanged = nullptr);
  // ---- damage that comes out as it was ----
  // The pixels of each rectangle about to be drawn again, as shown, to
  // leave out of the present those drawn the same (a fade's step too small
  // to change a pixel).
  void KeepShown(const SDL_Rect& r);
  bool SameAsShown(const SDL_Rect& r, std::size_t at) const;
  std::vector<SDL_Rect> keptRects_;
  std::vector<std::size_t> keptAt_;
  std::vector<std::uint8_t> keptPixels_;
  // After this many pictures in a row that all came out different, this
  // many are presented without comparing.
  static constexpr int kDifferedPictures = 8;
  static constexpr int kComparePausePictures = 60;
  int differed_ = 0;
  int comparePause_ = 0;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  // Presents without waiting on the X server, where the window is X11's.
  std::unique_ptr<X11Present> x11_;
  std::string error_;
  bool ownsVideo_ = false;
  bool fullscreen_ = false;
  // Fullscreen made by covering the display with the window (no window
  // manager to do it), and the place to go back to.
  bool coversDisplay_ = false;
  SDL_Rect windowed_{0, 0, 640, 960};
  bool quit_ = false;
  bool paused_ = false;
  bool minimised_ = false;
  bool focusLost_ = false;
  // The software renderer draws into the window's surface, which keeps the
  // previous picture: only the changed rectangles are drawn and shown.
  bool partial_ = false;
  std::vector<SDL_Rect> damage_;
  bool dirty_ = true;  // must draw regardless of the scene's hash
  bool fingerActive_ = false;
  SDL_FingerID finger_ = 0;
  std::uint64_t lastHash_ = 0;
  std::int64_t presented_ = 0;
  // After this many frames without a change, unused textures are freed.
  static constexpr int kSettleFrames = 60;
  std::int64_t stillFrames_ = 0;
  // Frames still run after the last one in which something went on, so
  // that what follows other code's changes (a label showing a count)
  // catches up before the loop sleeps.
  static constexpr int kLingerFrames = 2;
  int linger_ = kLingerFrames;
  std::int64_t due_ = -1;  // the frame something said it is due in, or -1
  std::int64_t run_ = 0;
  std::int64_t leftOut_ = 0;
  // The sight test's answers, each worked out again at most this often.
  static constexpr double kSightRefreshSeconds = 0.5;
  struct Sight {
    bool seen = true;
    Uint64 at = 0;
    // The kept list and view it was worked out on, when it was current.
    std::uint64_t list = 0;
    int width = -1, height = -1;
    const Camera* camera = nullptr;
    float viewX = 0, viewY = 0, unitsPerPixel = 0, cameraSize = 0;
  };
  std::map<const GameObject*, Sight> sights_;

  // ---- frames that only change how a few objects look ----
  // The list last drawn from, while it still matches the scene but for
  // what the frames run since then changed; those frames' own objects
  // (Behaviour::DrawsOnlyItsObject) are then all that is looked at again.
  std::vector<Drawable> drawn_;
  bool drawnValid_ = false;
  std::vector<const GameObject*> frameObjects_;
  std::vector<const GameObject*> passObjects_;
  std::vector<std::size_t> refreshed_;
  DrawList::Places places_;     // where refreshed objects sit in drawn_
  std::uint64_t drawnSum_ = 0;  // DrawList::HashSum of drawn_
  bool refreshedOnly_ = false;  // the latest list was refreshed, not collected
  // The drawables of the latest picture, collected again or refreshed.
  const std::vector<Drawable>& Drawables(Engine& engine, bool onlyObjects);

  // ---- the kept list as the scene stands ----
  // drawn_ is what collecting now would give: no frame ran since it was
  // collected or refreshed (hash: DrawList::Hash of it). Sight tests then
  // read it instead of collecting anew.
  void NoteDrawnCurrent(std::uint64_t hash);
  bool drawnCurrent_ = false;
  std::uint64_t drawnHash_ = 0;
  std::vector<Drawable> sightList_;  // a sight test's own list otherwise
};

}  // namespace platform

// A session played in the real window (SDL's dummy video driver), its input
// pushed as SDL events, recorded, and replayed headless: the replay must end
// with the same store file and the same picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/AutoPlayer.h"
#include "app/Game.h"
#include "app/GameScene.h"
#include "app/SessionPlay.h"
#include "app/SessionRecord.h"
#include "board/GameEngine.h"
#include "pieces/GameCube.h"
#include "platform/draw/Viewport.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoftwareTarget.h"
#include "platform/services/SettingsStore.h"
#include "support/TempDir.h"
#include "ui/game/GameView.h"
#include "ui/map/MapPanel.h"
#include "ui/views/UIManager.h"
#include "ui/windows/MessageWindow.h"

namespace {

using platform::GameObject;
using platform::Vec2;

// A file that cannot be opened reads as an empty string, so the store is checked for content
// before it is compared.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Draws the scene afresh on a software surface of the headless screen's size, not the window's 480
// x 720. The recorded picture can then be compared byte for byte with the one the headless replay
// writes.
bool Shot(platform::Engine& engine, const std::filesystem::path& path) {
  platform::SoftwareTarget target(platform::HeadlessRunner::kScreenWidth,
                                  platform::HeadlessRunner::kScreenHeight);
  platform::Renderer renderer(target.renderer());
  renderer.DrawScene(engine.scene());
  return target.WritePng(path.string());
}

// Plays title -> map -> stage 1 -> a few swaps -> pause (the back key) ->
// give up, by pushing SDL events into the window's queue before frames.
class WindowScript {
 public:
  // Both are kept as references, so the engine and the window must outlive the script.
  WindowScript(platform::Engine& engine, platform::SdlWindow& window)
      : engine_(engine), window_(window) {}

  // Runs once before each engine step. Events that are due go out first; then, if none are left
  // and the wait is over, the current phase gets its turn. A phase whose condition does not hold
  // yet does nothing and is tried again on the next step, so the script follows the game's state
  // rather than fixed times alone.
  void BeforeStep() {
    const std::int64_t f = engine_.frameCount();
    // Looking at the front is enough because events are queued in rising frame order. Code that
    // adds events must keep that order, or an early event would wait behind a later one.
    while (!pending_.empty() && pending_.front().first <= f) {
      SDL_Event e = pending_.front().second;
      SDL_PushEvent(&e);
      pending_.pop_front();
    }
    // While a click or drag is still being sent no phase may act, so two gestures cannot overlap.
    if (!pending_.empty() || f < waitUntil_) return;
    UIManager* ui = UIManager::GetInstance();
    MessageWindow* mw = MessageWindow::GetInstance();
    switch (phase_) {
      case 0:  // the title
        // Click moves to the next phase only if it was given an object, so a button that is not
        // found is looked for again on the next step.
        if (f >= 90) Click(engine_.scene().Find("UI2DRoot/Views/SplashView/PlayButton"), 130);
        break;
      case 1:  // the map
        if (ui->CurrentView() == UIManager::VIEW_MAIN)
          Click(MapPanel::GetInstance()->stages[0].get(), 70);
        break;
      case 2:  // the stage's description
        if (mw->_stageDescWindow) Click(mw->_stageDescWindow->FindChild("Delay-Play"), 10);
        break;
      case 3:  // stage 1 starts
        if (Playing()) Next(120);
        break;
      case 4:  // a few swaps
        // This is tested before Playing, so after the third swap the back key is sent once the
        // 90-frame wait ends, whether or not pieces are still moving.
        if (swaps_ == 3) {
          Key(SDLK_ESCAPE);
          Next(10);
        } else if (Playing() && Swap()) {
          ++swaps_;
          waitUntil_ = f + 90;
        }
        break;
      case 5:  // the pause window, over the board as the swaps left it
        if (mw->IsPauseWindowShow()) {
          // The frame, the board's hash and the score are noted in the same step. The replay looks
          // at its own board when it reaches this frame number, so the three must belong together.
          pausedAt_ = f;
          board_ = AutoPlayer::GridHash(*GameEngine::GetInstance());
          score_ = GameView::GetInstance()->Score();
          Next(70);
        }
        break;
      case 6:
        Click(mw->_pauseWindow->FindChild("Delay-GiveUp"), 10);
        break;
      case 7:  // back on the title
        if (ui->CurrentView() == UIManager::VIEW_SPLASH) Next(60);
        break;
      case 8:
        done_ = true;
        // Ends the window's loop early; without it the run would last until its frame limit.
        window_.RequestQuit();
        break;
      default:
        break;
    }
  }

  int phase() const { return phase_; }
  std::int64_t pausedAt() const { return pausedAt_; }
  std::uint64_t board() const { return board_; }
  int score() const { return score_; }
  int swaps() const { return swaps_; }
  bool done() const { return done_; }

 private:
  // The wait counts from the current frame, not from the end of the gesture just queued.
  void Next(int wait) {
    ++phase_;
    waitUntil_ = engine_.frameCount() + wait;
  }
  // Gives an object's place as mouse coordinates. The view's y grows upwards and SDL's grows
  // downwards, so y is flipped: in a window 720 high, 100 becomes 620. The size is asked from SDL
  // on each call, so the result fits the window as it is now.
  Vec2 WindowPixels(const GameObject* o) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.window(), &w, &h);
    const auto view = platform::Viewport::For(engine_.scene(), w, h);
    const Vec2 s = view.WorldToScreen(o->WorldPosition().xy());
    return {s.x, static_cast<float>(h) - s.y};
  }
  // Motion and button events use different members of SDL's event union, so each kind fills its
  // own. In a motion, state is a mask of held buttons, needed here to show a drag; in a button
  // event it is pressed or released. Positions are cut to whole pixels.
  SDL_Event Mouse(Uint32 type, Vec2 p) const {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window_.window());
      e.motion.x = static_cast<Sint32>(p.x);
      e.motion.y = static_cast<Sint32>(p.y);
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = SDL_GetWindowID(window_.window());
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(p.x);
      e.button.y = static_cast<Sint32>(p.y);
    }
    return e;
  }
  // Queues a press and a release and moves on to the next phase. BeforeStep has already sent its
  // due events by the time a phase calls this, so the press goes out on the next call. A null
  // object leaves the phase as it was.
  void Click(const GameObject* o, int wait) {
    if (o == nullptr) return;
    const Vec2 p = WindowPixels(o);
    const std::int64_t f = engine_.frameCount();
    pending_.push_back({f, Mouse(SDL_MOUSEBUTTONDOWN, p)});
    pending_.push_back({f + 2, Mouse(SDL_MOUSEBUTTONUP, p)});
    Next(wait);
  }
  void Key(SDL_Keycode code) {
    const std::int64_t f = engine_.frameCount();
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.windowID = SDL_GetWindowID(window_.window());
      e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = code;
      pending_.push_back({type == SDL_KEYDOWN ? f : f + 3, e});
    }
  }
  // True when stage 1 accepts a move and the board is at rest. Swap relies on this: it reads cell
  // types from the grid but aims at where the pieces stand, and the two may disagree while pieces
  // move or are being destroyed.
  bool Playing() const {
    GameEngine* e = GameEngine::GetInstance();
    return e != nullptr && e->GameTimePlaying() && e->gameInitFinished &&
           GameView::GetInstance() != nullptr && GameView::GetInstance()->Stage() == 1 &&
           !e->HaveMovingCubes() && !e->DestroyingCubes();
  }
  // A swap that makes a line of three, dragged from one piece to the next.
  bool Swap() {
    GameEngine& e = *GameEngine::GetInstance();
    // Counts the run of type t through one cell along each axis, starting at 1 for the cell
    // itself. Two equal neighbours on one side give 3, and so does one on each side.
    auto line = [&](int x, int y, int t) {
      int v = 1, h = 1;
      for (int i = x - 1; i >= 0 && e.IsCubeOfType(i, y, t); --i) ++v;
      for (int i = x + 1; i < e.row && e.IsCubeOfType(i, y, t); ++i) ++v;
      for (int j = y - 1; j >= 0 && e.IsCubeOfType(x, j, t); --j) ++h;
      for (int j = y + 1; j < e.colum && e.IsCubeOfType(x, j, t); ++j) ++h;
      return v >= 3 || h >= 3;
    };
    for (int x = 0; x < e.row; ++x) {
      for (int y = 0; y < e.colum; ++y) {
        // Looking only towards higher x and higher y still meets each neighbouring pair, and meets
        // it once.
        for (const auto& [dx, dy] : {std::pair{0, 1}, std::pair{1, 0}}) {
          const int tx = x + dx, ty = y + dy;
          if (!e.OnBoard(tx, ty)) continue;
          GameCube* a = e.CubeAt(x, y);
          GameCube* b = e.CubeAt(tx, ty);
          if (a == nullptr || b == nullptr) continue;
          const int ta = e._data.Get(x, y), tb = e._data.Get(tx, ty);
          // Types outside 1 to 6 are passed over, and swapping two equal types would change
          // nothing.
          if (ta < 1 || ta > 6 || tb < 1 || tb > 6 || ta == tb) continue;
          // The swap is tried on the grid data alone. Both cells must be put back before the
          // function goes on, because the real swap has to come from the drag, through the same
          // input path that is recorded.
          e._data.Set(x, y, tb);
          e._data.Set(tx, ty, ta);
          const bool makes = line(x, y, tb) || line(tx, ty, ta);
          e._data.Set(x, y, ta);
          e._data.Set(tx, ty, tb);
          if (!makes) continue;
          const Vec2 from = WindowPixels(a->gameObject());
          const Vec2 to = WindowPixels(b->gameObject());
          const std::int64_t f = engine_.frameCount();
          pending_.push_back({f, Mouse(SDL_MOUSEBUTTONDOWN, from)});
          // Four moves at 1/4, 2/4, 3/4 and the full distance, so the pointer is on the target
          // before the release.
          for (int i = 1; i <= 4; ++i)
            pending_.push_back({f + i, Mouse(SDL_MOUSEMOTION, from + (to - from) * (i / 4.0f))});
          pending_.push_back({f + 5, Mouse(SDL_MOUSEBUTTONUP, to)});
          return true;
        }
      }
    }
    return false;
  }

  platform::Engine& engine_;
  platform::SdlWindow& window_;
  std::deque<std::pair<std::int64_t, SDL_Event>> pending_;
  std::int64_t waitUntil_ = 0;
  int phase_ = 0;
  int swaps_ = 0;
  bool done_ = false;
  // -1 matches no frame count, so if the pause is not reached the replay's check does not run and
  // the test says so.
  std::int64_t pausedAt_ = -1;
  std::uint64_t board_ = 0;
  int score_ = 0;
};

TEST(SessionReplay, AWindowSessionReplaysHeadlessToTheSameStoreAndPicture) {
  testing_support::TempDir dir;
  const std::filesystem::path recorded = dir.path() / "recorded";
  const std::filesystem::path replayed = dir.path() / "replayed";
  const std::filesystem::path file = dir.path() / "session.rec";
  constexpr std::uint64_t kSeed = 11;
  std::int64_t pausedAt = -1;
  std::uint64_t board = 0;
  int score = 0;
  // The real window path on SDL's windowless driver.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  {
    // The inner block destroys the window and the recorded game before the replay builds its own,
    // since both reach their parts through shared instances.
    platform::SdlWindow window;
    platform::SdlWindow::Options windowOptions;
    windowOptions.width = 480;
    windowOptions.height = 720;
    ASSERT_TRUE(window.Open(windowOptions)) << window.error();
    SessionRecorder recorder;
    platform::Engine::Options options;
    options.seed = kSeed;
    options.dataDir = recorded;
    // The engine takes its time from the recorder's clock. The recorder is declared before the
    // game and so is destroyed after it.
    options.clock = recorder.clock();
    options.reproducible = true;
    Game game(options);
    platform::Engine& engine = game.engine();
    SessionRecord::Start start;
    start.seed = kSeed;
    start.windowWidth = 480;
    start.windowHeight = 720;
    std::string why;
    ASSERT_TRUE(recorder.Begin(engine, file.string(), start, &why)) << why;
    GameScene::Build(engine.scene(), [&window] { window.RequestQuit(); });
    WindowScript script(engine, window);
    window.Present(engine);
    // The limit of 3600 frames stops a stuck script from hanging the test; the phase in the
    // message below then shows where it stuck.
    window.Run(engine, 60 * 60, [&] {
      recorder.BeforeStep();
      script.BeforeStep();
    });
    ASSERT_TRUE(recorder.Finish());
    ASSERT_TRUE(engine.settings().Save());
    EXPECT_TRUE(script.done()) << "the script stopped in phase " << script.phase();
    EXPECT_EQ(script.swaps(), 3);
    pausedAt = script.pausedAt();
    board = script.board();
    score = script.score();
    EXPECT_GT(score, 0) << "the swaps scored";
    ASSERT_TRUE(Shot(engine, dir.path() / "recorded.png"));
  }
  const std::string text = ReadFile(file);
  // The spaces and the newline around these words make them match as separate fields of a line,
  // not as parts of other text.
  for (const char* seen : {"window 480 720", " down ", " move ", " up ", " key escape 1",
                           " pause 1", " screen 480 720", " clock ", "\nend "})
    EXPECT_NE(text.find(seen), std::string::npos) << seen;

  bool seenPause = false;
  const SessionPlay::Result played = SessionPlay::ReplayFile(
      file.string(), replayed, (dir.path() / "replayed.png").string(),
      [&](platform::Engine& engine) {
        // The callback compares at the noted frame alone, because the final picture and store
        // would not show that the boards had agreed in mid-game.
        if (engine.frameCount() != pausedAt) return;
        seenPause = true;
        ASSERT_NE(GameEngine::GetInstance(), nullptr);
        EXPECT_EQ(AutoPlayer::GridHash(*GameEngine::GetInstance()), board) << "the board differs";
        EXPECT_EQ(GameView::GetInstance()->Score(), score);
        EXPECT_TRUE(MessageWindow::GetInstance()->IsPauseWindowShow());
      });
  ASSERT_TRUE(played.ok) << played.error;
  // Without this, a replay that skipped the paused frame would pass with none of the checks above
  // having run.
  EXPECT_TRUE(seenPause);
  const std::string before = ReadFile(recorded / platform::SettingsStore::kFileName);
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(before == ReadFile(replayed / platform::SettingsStore::kFileName))
      << "the replay's store differs";
  EXPECT_TRUE(ReadFile(dir.path() / "recorded.png") == ReadFile(dir.path() / "replayed.png"))
      << "the replay's last frame differs";
}

}  // namespace

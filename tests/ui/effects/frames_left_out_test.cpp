// Scripts that rest between the frames that show anything: a window that
// leaves out the frames the scene calls quiet ends up where a run stepping
// every frame does, in the frames it runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "services/MyTapjoyEventScript.h"
#include "ui/UiFixture.h"
#include "ui/effects/Decorations.h"
#include "ui/game/GameMessage.h"
#include "ui/views/MyUIRoot.h"

namespace {

using platform::GameObject;

struct Seen {
  std::int64_t frame;
  std::string what;
  bool operator==(const Seen&) const = default;
};

class FramesLeftOut : public UiFixture {
 protected:
  // Runs `frames` frames, stepping each or leaving the quiet ones out (the
  // scene is told nothing can be seen when `hidden`); `look` describes the
  // state after each frame run.
  std::vector<Seen> Play(bool leaveOut, std::int64_t frames,
                         const std::function<void(GameObject*)>& make,
                         const std::function<std::string()>& look, bool hidden = false,
                         std::int64_t* run = nullptr) {
    Boot();
    GameObject* root = MakeUiRoot();
    make(scene().CreateObject("o", root));
    if (hidden) scene().SetSightTest([](const GameObject*) { return false; });
    std::vector<Seen> out;
    std::int64_t stepped = 0;
    while (engine().frameCount() < frames) {
      const std::int64_t quiet = engine().QuietFrames();
      // A window runs the frames after a start; and the last frame runs, so
      // both end on a frame run.
      if (leaveOut && quiet > 0 && engine().frameCount() > 2) {
        const std::int64_t n = std::min(quiet, frames - 1 - engine().frameCount());
        if (n > 0) {
          engine().SkipFrames(n);
          continue;
        }
      }
      const std::int64_t f = engine().frameCount();
      engine().Step();
      ++stepped;
      out.push_back({f, look()});
    }
    if (run != nullptr) *run = stepped;
    return out;
  }

  // What the run that leaves frames out saw must be what the stepped one
  // saw in the same frames.
  void ExpectSame(const std::vector<Seen>& all, const std::vector<Seen>& some) {
    std::size_t j = 0;
    for (const Seen& s : some) {
      while (j < all.size() && all[j].frame < s.frame) ++j;
      ASSERT_LT(j, all.size());
      EXPECT_EQ(s, all[j]);
    }
  }
};

TEST_F(FramesLeftOut, TipsComeInTheSameFramesAndFadeFrameByFrame) {
  platform::Label* label = nullptr;
  auto make = [&label](GameObject* o) {
    label = o->AddComponent<platform::Label>();
    o->AddComponent<GameMessage>();
  };
  auto look = [&label] { return label->text + "@" + std::to_string(label->alpha()); };
  constexpr std::int64_t kFrames = 20000;
  const std::vector<Seen> all = Play(false, kFrames, make, look);
  std::int64_t run = 0;
  const std::vector<Seen> some = Play(true, kFrames, make, look, false, &run);
  ExpectSame(all, some);
  // Tips came, and the frames that only roll for the next were left out.
  int tips = 0;
  for (std::size_t i = 1; i < all.size(); ++i)
    tips += all[i].what.rfind("Tip:", 0) == 0 && all[i - 1].what != all[i].what &&
            all[i].what.ends_with("@1.000000");
  EXPECT_GE(tips, 5);
  EXPECT_LT(run, kFrames / 2);
}

TEST_F(FramesLeftOut, TipsOutOfSightFadeWithoutFramesAndComeBackWhereTheyWouldBe) {
  platform::Label* label = nullptr;
  auto make = [&label](GameObject* o) {
    label = o->AddComponent<platform::Label>();
    o->AddComponent<GameMessage>();
  };
  auto look = [&label] { return label->text + "@" + std::to_string(label->alpha()); };
  constexpr std::int64_t kFrames = 20000;
  const std::vector<Seen> all = Play(false, kFrames, make, look, true);
  const std::vector<Seen> some = Play(true, kFrames, make, look, true);
  ExpectSame(all, some);
  // Out of sight a tip's fade runs no frame of its own: the frames run
  // show a tip whole or none (the first frames and the last always run).
  auto fading = [](const Seen& s) {
    const float alpha = std::stof(s.what.substr(s.what.rfind('@') + 1));
    return alpha > 0.0f && alpha < 1.0f;
  };
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), fading));
  for (const Seen& s : some) {
    if (s.frame <= 2 || s.frame == kFrames - 1) continue;
    EXPECT_FALSE(fading(s)) << s.what << " in frame " << s.frame;
  }
}

TEST_F(FramesLeftOut, BubblesOutOfSightRestAndComeBackWhereTheyWouldBe) {
  GameObject* bubbles = nullptr;
  auto make = [&bubbles](GameObject* o) {
    bubbles = o;
    auto* sprite = o->AddComponent<platform::Sprite>();
    sprite->width = 90;
    sprite->height = 260;
    o->SetLocalPosition({-268, -1900, 1});
    o->AddComponent<GameBackgroundSpriteMove>();
  };
  auto look = [&bubbles] {
    const auto* move = bubbles->GetComponent<GameBackgroundSpriteMove>();
    return std::to_string(bubbles->localPosition().y) + (move->_spriteMoveFlag ? "up" : "down");
  };
  // Up the whole way, down again and up a little: in and out of the screen.
  constexpr std::int64_t kFrames = 60 * 300;
  const std::vector<Seen> all = Play(false, kFrames, make, look, true);
  std::int64_t run = 0;
  const std::vector<Seen> some = Play(true, kFrames, make, look, true, &run);
  ExpectSame(all, some);
  EXPECT_EQ(some.back(), all.back());
  // About a third of the course is on the screen, where every frame runs.
  EXPECT_GT(run, kFrames / 5);
  EXPECT_LT(run, kFrames * 3 / 5);
}

TEST_F(FramesLeftOut, TheOfferWallsFrameCountMeetsItsGapsAsFrameByFrame) {
  MyTapjoyEventScript* script = nullptr;
  auto make = [&script](GameObject* o) { script = o->AddComponent<MyTapjoyEventScript>(); };
  auto look = [&script] { return std::to_string(script->frameIndex); };
  constexpr std::int64_t kFrames = 2000;
  const std::vector<Seen> all = Play(false, kFrames, make, look);
  std::int64_t run = 0;
  const std::vector<Seen> some = Play(true, kFrames, make, look, false, &run);
  ExpectSame(all, some);
  // Every query's frame ran.
  for (const Seen& s : all) {
    if (std::stoi(s.what) % MyTapjoyEventScript::QUERY_TAPJOY_CONNECT_FRAME_GAP != 0) continue;
    bool ran = false;
    for (const Seen& t : some) ran = ran || t.frame == s.frame;
    EXPECT_TRUE(ran) << "frame " << s.frame;
  }
  EXPECT_LT(run, kFrames / 10);
}

}  // namespace

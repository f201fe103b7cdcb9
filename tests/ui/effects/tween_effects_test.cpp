/*
 * Runs the small tween effects of the UI one frame at a time in a booted test scene and checks
 * position, scale, alpha, phase and removal against exact frame numbers. Most tests build an
 * object under a shared parent, add an effect and let Run record one entry per frame, and FadesOut
 * then checks the closing fade in that record. Frames count as sixtieths of a second, so 0.8 s is
 * 48 frames, and index 0 holds the state after the first frame. Where a value must be read in the
 * middle of a frame, a test calls the scene's phases itself, in the order start, update, tweens,
 * routines, end of frame. The button tests send pointer events through the input system and
 * compare colours after press and release.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/motion/Easing.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Texture.h"
#include "ui/UiFixture.h"
#include "ui/effects/LabelUpInDownOut.h"
#include "ui/effects/SpriteButtonSplash.h"
#include "ui/effects/SpriteScaleAlphaOut.h"
#include "ui/effects/SpriteScaleInDownOut.h"
#include "ui/effects/SpriteUpInDownOut.h"
#include "ui/effects/SpriteUpInDownOut1.h"
#include "ui/effects/StarScaleInEffect.h"
#include "ui/effects/StarScaleOutEffect.h"
#include "ui/effects/TextureButtonSplash.h"
#include "ui/effects/UIButtonSplash.h"
#include "ui/windows/StagePassPanel.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Vec3;

// Expected while a button is held. A release is expected to give kWhite whatever colour the widget
// had before.
constexpr Color kPressed{0.7f, 0.7f, 0.7f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// What one frame left behind.
struct Frame {
  float y = 0;
  float alpha = 0;
  // Stays 0 for an effect type that has no currentState. The phased effects report 1 for the
  // entry, 2 for the hold and 3 for the way out.
  int state = 0;
  Vec3 scale;
  // False means the object was gone after this frame. The other fields then keep their defaults,
  // so their values say nothing about the effect.
  bool alive = false;
};

class TweenEffects : public UiFixture {
 protected:
  void SetUp() override {
    // The base set-up and Boot come before the first use of scene(), which the parent object is
    // created in.
    UiFixture::SetUp();
    Boot();
    parent_ = scene().CreateObject("panel");
  }

  // Adds no effect itself. The caller does that, and can set scale, texts or times before the
  // first frame runs.
  GameObject* MakeSprite(Vec3 at) {
    GameObject* o = scene().CreateObject("effect", parent_);
    o->SetLocalPosition(at);
    auto* s = o->AddComponent<platform::Sprite>();
    s->width = 300;
    s->height = 110;
    return o;
  }
  GameObject* MakeLabel(Vec3 at) {
    GameObject* o = scene().CreateObject("effect", parent_);
    o->SetLocalPosition(at);
    o->AddComponent<platform::Label>();
    return o;
  }

  // Steps `frames` frames and records each; a dead object records as gone.
  template <class E>
  std::vector<Frame> Run(GameObject* o, int frames) {
    // The effects destroy their own object during the run, so the raw pointer may dangle after any
    // step. The Ref turns false instead, and nothing is read through the others unless it still
    // holds.
    Ref<GameObject> ref(o);
    Ref<E> effect(o->GetComponent<E>());
    Ref<platform::Widget> widget(o->GetComponent<platform::Widget>());
    std::vector<Frame> out;
    for (int i = 0; i < frames; ++i) {
      // Stepping comes before recording, so out[i] is the state after i + 1 frames.
      Step();
      Frame f;
      f.alive = static_cast<bool>(ref);
      if (f.alive) {
        f.y = ref->localPosition().y;
        f.scale = ref->localScale();
        f.alpha = widget->alpha();
        // The requires test is settled at compile time, so Run also accepts effects without a
        // currentState member.
        if constexpr (requires { effect->currentState; }) f.state = effect->currentState;
      }
      out.push_back(f);
    }
    return out;
  }

  // From frame `from` on, each frame the alpha drops by `step`; the object
  // is gone after the frame its alpha reached 0, not before. Returns that
  // frame, or -1.
  static int FadesOut(const std::vector<Frame>& f, int from, float step) {
    for (int i = from; i < static_cast<int>(f.size()); ++i) {
      // Reads the frame before, so `from` must be at least 1 and frame from - 1 must still be
      // alive. Working from the recorded alpha also means the fade may begin at any value, not
      // just 1.
      const float next = f[i - 1].alpha - step;
      // Checked first because a dead frame records alpha 0, which must not be compared with the
      // expected value.
      if (!f[i].alive) {
        EXPECT_LE(next, 1e-5f) << "removed early, frame " << i;
        return i;
      }
      EXPECT_NEAR(f[i].alpha, next, 1e-5f) << i;
      // A frame that is still alive must show some alpha. Together with the check on removal this
      // ties the end of the object to the very frame in which the alpha runs out.
      EXPECT_GT(f[i].alpha, 0.0f) << "kept after fading out, frame " << i;
    }
    return -1;
  }

  GameObject* parent_ = nullptr;
};

TEST_F(TweenEffects, SpriteTextDropsInHoldsThenSinksAndFadesAway) {
  GameObject* o = MakeSprite({10, 50, 0});
  o->SetLocalScale({0, 0, 0});  // as the game view makes it
  auto* e = o->AddComponent<SpriteUpInDownOut1>();
  e->SetSpriteName("Text-Win");
  e->SetDepth(7);
  // Reads the default offset, which the expected start height below relies on: rest 50 plus 400
  // gives 450.
  EXPECT_FLOAT_EQ(e->InYOffsetPos(), 400.0f);

  // Entry and hold take 108 frames and the fade at most 18 more, so 140 frames leave room to see
  // the object go.
  std::vector<Frame> f = Run<SpriteUpInDownOut1>(o, 140);
  // Frame 0: the picture and depth are set, it is full size and starts high.
  EXPECT_EQ(f[0].scale, (Vec3{1, 1, 1}));
  // One step of the ease-out-back curve from 400 above the rest.
  const float eased = platform::Easing::Evaluate(platform::Ease::EaseOutBack, 1.0f / 48.0f);
  EXPECT_NEAR(f[0].y, 450.0f - 400.0f * eased, 1e-3f);
  EXPECT_NEAR(f[0].alpha, 0.1f, 1e-5f);

  // The 0.8 s entry (48 frames) settles on the rest.
  for (int i = 0; i < 48; ++i) EXPECT_EQ(f[i].state, 1) << i;
  EXPECT_FLOAT_EQ(f[47].y, 50.0f);

  // The hold: one second at rest, fully shown.
  for (int i = 48; i < 108; ++i) {
    EXPECT_EQ(f[i].state, 2) << i;
    EXPECT_FLOAT_EQ(f[i].y, 50.0f) << i;
    EXPECT_GE(f[i].alpha, 1.0f - 1e-5f) << i;
    // The entry raises alpha by 0.05 a frame and stops only once it is above 1. Rounding decides
    // whether a value near 1 gets one more step, hence the range up to 1.05.
    EXPECT_LE(f[i].alpha, 1.05f + 1e-5f) << i;
  }

  // Out: 1 unit down and 0.06 fainter each frame until it has faded out.
  const int end = FadesOut(f, 109, 0.06f);
  // Without this stop, a result of -1 would pass the next check and skip the loop, and the test
  // would succeed without a fade.
  ASSERT_GT(end, 0) << "never faded out";
  // From 1.05 the 18th drop goes below zero (1.05 - 1.08), which is frame 126 and a difference of
  // 17. The bound leaves one frame to spare.
  EXPECT_LE(end - 109, 18);  // from at most 1.05
  for (int i = 109; i < end; ++i) {
    EXPECT_EQ(f[i].state, 3);
    EXPECT_FLOAT_EQ(f[i].y, f[i - 1].y - 1.0f) << i;
  }
}

TEST_F(TweenEffects, SpriteTextTakesItsPictureAndDepthFromTheCaller) {
  GameObject* o = MakeSprite({0, 0, 0});
  auto* e = o->AddComponent<SpriteUpInDownOut1>();
  e->SetSpriteName("Text-Over");
  e->SetDepth(100);
  // Replaces the default of 400. With the rest at 0, a height between 150 and 200 after one frame
  // shows that the new offset was used and that the tween has begun.
  e->SetInYOffsetPos(200);
  Step();
  EXPECT_EQ(o->GetComponent<platform::Sprite>()->spriteName, "Text-Over");
  EXPECT_EQ(o->depth(), 100);
  EXPECT_GT(o->localPosition().y, 150.0f);
  EXPECT_LT(o->localPosition().y, 200.0f);
}

// Frames of entry and of hold by the phase times, and how far above the
// rest each kind enters.
TEST_F(TweenEffects, ThreePhaseEffectsKeepTheirPhaseTimes) {
  // One row per effect. The effects are looked up by their own types, so each row brings functions
  // that build the object and read its state, and the loop below can treat them alike.
  struct Case {
    const char* name;
    std::function<GameObject*()> make;
    std::function<int(GameObject*)> state;
    int inFrames, holdFrames;
    float offset;  // 0: enters by scale
  };
  auto sprite = [this] { return MakeSprite({0, -30, 0}); };
  const Case cases[] = {
      {"SpriteUpInDownOut",
       [&] {
         GameObject* o = sprite();
         o->AddComponent<SpriteUpInDownOut>();
         return o;
       },
       [](GameObject* o) { return o->GetComponent<SpriteUpInDownOut>()->currentState; }, 20, 42,
       120},
      {"SpriteUpInDownOut1",
       [&] {
         GameObject* o = sprite();
         o->AddComponent<SpriteUpInDownOut1>();
         return o;
       },
       [](GameObject* o) { return o->GetComponent<SpriteUpInDownOut1>()->currentState; }, 48, 60,
       400},
      {"LabelUpInDownOut",
       [&] {
         GameObject* o = MakeLabel({0, -30, 0});
         o->AddComponent<LabelUpInDownOut>();
         return o;
       },
       [](GameObject* o) { return o->GetComponent<LabelUpInDownOut>()->currentState; }, 48, 60,
       400},
      {"SpriteScaleInDownOut",
       [&] {
         GameObject* o = sprite();
         o->AddComponent<SpriteScaleInDownOut>();
         return o;
       },
       [](GameObject* o) { return o->GetComponent<SpriteScaleInDownOut>()->currentState; }, 20, 36,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = c.make();
    // Once started, before its first update, it sits at its entry point.
    scene().RunStartPhase();
    EXPECT_FLOAT_EQ(o->localPosition().y, -30.0f + c.offset);
    scene().RunUpdatePhase();
    scene().AdvanceTweens();
    scene().RunRoutines();
    scene().EndFrame();
    // One frame has been run by hand, so one less is needed. For 20 entry frames this reaches
    // frame 20, where the tween is at rest but the state is still 1; the change to 2 shows in the
    // next frame.
    Step(c.inFrames - 1);
    EXPECT_EQ(c.state(o), 1);
    EXPECT_FLOAT_EQ(o->localPosition().y, -30.0f) << "the entry tween has ended";
    Step();
    EXPECT_EQ(c.state(o), 2);
    // The step above was the first frame of the hold, so this ends on its last one and the next
    // step must give state 3.
    Step(c.holdFrames - 1);
    EXPECT_EQ(c.state(o), 2);
    Step();
    EXPECT_EQ(c.state(o), 3);
    EXPECT_FLOAT_EQ(o->localPosition().y, -30.0f) << "the sinking starts next frame";
    Step();
    if (std::string(c.name) == "LabelUpInDownOut") {
      EXPECT_FLOAT_EQ(o->localPosition().y, -30.0f) << "a label grows in place";
    } else {
      EXPECT_FLOAT_EQ(o->localPosition().y, -31.0f);
    }
    // Removes the object at once, so that no effect from this row is still running during the
    // next.
    platform::DestroyImmediate(o);
  }
}

TEST_F(TweenEffects, AnAlphaAboveOneIsNotRaisedWhileShowing) {
  // The two values lie on either side of the rule: 1.2 must stay as it is, while exactly 1 still
  // gets one step, to 1.1 or 1.05 depending on the effect.
  for (float start : {1.2f, 1.0f}) {
    SCOPED_TRACE(start);
    struct Made {
      GameObject* o;
      // How much this kind of effect adds to its alpha in a frame while it enters.
      float step;
    };
    std::vector<Made> made;
    GameObject* a = MakeSprite({});
    // Set before the first frame, so the effect starts from this alpha and not from its default.
    a->AddComponent<SpriteUpInDownOut>()->startAlpha = start;
    made.push_back({a, 0.1f});
    GameObject* b = MakeSprite({});
    b->AddComponent<SpriteUpInDownOut1>()->startAlpha = start;
    made.push_back({b, 0.05f});
    GameObject* l = MakeLabel({});
    l->AddComponent<LabelUpInDownOut>()->startAlpha = start;
    made.push_back({l, 0.05f});
    GameObject* s = MakeSprite({});
    s->AddComponent<SpriteScaleInDownOut>()->startAlpha = start;
    made.push_back({s, 0.1f});
    // Two frames: an alpha of exactly 1 is raised once, then no more.
    Step(2);
    for (const Made& m : made) {
      // For 1.0 with a step of 0.1 this gives 1.1. A second raise would give 1.2 and fail, which
      // is why two frames are run.
      const float expected = start > 1.0f ? start : start + m.step;
      EXPECT_NEAR(m.o->GetComponent<platform::Widget>()->alpha(), expected, 1e-5f);
      platform::DestroyImmediate(m.o);
    }
  }
}

TEST_F(TweenEffects, LabelTakesItsTextAndSwellsInPlaceWhileFading) {
  GameObject* o = MakeLabel({5, 20, 0});
  // Uneven on purpose of the check: growth must multiply each axis of the rest scale, which a
  // scale of 1 could not tell from adding to it.
  o->SetLocalScale({2, 3, 1});
  auto* e = o->AddComponent<LabelUpInDownOut>();
  e->SetLabelText("Great!");
  e->SetDepth(42);
  e->SetInTime(0.1f);     // 6 frames
  e->SetLastTime(0.05f);  // 3 frames
  EXPECT_EQ(e->LabelText(), "Great!");
  std::vector<Frame> f = Run<LabelUpInDownOut>(o, 40);
  // Six entry frames fill indices 0 to 5 and three hold frames 6 to 8, so index 9 is the first
  // with state 3, still at the rest scale.
  EXPECT_EQ(f[5].state, 1);
  EXPECT_EQ(f[6].state, 2);
  EXPECT_EQ(f[9].state, 3);
  EXPECT_EQ(f[9].scale, (Vec3{2, 3, 1}));
  // From frame 10: 0.05 larger each frame than the rest scale, never moving.
  const int end = FadesOut(f, 10, 0.06f);
  ASSERT_GT(end, 0);
  for (int i = 10; i < end; ++i) {
    // Growth is linear and not compounded. Frame 10 gives 1.05, so x is 2.1 and y is 3.15; frame
    // 11 gives 1.10.
    const float k = 1.0f + 0.05f * static_cast<float>(i - 9);
    EXPECT_NEAR(f[i].scale.x, 2 * k, 1e-4f) << i;
    EXPECT_NEAR(f[i].scale.y, 3 * k, 1e-4f) << i;
    EXPECT_FLOAT_EQ(f[i].y, 20.0f) << i;
  }
}

TEST_F(TweenEffects, LabelShowsTheCallersTextAtItsDepth) {
  GameObject* o = MakeLabel({});
  auto* e = o->AddComponent<LabelUpInDownOut>();
  e->SetLabelText("Great!");
  e->SetDepth(42);
  Step();
  EXPECT_EQ(o->GetComponent<platform::Label>()->text, "Great!");
  EXPECT_EQ(o->depth(), 42);
}

TEST_F(TweenEffects, ScaleInEffectPopsFromASpeckToFullSizeThenSinks) {
  GameObject* o = scene().CreateObject("pop", parent_);
  o->AddComponent<platform::Sprite>();  // a unit square
  o->AddComponent<SpriteScaleInDownOut>();
  std::vector<Frame> f = Run<SpriteScaleInDownOut>(o, 120);
  // One step of the ease-out-back curve from 0.05 towards 100.
  const float eased =
      platform::Easing::Evaluate(platform::Ease::EaseOutBack, 1.0f / 0.333f / 60.0f);
  EXPECT_NEAR(f[0].scale.x, 0.05f + 99.95f * eased, 1e-3f);
  EXPECT_FLOAT_EQ(f[0].scale.z, 1.0f);
  EXPECT_EQ(f[19].scale, (Vec3{100, 100, 1}));
  // 20 entry and 36 hold frames end at index 55. Index 56 switches to the last phase without
  // moving, and 57 is the first to sink.
  EXPECT_FLOAT_EQ(f[56].y, 0.0f);
  EXPECT_FLOAT_EQ(f[57].y, -1.0f);
  EXPECT_GT(FadesOut(f, 57, 0.06f), 0);
}

TEST_F(TweenEffects, ScaleAlphaBurstGrowsAndFadesOutInHalfASecond) {
  GameObject* o = scene().CreateObject("burst", parent_);
  o->AddComponent<platform::Sprite>();
  o->AddComponent<SpriteScaleAlphaOut>();
  std::vector<Frame> f = Run<SpriteScaleAlphaOut>(o, 33);
  // The scale grows by 40 a second from 30 and the alpha falls by 2 a second, so one frame gives
  // about 30.67 and 0.967.
  EXPECT_NEAR(f[0].scale.x, 30.0f + 40.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(f[0].scale.y, 30.0f + 40.0f / 60.0f, 1e-4f);
  EXPECT_FLOAT_EQ(f[0].scale.z, 1.0f);
  EXPECT_NEAR(f[0].alpha, 1.0f - 2.0f / 60.0f, 1e-5f);
  // After 29 frames the alpha is still 1 - 58/60, about 0.03. The two frames after this one are
  // left unchecked, since rounding may move the end.
  EXPECT_TRUE(f[28].alive);
  EXPECT_NEAR(f[28].scale.x, 30.0f + 29 * 40.0f / 60.0f, 1e-3f);
  EXPECT_FALSE(f[31].alive) << "half a second, give or take a rounding frame";
}

TEST_F(TweenEffects, StarScaleInLandsOnItsTargetAndCallsTheWindowOnce) {
  GameObject* window = scene().CreateObject("StagePassPanel", parent_);
  auto* panel = window->AddComponent<StagePassPanel>();
  GameObject* starObject = scene().CreateObject("star1", window);
  panel->_star1 = starObject->AddComponent<platform::Sprite>();
  panel->_star1->spriteName = "star_grey";
  panel->starIndex = 1;

  GameObject* o = scene().CreateObject("starEffect", window);
  o->AddComponent<platform::Sprite>();
  auto* e = o->AddComponent<StarScaleInEffect>();
  e->SetTargetScale({2, 2, 1});
  std::vector<Frame> f = Run<StarScaleInEffect>(o, 20);
  for (int i = 0; i < 20; ++i) {
    // The factor falls from 3 by 0.1 a frame. Index 0 has 2.9, so scale 5.8 and alpha 0.05; index
    // 19 has 1.0, so scale 2 and alpha 1.
    const float amt = 3.0f - 0.1f * static_cast<float>(i + 1);
    EXPECT_NEAR(f[i].scale.x, 2 * amt, 1e-4f) << i;
    EXPECT_NEAR(f[i].alpha, (3 - amt) * 0.5f, 1e-4f) << i;
  }
  EXPECT_EQ(panel->starIndex, 1) << "not landed after 20 frames";
  EXPECT_EQ(panel->_star1->spriteName, "star_grey");

  // The landing frame is split into phases because the object is gone once the frame ends. Its
  // last scale and alpha can only be read between the update and EndFrame.
  Ref<GameObject> ref(o);
  scene().RunStartPhase();
  scene().RunUpdatePhase();
  // The 21st frame lands it a little under size and fully shown.
  EXPECT_NEAR(o->localScale().x, 1.8f, 1e-4f);
  EXPECT_NEAR(o->GetComponent<platform::Sprite>()->alpha(), 1.05f, 1e-4f);
  EXPECT_EQ(panel->_star1->spriteName, "star");
  EXPECT_EQ(panel->starIndex, 4);
  scene().AdvanceTweens();
  scene().RunRoutines();
  scene().EndFrame();
  EXPECT_FALSE(ref);

  // Nothing calls the window again once it has gone.
  panel->starIndex = 1;
  panel->_star1->spriteName = "star_grey";
  // The index and picture were put back to their values before the landing, so a second call to
  // the window would show as a change.
  Step(5);
  EXPECT_EQ(panel->starIndex, 1);
  EXPECT_EQ(panel->_star1->spriteName, "star_grey");
}

TEST_F(TweenEffects, StarBurstEndsOnTheTwentyFifthFrameAtThreeAndAHalfTimesItsScale) {
  GameObject* o = scene().CreateObject("burst", parent_);
  o->SetLocalScale({4, 4, 1});
  o->AddComponent<platform::Sprite>();
  o->AddComponent<StarScaleOutEffect>();
  std::vector<Frame> f = Run<StarScaleOutEffect>(o, 26);
  // Each frame adds a tenth of the starting scale and takes 0.04 off the alpha. After 24 frames
  // that is 3.4 times 4 and 0.04, and the 25th frame uses up the rest.
  EXPECT_NEAR(f[0].scale.x, 4.4f, 1e-4f);
  EXPECT_NEAR(f[0].alpha, 0.96f, 1e-5f);
  EXPECT_TRUE(f[23].alive);
  EXPECT_NEAR(f[23].scale.x, 4 * 3.4f, 1e-3f);
  EXPECT_FALSE(f[24].alive);
}

// A 100 x 100 button at the centre of the screen, pressed and released
// through the input system.
class ButtonSplashes : public TweenEffects {
 protected:
  // The event is only queued, so the step that follows is what delivers it. Colours can be
  // compared as soon as Press returns.
  void Press(bool down) {
    if (down) {
      engine().input().QueuePointerDown({320, 480});
    } else {
      engine().input().QueuePointerUp({320, 480});
    }
    Step();
  }
  GameObject* MakeButton() {
    GameObject* o = scene().CreateObject("button");
    o->AddComponent<platform::Button>();
    return o;
  }
};

TEST_F(ButtonSplashes, SpriteAndTextureDarkenWhileHeld) {
  struct Case {
    const char* name;
    std::function<platform::Widget*(GameObject*)> add;
  };
  const Case cases[] = {
      {"sprite",
       [](GameObject* o) {
         platform::Widget* w = o->AddComponent<platform::Sprite>();
         o->AddComponent<SpriteButtonSplash>();
         return w;
       }},
      {"texture",
       [](GameObject* o) {
         platform::Widget* w = o->AddComponent<platform::Texture>();
         o->AddComponent<TextureButtonSplash>();
         return w;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = MakeButton();
    platform::Widget* w = c.add(o);
    w->width = 100;
    w->height = 100;
    // Neither the pressed colour nor white, so both changes are visible and a return to the old
    // colour would fail.
    w->color = {0.3f, 0.9f, 0.5f, 0.6f};
    // Lets the new components go through their start phase before the first press.
    Step();
    Press(true);
    EXPECT_EQ(w->color, kPressed);
    Press(false);
    EXPECT_EQ(w->color, kWhite);
    platform::DestroyImmediate(o);
  }
}

TEST_F(ButtonSplashes, UiButtonReleaseLeavesATintedBackgroundWhite) {
  GameObject* o = MakeButton();
  GameObject* bg = scene().CreateObject("Background", o);
  auto* sprite = bg->AddComponent<platform::Sprite>();
  sprite->width = 100;
  sprite->height = 100;
  const Color tint{0.2f, 0.6f, 1.0f, 0.8f};
  // Set before the splash is added, so the tint is already there when the splash records it as
  // OrignalColor.
  sprite->color = tint;
  // Another sprite on the button itself is not the one that darkens.
  auto* own = o->AddComponent<platform::Sprite>();
  own->width = 100;
  own->height = 100;
  auto* splash = o->AddComponent<UIButtonSplash>();
  Step();
  EXPECT_EQ(splash->OrignalColor(), tint);
  EXPECT_FALSE(splash->Splash());

  Press(true);
  EXPECT_EQ(sprite->color, kPressed);
  EXPECT_TRUE(splash->Splash());
  EXPECT_EQ(own->color, kWhite);
  Press(false);
  EXPECT_EQ(sprite->color, kWhite) << "the scene's tint is not restored";
  EXPECT_FALSE(splash->Splash());
}

TEST_F(ButtonSplashes, UiButtonWithoutBackgroundIgnoresPresses) {
  GameObject* o = MakeButton();
  auto* own = o->AddComponent<platform::Sprite>();
  own->width = 100;
  own->height = 100;
  own->color = {0.5f, 0.5f, 1.0f, 1.0f};
  o->AddComponent<UIButtonSplash>();
  Step();
  Press(true);
  Press(false);
  // One check after the release is enough: had the splash fallen back to the button's own sprite,
  // the release would have left it white.
  EXPECT_EQ(own->color, (Color{0.5f, 0.5f, 1.0f, 1.0f}));
}

}  // namespace

/*
 * Checks the easing curves by value, then the whole life of a tween: making, stepping, replacing,
 * cancelling, ending and calling back. Tween calls register work with the object's scene, and
 * engine.Step() moves it on by 1/60 s, so a duration of 0.5 s is 30 steps. A new tween of a
 * property replaces the running one of that object and drops its completion. Later tests deal with
 * the reuse of an ended tween's place, where old handles and the object's own record must not
 * reach the tween that now sits there.
 */
#include "platform/motion/Tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/draw/DrawList.h"
#include "platform/motion/Easing.h"
#include "platform/motion/TweenManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Sprite.h"

namespace platform {
namespace {

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Walks the enum by number, so it covers a curve only if its value lies between Linear and
  // Spring, with no gaps in that range.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::Spring); ++e) {
    Ease ease = static_cast<Ease>(e);
    EXPECT_NEAR(Easing::Evaluate(ease, 0.0f), 0.0f, 1e-6) << e;
    EXPECT_NEAR(Easing::Evaluate(ease, 1.0f), 1.0f, 1e-6) << e;
    // Out of range clamps.
    EXPECT_NEAR(Easing::Evaluate(ease, -1.0f), 0.0f, 1e-6) << e;
    EXPECT_NEAR(Easing::Evaluate(ease, 2.0f), 1.0f, 1e-6) << e;
  }
}

// Fixed points worked out by hand, which catch a curve that has the right ends but the wrong
// shape. For EaseInBack at 0.5: 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975, and EaseOutBack
// mirrors it to 1.0876975.
TEST(EasingTest, KnownValues) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  } cases[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::EaseOutExpo, 0.5f, 0.96875f},  // 1 - 2^-5
      {Ease::EaseInQuad, 0.5f, 0.25f},
      {Ease::EaseOutQuad, 0.5f, 0.75f},
      {Ease::EaseInOutCubic, 0.25f, 0.0625f},
      {Ease::EaseInSine, 0.5f, 0.29289322f},
      // Back with s = 1.70158: t^2 ((s + 1) t - s).
      {Ease::EaseInBack, 0.5f, -0.0876975f},
      {Ease::EaseOutBack, 0.5f, 1.0876975f},
      {Ease::EaseInOutBack, 0.5f, 0.5f},
      {Ease::EaseOutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
  }
}

TEST(EasingTest, BackCurvesOvershoot) {
  float maxOut = 0.0f, minIn = 0.0f, minInOut = 0.0f, maxInOut = 0.0f;
  for (int i = 0; i <= 1000; ++i) {
    float t = i / 1000.0f;
    maxOut = std::max(maxOut, Easing::Evaluate(Ease::EaseOutBack, t));
    minIn = std::min(minIn, Easing::Evaluate(Ease::EaseInBack, t));
    minInOut = std::min(minInOut, Easing::Evaluate(Ease::EaseInOutBack, t));
    maxInOut = std::max(maxInOut, Easing::Evaluate(Ease::EaseInOutBack, t));
  }
  // The well-known 10 % overshoot of s = 1.70158.
  EXPECT_NEAR(maxOut, 1.1f, 0.001f);
  EXPECT_NEAR(minIn, -0.1f, 0.001f);
  // Each half of an in-out curve covers half the height, so a plain 10 % swing would reach only
  // about 0.05 past the end. The strict bounds ask for more than that.
  EXPECT_LT(minInOut, -0.05f);
  EXPECT_GT(maxInOut, 1.05f);
  // The spring swings past the end too.
  float maxSpring = 0.0f;
  for (int i = 0; i <= 1000; ++i)
    maxSpring = std::max(maxSpring, Easing::Evaluate(Ease::Spring, i / 1000.0f));
  EXPECT_GT(maxSpring, 1.0f);
}

// Members are public because the plain lambdas in the ended-handle test reach them through a
// TweenTest reference, which protected access from a derived test would not allow.
class TweenTest : public ::testing::Test {
 public:
  Engine engine;
  Scene& scene = engine.scene();
  GameObject* obj = scene.CreateObject("obj");

  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
};

TEST_F(TweenTest, MoveEndsOnTimeAndCallsBackOnceAfterTheFinalValue) {
  int calls = 0;
  Vec3 seenAtCompletion;
  std::int64_t completedIn = -1;
  Tween::MoveTo(obj, {100, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    ++calls;
    seenAtCompletion = obj->localPosition();
    completedIn = scene.frameCount();
  });
  engine.Step();  // frame 0: first step
  // The tween already advances in the frame after which it is first seen: one step of 30 gives 100
  // / 30 = 3.33.
  EXPECT_NEAR(obj->localPosition().x, 100.0f / 30.0f, 1e-3);
  Steps(14);  // through frame 14
  EXPECT_NEAR(obj->localPosition().x, 50.0f, 1e-3);
  Steps(14);  // through frame 28
  // 29 steps are done, one short of the end, so nothing may have been called yet.
  EXPECT_EQ(calls, 0);
  engine.Step();  // frame 29: 30 steps of 1/60 s
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completedIn, 29);
  // The callback read the position itself, which shows that the exact target is written before the
  // completion runs.
  EXPECT_EQ(seenAtCompletion, Vec3(100, 0, 0));
  Steps(10);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Tween::IsTweening(obj, TweenProperty::Position));
}

TEST_F(TweenTest, AnOvershootingCurvePassesTheTargetOnTheWayAndEndsOnIt) {
  Tween::ScaleTo(obj, {2, 2, 1}, 0.5f).SetEase(Ease::EaseOutBack);
  float largest = 0;
  // Stops one step before the end, so the peak is taken only from values on the way.
  for (int i = 0; i < 29; ++i) {
    engine.Step();
    largest = std::max(largest, obj->localScale().x);
  }
  // 1 + 10 % of the way from 1 to 2.
  EXPECT_NEAR(largest, 2.1f, 0.01f);
  engine.Step();
  EXPECT_EQ(obj->localScale(), Vec3(2, 2, 1));
}

TEST_F(TweenTest, ReplacedHalfWayFiresOnlyTheNewCompletion) {
  int oldCalls = 0, newCalls = 0;
  TweenHandle first = Tween::MoveTo(obj, {100, 0, 0}, 1.0f).OnComplete([&] { ++oldCalls; });
  Steps(30);
  EXPECT_TRUE(first.IsRunning());
  // Read from the object and not computed, since this tween sets no ease and the test does not
  // rely on which curve applies.
  float halfWay = obj->localPosition().x;
  EXPECT_GT(halfWay, 0.0f);
  Tween::MoveTo(obj, {0, 50, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++newCalls; });
  EXPECT_FALSE(first.IsRunning());
  engine.Step();
  // The new tween starts from where the old one left the object.
  EXPECT_NEAR(obj->localPosition().x, halfWay * (29.0f / 30.0f), 1e-3);
  // Sixty steps outlast both the new tween and the 30 steps the old one had left, so an old
  // completion that survived would have fired.
  Steps(60);
  EXPECT_EQ(oldCalls, 0);
  EXPECT_EQ(newCalls, 1);
  EXPECT_EQ(obj->localPosition(), Vec3(0, 50, 0));
}

TEST_F(TweenTest, PropertiesAreIndependentButColourAndAlphaShareOne) {
  int moveDone = 0, scaleDone = 0, colorDone = 0, alphaDone = 0;
  Tween::MoveTo(obj, {10, 0, 0}, 0.1f).OnComplete([&] { ++moveDone; });
  Tween::ScaleTo(obj, {2, 2, 2}, 0.1f).OnComplete([&] { ++scaleDone; });
  Tween::ColorTo(obj, {0, 0, 0, 1}, 0.1f).OnComplete([&] { ++colorDone; });
  // Made with no step after ColorTo, so the colour tween never moved anything and red, green and
  // blue stay at 1.
  Tween::AlphaTo(obj, 0.0f, 0.1f).OnComplete([&] { ++alphaDone; });
  Steps(10);
  EXPECT_EQ(moveDone, 1);
  EXPECT_EQ(scaleDone, 1);
  EXPECT_EQ(colorDone, 0);  // replaced by the alpha tween
  EXPECT_EQ(alphaDone, 1);
  EXPECT_EQ(obj->localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(obj->color(), Color(1, 1, 1, 0));  // only alpha moved
}

TEST_F(TweenTest, TweenOfADestroyedObjectNeverCallsBack) {
  GameObject* other = scene.CreateObject("other");
  int calls = 0;
  Tween::MoveTo(obj, {10, 0, 0}, 0.2f).OnComplete([&] { ++calls; });
  TweenHandle h = Tween::ScaleTo(other, {3, 3, 3}, 0.2f).OnComplete([&] { ++calls; });
  Steps(3);
  // Taken while the object still exists; obj itself dangles after DestroyImmediate and must not be
  // used again.
  Ref<GameObject> gone(obj);
  scene.DestroyImmediate(obj);
  scene.Destroy(other);
  // Destroy is deferred, so the target and its tween last until the next step has run.
  EXPECT_TRUE(h.IsRunning());  // still this frame
  Steps(30);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(scene.tweens().runningCount(), 0);
  // Tweening a destroyed object is a no-op.
  EXPECT_FALSE(Tween::MoveTo(gone.get(), {1, 1, 1}, 1.0f).IsRunning());
}

TEST_F(TweenTest, CompletionWithAnOwnerIsSkippedOnceTheOwnerIsGone) {
  GameObject* manager = scene.CreateObject("manager");
  GameObject* mask = scene.CreateObject("mask");
  int calls = 0;
  // The second argument ties the callback to manager, while the tween itself belongs to mask. The
  // two lifetimes are separate.
  Tween::ColorTo(mask, {0, 0, 0, 1}, 0.1f).OnComplete([&] { ++calls; }, manager);
  Tween::ScaleTo(mask, {2, 2, 2}, 0.1f).OnComplete([&] { ++calls; }, manager);
  Steps(10);
  EXPECT_EQ(calls, 2);
  Tween::ColorTo(mask, {0, 0, 0, 0}, 0.1f).OnComplete([&] { ++calls; }, manager);
  scene.DestroyImmediate(manager);
  Steps(10);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(mask->color(), Color(0, 0, 0, 0));  // the tween itself still ran
}

TEST_F(TweenTest, CompletionCanChainTheSameProperty) {
  // A ping-pong pair, as a pulsing pointer does.
  int legs = 0;
  // Declared before either is assigned because each lambda refers to the other. They are captured
  // by reference and so must outlive the tweens. The first tween is made only after both are set,
  // as an empty function would count as no completion.
  std::function<void()> up, down;
  up = [&] {
    ++legs;
    Tween::MoveTo(obj, {0, 0, 0}, 0.1f).OnComplete(down);
  };
  down = [&] {
    ++legs;
    // The first move calls up (1), then down (2), up (3) and down (4), where the chain stops with
    // the object back at zero.
    if (legs < 4) Tween::MoveTo(obj, {0, 5, 0}, 0.1f).OnComplete(up);
  };
  Tween::MoveTo(obj, {0, 5, 0}, 0.1f).OnComplete(up);
  Steps(100);
  EXPECT_EQ(legs, 4);
  EXPECT_EQ(obj->localPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenTest, DelayFromAndCancel) {
  obj->SetLocalEulerAngles({0, 0, 10});
  Tween::RotateTo(obj, {0, 0, 90}, 0.5f).SetDelay(0.5f).From(Vec3{0, 0, -15}).SetEase(Ease::Linear);
  Steps(30);  // the delay: untouched
  // The From value must not show during the delay: the angle stays at 10 and jumps to the -15
  // start only when the motion begins.
  EXPECT_EQ(obj->localEulerAngles(), Vec3(0, 0, 10));
  engine.Step();
  // One step of 30 over the 105 degrees from -15 to 90 gives -15 + 3.5 = -11.5.
  EXPECT_NEAR(obj->localEulerAngles().z, -15.0f + 105.0f / 30.0f, 1e-3);
  Steps(29);
  EXPECT_EQ(obj->localEulerAngles(), Vec3(0, 0, 90));

  int calls = 0;
  TweenHandle h = Tween::ScaleTo(obj, {5, 5, 5}, 1.0f).OnComplete([&] { ++calls; });
  Steps(5);
  h.Cancel();
  Vec3 left = obj->localScale();
  // Runs past the 60 steps the tween would have taken. Cancelling leaves the value where it was,
  // neither finished nor put back.
  Steps(100);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(obj->localScale(), left);
}

TEST_F(TweenTest, ZeroDurationEndsAtTheFirstStep) {
  int calls = 0;
  // With no duration there is no fraction of time to work out, so one step has to write the target
  // and still call back once.
  Tween::MoveTo(obj, {7, 7, 7}, 0.0f).OnComplete([&] { ++calls; });
  engine.Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(obj->localPosition(), Vec3(7, 7, 7));
}

TEST_F(TweenTest, WorldMoveReachesTheWorldPoint) {
  GameObject* parent = scene.CreateObject("parent");
  parent->SetLocalPosition({100, 100, 0});
  parent->SetLocalScale({0.5f, 0.5f, 1});
  GameObject* bullet = scene.CreateObject("bullet", parent);
  Tween::MoveToWorld(bullet, {0, 0, -0.2f}, 0.9f);
  // 0.9 s is 54 steps, so the tween ends on the last of them.
  Steps(54);
  Vec3 w = bullet->WorldPosition();
  EXPECT_NEAR(w.x, 0.0f, 1e-3);
  EXPECT_NEAR(w.y, 0.0f, 1e-3);
  EXPECT_NEAR(w.z, -0.2f, 1e-5);
  // The parent sits at 100 with scale 0.5, so world 0 needs local x = (0 - 100) / 0.5 = -200.
  EXPECT_NEAR(bullet->localPosition().x, -200.0f, 1e-3);
}

TEST_F(TweenTest, ColourTweensTheWidgetOrElseTheTint) {
  GameObject* panel = scene.CreateObject("panel");
  GameObject* pic = scene.CreateObject("pic", panel);
  auto* sprite = pic->AddComponent<Sprite>();
  // On an object with a widget: the widget's colour.
  Tween::ColorTo(pic, {0.4f, 0.4f, 0.4f, 1}, 0.1f);
  // On one without: the tint, which fades everything below.
  Tween::AlphaTo(panel, 0.5f, 0.1f);
  Steps(6);
  EXPECT_EQ(sprite->color, Color(0.4f, 0.4f, 0.4f, 1));
  // The object's own tint keeps its default, so the colour is not applied twice when drawing.
  EXPECT_EQ(pic->color(), Color());
  EXPECT_FLOAT_EQ(panel->alpha(), 0.5f);
  std::vector<Drawable> d = DrawList::Collect(scene);
  // Only pic has a widget, so there is one drawable: its red of 0.4 is its own, and its alpha is 1
  // * 0.5 from the panel's tint.
  ASSERT_EQ(d.size(), 1u);
  EXPECT_FLOAT_EQ(d[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(d[0].color.r, 0.4f);
}

// Ended tweens give their room to new ones: a handle kept from an ended
// tween must never reach the tween that took its place.
TEST_F(TweenTest, AHandleOfAnEndedTweenLeavesTheNextTweenAlone) {
  GameObject* other = scene.CreateObject("other");
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas capture nothing and get the handle and the fixture
    // as arguments.
    void (*end)(TweenHandle&, TweenTest&);
  };
  const Case cases[] = {
      {"finished", [](TweenHandle&, TweenTest& t) { t.Steps(10); }},
      {"cancelled",
       [](TweenHandle& h, TweenTest& t) {
         h.Cancel();
         t.Steps(1);
       }},
      {"replaced",
       [](TweenHandle&, TweenTest& t) {
         // The replacement has zero duration and ends in the next step, so it is out of the way as
         // well before the new tween is made.
         Tween::MoveTo(t.obj, {1, 1, 1}, 0.0f);
         t.Steps(1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left the scale at 3; starting from 1 again keeps the expected values the
    // same for each case.
    other->SetLocalScale({1, 1, 1});
    TweenHandle old = Tween::MoveTo(obj, {5, 0, 0}, 0.05f);
    c.end(old, *this);
    EXPECT_FALSE(old.IsRunning());
    int oldCalls = 0, newCalls = 0;
    TweenHandle next = Tween::ScaleTo(other, {3, 3, 3}, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
      ++newCalls;
    });
    // Every call here goes to the ended handle. If one reached next, the 5 s delay, the start at
    // 9, the other curve or the swapped completion would show in the checks below.
    old.SetDelay(5.0f).SetEase(Ease::EaseInBack).From(Vec3{9, 9, 9}).OnComplete([&] {
      ++oldCalls;
    });
    old.Cancel();
    EXPECT_FALSE(old.IsRunning());
    EXPECT_TRUE(next.IsRunning());
    engine.Step();
    // One linear step of 30 from 1 to 3 gives 1 + 2 / 30 = 1.067.
    EXPECT_NEAR(other->localScale().x, 1.0f + 2.0f / 30.0f, 1e-4);  // no delay, no From
    Steps(29);
    EXPECT_EQ(other->localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(oldCalls, 0);
    EXPECT_EQ(newCalls, 1);
    EXPECT_FALSE(next.IsRunning());
  }
}

// Replacing, stopping and asking keep working on an object whose earlier
// tweens have ended, been cancelled or been replaced.
TEST_F(TweenTest, ReplaceStopAndAskStayRightAsAnObjectsTweensComeAndGo) {
  // Lasts three steps, so five end it and leave the object with a finished position tween before
  // the rest begins.
  Tween::MoveTo(obj, {1, 0, 0}, 0.05f);
  Steps(5);
  EXPECT_FALSE(Tween::IsTweening(obj, TweenProperty::Position));
  int oldMove = 0, newMove = 0;
  TweenHandle scale = Tween::ScaleTo(obj, {2, 2, 2}, 1.0f);
  TweenHandle move = Tween::MoveTo(obj, {5, 0, 0}, 1.0f).OnComplete([&] { ++oldMove; });
  Steps(2);
  // Cancelled between its neighbours, so the object must still find its running move tween
  // afterwards.
  scale.Cancel();
  Tween::RotateTo(obj, {0, 0, 90}, 0.5f);
  Tween::RotateTo(obj, {0, 0, 45}, 0.5f);  // replaces the first
  Steps(1);
  EXPECT_TRUE(Tween::IsTweening(obj, TweenProperty::Position));
  EXPECT_TRUE(Tween::IsTweening(obj, TweenProperty::Rotation));
  EXPECT_FALSE(Tween::IsTweening(obj, TweenProperty::Scale));
  Tween::MoveTo(obj, {0, 5, 0}, 0.1f).OnComplete([&] { ++newMove; });
  EXPECT_FALSE(move.IsRunning());
  // Longer than the 60 steps of the replaced move, so its completion would have shown up by now.
  Steps(70);
  EXPECT_EQ(oldMove, 0);
  EXPECT_EQ(newMove, 1);
  EXPECT_EQ(obj->localPosition(), Vec3(0, 5, 0));
  EXPECT_EQ(obj->localEulerAngles(), Vec3(0, 0, 45));

  // One made by a completion is replaced like any other.
  int chained = 0;
  Tween::ScaleTo(obj, {1, 1, 1}, 0.0f).OnComplete([&] {
    Tween::MoveTo(obj, {7, 0, 0}, 1.0f).OnComplete([&] { ++chained; });
  });
  // The first step ends the scale tween and makes the move from its completion; the second step
  // advances that move.
  Steps(2);
  EXPECT_TRUE(Tween::IsTweening(obj, TweenProperty::Position));
  Tween::MoveTo(obj, {0, 7, 0}, 0.0f);
  Steps(70);
  EXPECT_EQ(chained, 0);
  EXPECT_EQ(obj->localPosition(), Vec3(0, 7, 0));

  TweenHandle a = Tween::MoveTo(obj, {9, 9, 9}, 1.0f);
  TweenHandle b = Tween::AlphaTo(obj, 0.0f, 1.0f);
  // Without a property it stops all of the object's tweens, here both position and alpha; alpha is
  // asked for as Color.
  Tween::Stop(obj);
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  EXPECT_FALSE(Tween::IsTweening(obj, TweenProperty::Color));
}

// An object remembers where its newest tween of each property sits; once
// that tween ends its place goes to the next tween made, maybe of another
// object or property, which the first object must leave alone.
TEST_F(TweenTest, AnEndedTweensPlaceTakenByAnotherTweenIsNotTheOldObjects) {
  GameObject* other = scene.CreateObject("other");
  Tween::MoveTo(obj, {1, 0, 0}, 0.0f);
  engine.Step();  // ends, and its place is free again
  TweenHandle otherMove = Tween::MoveTo(other, {5, 0, 0}, 1.0f);
  TweenHandle ownScale = Tween::ScaleTo(obj, {2, 2, 2}, 1.0f);
  EXPECT_FALSE(Tween::IsTweening(obj, TweenProperty::Position));
  EXPECT_TRUE(Tween::IsTweening(obj, TweenProperty::Scale));
  // The object's last position tween has ended, so this has nothing to stop and must not touch
  // otherMove, which may now hold that place.
  Tween::Stop(obj, TweenProperty::Position);
  Tween::MoveTo(obj, {0, 3, 0}, 0.0f);  // replaces nothing of the other's
  EXPECT_TRUE(otherMove.IsRunning());
  EXPECT_TRUE(ownScale.IsRunning());
  engine.Step();
  Tween::Stop(obj);
  EXPECT_FALSE(ownScale.IsRunning());
  EXPECT_TRUE(otherMove.IsRunning());
  EXPECT_TRUE(Tween::IsTweening(other, TweenProperty::Position));
  EXPECT_EQ(obj->localPosition(), Vec3(0, 3, 0));
  // otherMove has had one step already and needs 59 more to end.
  Steps(60);
  EXPECT_EQ(other->localPosition(), Vec3(5, 0, 0));
}

// Two hundred tweens are added while a step is still working through its tweens. The step must
// cope with the growth, leave the new ones for the next frame, and then run them in the order they
// were made.
TEST_F(TweenTest, CompletionsThatMakeManyTweensStartThemNextFrameInOrder) {
  std::vector<GameObject*> shards;
  for (int i = 0; i < 200; ++i) shards.push_back(scene.CreateObject("shard"));
  std::vector<int> order;
  Tween::MoveTo(obj, {1, 0, 0}, 0.0f).OnComplete([&] {
    for (int i = 0; i < 200; ++i) {
      // i is captured by value because the loop has ended by the time the callback runs.
      Tween::MoveTo(shards[i], {float(i), 0, 0}, 0.0f).OnComplete([&order, i] {
        order.push_back(i);
      });
    }
  });
  engine.Step();
  EXPECT_TRUE(order.empty());
  // Would be at x = 199 if the new tweens had run in the step that made them.
  EXPECT_EQ(shards[199]->localPosition(), Vec3());
  engine.Step();
  ASSERT_EQ(order.size(), 200u);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(order[i], i);
    EXPECT_EQ(shards[i]->localPosition(), Vec3(float(i), 0, 0));
  }
}

TEST(TweenHandleTest, AHandleOutlivingItsSceneReadsAsEnded) {
  TweenHandle h;
  {
    Engine engine;
    GameObject* o = engine.scene().CreateObject("o");
    // Ten seconds long, so after one step only the end of the engine can have ended it.
    h = Tween::MoveTo(o, {1, 1, 1}, 10.0f);
    engine.Step();
    EXPECT_TRUE(h.IsRunning());
  }
  EXPECT_FALSE(h.IsRunning());
  // Nothing is left to check afterwards; the calls must simply do nothing now that the scene is
  // gone.
  h.SetDelay(1.0f).OnComplete([] {});
  h.Cancel();
}

}  // namespace
}  // namespace platform

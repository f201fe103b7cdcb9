#include "platform/motion/Completion.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "platform/motion/Tween.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {

// A small capture stays in place and a large one goes to the heap; either
// way it runs, survives moves, and lets go of what it holds exactly once.
TEST(CompletionTest, SmallAndLargeCallablesRunMoveAndRelease) {
  auto held = std::make_shared<int>(0);
  Completion small = [held] { ++*held; };
  std::array<long, 32> big{};
  big[31] = 5;
  Completion large = [held, big] { *held += static_cast<int>(big[31]); };
  EXPECT_EQ(held.use_count(), 3);

  Completion movedSmall = std::move(small);
  Completion movedLarge;
  movedLarge = std::move(large);
  EXPECT_FALSE(small);
  EXPECT_FALSE(large);
  EXPECT_EQ(held.use_count(), 3);
  movedSmall();
  movedLarge();
  EXPECT_EQ(*held, 6);

  // Assigning over a full one, or nothing, releases what it held.
  movedSmall = std::move(movedLarge);
  EXPECT_EQ(held.use_count(), 2);
  movedSmall = nullptr;
  EXPECT_FALSE(movedSmall);
  EXPECT_EQ(held.use_count(), 1);
}

// An empty std::function or a null pointer stands for no completion, as it
// did when completions were std::functions: calling one would throw.
TEST(CompletionTest, EmptyFunctionsAndNullPointersMakeNoCompletion) {
  EXPECT_FALSE(Completion(std::function<void()>{}));
  void (*none)() = nullptr;
  EXPECT_FALSE(Completion(none));
  EXPECT_TRUE(Completion(std::function<void()>([] {})));

  Engine engine;
  GameObject* o = engine.scene().CreateObject("o");
  std::function<void()> unset;
  Tween::MoveTo(o, {1, 0, 0}, 0.0f).OnComplete(unset);
  Tween::ScaleTo(o, {2, 2, 2}, 0.0f).OnComplete(unset, o);
  EXPECT_NO_THROW(engine.Step());
  EXPECT_EQ(o->localPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(o->localScale(), Vec3(2, 2, 2));
}

}  // namespace
}  // namespace platform

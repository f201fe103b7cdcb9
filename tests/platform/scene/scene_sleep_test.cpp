#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/WakeOnChange.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Sprite.h"

namespace platform {
namespace {

// Works while it has work, then sleeps; `work` wakes it. Its Update can
// also hand work to another sleeper, as a board hands a piece a move.
class Sleeper : public Behaviour {
 public:
  Sleeper(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  void Update() override {
    log_->push_back(tag_);
    if (give != nullptr) {
      give->work = give->work + 1;
      give = nullptr;
    }
    if (work > 0) {
      work = work - 1;
      return;
    }
    Sleep();
  }

  WakeOnChange<int> work{this, 0};
  Sleeper* give = nullptr;

 private:
  std::vector<std::string>* log_;
  std::string tag_;
};

class SceneSleepTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Engine engine;
  Scene& scene = engine.scene();

  Sleeper* Make(const std::string& tag) {
    return scene.CreateObject(tag)->AddComponent<Sleeper>(&log, tag);
  }
  std::vector<std::string> Frame() {
    log.clear();
    scene.Step();
    return log;
  }
};

using Names = std::vector<std::string>;

TEST_F(SceneSleepTest, ASleeperIsPassedByUntilAChangeWakesItInItsPlace) {
  Sleeper* a = Make("a");
  Sleeper* b = Make("b");
  Sleeper* c = Make("c");
  EXPECT_EQ(Frame(), (Names{"a", "b", "c"}));  // all fall asleep
  EXPECT_TRUE(b->asleep());
  EXPECT_EQ(Frame(), Names{});
  c->work = 1;
  a->work = 1;
  // Creation order holds, whatever the order of waking.
  EXPECT_EQ(Frame(), (Names{"a", "c"}));
  EXPECT_EQ(Frame(), (Names{"a", "c"}));  // its last work done, each sleeps again
  EXPECT_EQ(Frame(), Names{});
  // Writing the value it already has wakes nothing.
  b->work = 0;
  EXPECT_TRUE(b->asleep());
  EXPECT_EQ(Frame(), Names{});
}

TEST_F(SceneSleepTest, WorkGivenDuringTheUpdatePhaseRunsWhenAnAwakeOneWould) {
  // A sleeper after the giver runs in the same frame, one before it in the
  // next, exactly as if neither had ever slept.
  Sleeper* before = Make("before");
  Sleeper* giver = Make("giver");
  Sleeper* after = Make("after");
  Frame();
  ASSERT_TRUE(before->asleep() && giver->asleep() && after->asleep());
  giver->work = 1;
  giver->give = after;
  EXPECT_EQ(Frame(), (Names{"giver", "after"}));
  giver->work = 1;
  giver->give = before;
  EXPECT_EQ(Frame(), (Names{"giver", "after"}));  // after looks once more, finds nothing
  EXPECT_EQ(Frame(), (Names{"before", "giver"}));
  EXPECT_EQ(Frame(), (Names{"before"}));
  EXPECT_EQ(Frame(), Names{});
}

TEST_F(SceneSleepTest, OneWokenInTheFrameItFellAsleepKeepsItsPlace) {
  // b falls asleep, then c (later in the same frame) hands it work: b must
  // neither run twice in that frame nor lose its place in the list.
  Make("a");
  Sleeper* b = Make("b");
  Sleeper* c = Make("c");
  Frame();
  b->work = 1;
  c->work = 1;
  EXPECT_EQ(Frame(), (Names{"b", "c"}));
  c->give = b;
  EXPECT_EQ(Frame(), (Names{"b", "c"}));
  EXPECT_FALSE(b->asleep());
  EXPECT_TRUE(c->asleep());
  EXPECT_EQ(Frame(), (Names{"b"}));
  EXPECT_EQ(Frame(), (Names{"b"}));
  EXPECT_EQ(Frame(), Names{});
}

TEST_F(SceneSleepTest, AClonedSleeperWakesItselfNotItsTemplate) {
  Sleeper* original = Make("t");
  Frame();
  GameObject* copy = scene.Instantiate(original->gameObject());
  auto* clone = copy->GetComponent<Sleeper>();
  Frame();  // the clone starts and falls asleep; the template sleeps on
  ASSERT_TRUE(clone->asleep());
  clone->work = 1;
  EXPECT_FALSE(clone->asleep());
  EXPECT_TRUE(original->asleep());
  EXPECT_EQ(Frame(), (Names{"t"}));  // the clone keeps its tag
  EXPECT_EQ(clone->work, 0);
}

TEST_F(SceneSleepTest, ADestroyedSleeperLeavesNoTrace) {
  Sleeper* a = Make("a");
  Sleeper* b = Make("b");
  Frame();
  a->work = 1;
  Destroy(b->gameObject());
  EXPECT_EQ(Frame(), (Names{"a"}));
  EXPECT_EQ(Frame(), (Names{"a"}));
  EXPECT_EQ(Frame(), Names{});
}

TEST(ButtonSleepTest, ADisabledTintComesBackWheneverTheButtonIsDisabledAgain) {
  Engine engine;
  Scene& scene = engine.scene();
  GameObject* o = scene.CreateObject("button");
  auto* sprite = o->AddComponent<Sprite>();
  auto* button = o->AddComponent<Button>();
  button->useTint = true;
  scene.Step();
  scene.Step();
  EXPECT_TRUE(button->asleep());  // enabled: nothing to tint
  const Color white{1, 1, 1, 1};
  EXPECT_EQ(sprite->color.r, white.r);
  button->isEnabled = false;
  scene.Step();
  EXPECT_EQ(sprite->color.r, button->disabledColor.r);
  // While disabled the tint holds against other colours, every frame.
  sprite->color = white;
  scene.Step();
  EXPECT_EQ(sprite->color.r, button->disabledColor.r);
  button->isEnabled = true;
  scene.Step();
  sprite->color = white;
  scene.Step();
  EXPECT_EQ(sprite->color.r, white.r);
  button->isEnabled = false;
  scene.Step();
  EXPECT_EQ(sprite->color.r, button->disabledColor.r);
}

}  // namespace
}  // namespace platform

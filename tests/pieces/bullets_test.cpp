/*
 * Flies the bullets that pieces send out and checks when they start, where they go, what they
 * change on landing and what the board counts meanwhile. A bullet is a copy of a shared inactive
 * template; its target is set before the first step, because the flight begins there. Frames are
 * then stepped until the Ref to its script reads false, which marks the landing. The board's
 * flight counts are watched throughout, since a count left too high would hold the pieces and one
 * lowered twice would go below zero. The last tests run the bare behaviours on an engine without a
 * board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/MovesFixture.h"
#include "pieces/BulletArt.h"
#include "pieces/CubeBuletScript.h"
#include "pieces/EggBulletScript.h"
#include "pieces/FruitTrappedBulletScript.h"
#include "pieces/GatherBullet.h"
#include "pieces/GatherItemFloat.h"
#include "pieces/PieceTemplates.h"
#include "pieces/ScoreBulet.h"
#include "pieces/WhiteJewelsFlyingScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ProceduralArt.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "player/UserManager.h"
#include "stages/StageManager.h"
#include "ui/game/GameTopBannerView.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vec3;

// Stage 2 at rest, with bullets launched the way the pieces launch them:
// a copy of the template beside a piece (egg and rescue credit) or on the
// board panel at the piece's world place (gather).
class BulletsTest : public MovesFixture {
 protected:
  void SetUp() override {
    MovesFixture::SetUp();
    OpenPlain();
  }

  platform::Scene& Scene() { return engine_->scene(); }

  GameCube* Egg(int x, int y, int type) {
    GameCube* c = board_->CubeAt(x, y);
    // EXPECT_NE and not ASSERT_NE: the fatal checks of gtest return without a value, so they do
    // not compile in a function that returns a pointer.
    EXPECT_NE(c, nullptr) << x << "," << y;
    c->SetCubeType(type, false);
    // The piece and the board are told separately, and both must get the same type and cell.
    board_->NotifyCubeTypeChanged(x, y, type, c);
    return c;
  }

  // The egg at (x, y) becomes a bullet flying to target.
  Ref<EggBulletScript> LaunchEgg(int x, int y, GameCube* target, int type) {
    GameObject* from = board_->CubeAt(x, y)->gameObject();
    GameObject* b = Scene().Instantiate(PieceTemplates::EggBullet(Scene()), from->parent());
    // The copy has the same parent as the piece, so the local position can be taken over
    // unchanged.
    b->SetLocalPosition(from->localPosition());
    // Instantiate appends "(Clone)" to the name; this puts the plain name back.
    b->SetName("eggBullet");
    auto* script = b->GetComponent<EggBulletScript>();
    // Target and type must be in place before the next step, when the flight starts and the
    // picture follows from the type: 31 shows cubeEgg1, 32 shows cubeEgg2.
    script->FlyTo(target);
    script->targetType = type;
    return script;
  }

  Ref<FruitTrappedBulletScript> LaunchCredit(int x, int y, GameCube* fruit) {
    GameObject* from = board_->CubeAt(x, y)->gameObject();
    GameObject* b = Scene().Instantiate(PieceTemplates::TrappedBullet(Scene()), from->parent());
    b->SetLocalPosition(from->localPosition());
    b->SetLocalScale({1, 1, 1});
    auto* script = b->GetComponent<FruitTrappedBulletScript>();
    // Aims at the fruit's object, not at its script, and the copy keeps its "(Clone)" name, by
    // which a test looks it up on the panel.
    script->targetCubeObj = fruit->gameObject();
    return script;
  }

  Ref<GatherBullet> LaunchGather(int x, int y, GameObject* target, int cubeType,
                                 const std::string& picture) {
    GameObject* from = board_->CubeAt(x, y)->gameObject();
    GameObject* b =
        Scene().Instantiate(PieceTemplates::GatherBulet(Scene()), from->parent()->parent());
    // The copy hangs one level higher than the piece, so a local position would mean another
    // place; the world position carries over. The small shift in z stays for the whole flight.
    Vec3 p = from->WorldPosition();
    p.z -= 0.1f;
    b->SetWorldPosition(p);
    b->SetLocalScale({1, 1, 1});
    GameObject* s = b->FindChild("s");
    EXPECT_NE(s, nullptr);
    // The picture sits on the child "s", not on the bullet itself. The guard is needed because a
    // failed EXPECT_NE goes on to this line.
    if (s != nullptr) s->GetComponent<platform::Sprite>()->spriteName = picture;
    auto* script = b->GetComponent<GatherBullet>();
    script->targetTransform = target;
    script->cubeType = cubeType;
    return script;
  }

  // A plain piece asked to die: it only counts down while pieces may move.
  Ref<GameCube> Doomed(int x, int y) {
    GameCube* c = board_->CubeAt(x, y);
    // The piece is still alive when this returns; its death takes further steps, and the returned
    // Ref then turns false.
    c->DestroyMe(0);
    return c;
  }
};

TEST_F(BulletsTest, TemplatesAreMadeOnceUnderAnInactiveHolderAndCopiesBearTheCloneName) {
  GameObject* egg = PieceTemplates::EggBullet(Scene());
  GameObject* gather = PieceTemplates::GatherBulet(Scene());
  GameObject* credit = PieceTemplates::TrappedBullet(Scene());
  ASSERT_NE(egg, nullptr);
  ASSERT_NE(gather, nullptr);
  ASSERT_NE(credit, nullptr);
  // A second request must hand back the same object, or templates would pile up with the bullets
  // fired.
  EXPECT_EQ(PieceTemplates::EggBullet(Scene()), egg);
  EXPECT_EQ(PieceTemplates::GatherBulet(Scene()), gather);
  EXPECT_EQ(PieceTemplates::TrappedBullet(Scene()), credit);
  EXPECT_EQ(egg->name(), "eggBullet");
  EXPECT_EQ(gather->name(), "GatherBulet");
  EXPECT_EQ(credit->name(), "cubeTrappedBullet");
  for (GameObject* t : {egg, gather, credit}) {
    EXPECT_EQ(t->parent(), egg->parent());
    // Inactive through the shared holder: a copy placed under an active parent runs without being
    // switched on.
    EXPECT_FALSE(t->activeInHierarchy());
  }
  // The holder stands at the top of the scene, so it belongs to no board.
  EXPECT_EQ(egg->parent()->parent(), nullptr);
  ASSERT_NE(gather->FindChild("s"), nullptr);
  EXPECT_NE(gather->FindChild("s")->GetComponent<platform::Sprite>(), nullptr);
  for (const char* light : {"powerLight1", "powerLight2", "powerLight3"}) {
    ASSERT_NE(credit->FindChild(light), nullptr) << light;
    EXPECT_EQ(credit->FindChild(light)->GetComponent<platform::Sprite>()->spriteName, light);
  }

  // The templates never run; their copies on the board do.
  Step(3);
  EXPECT_FALSE(credit->GetComponent<FruitTrappedBulletScript>()->started());
  GameObject* copy = Scene().Instantiate(credit, board_->GamePanel());
  EXPECT_EQ(copy->name(), "cubeTrappedBullet(Clone)");
  EXPECT_EQ(copy->FindChild("powerLight2")->name(), "powerLight2");
  // The target has to be set before the step: a credit whose fruit is gone ends within its first
  // step, and the copy could not be read afterwards.
  copy->GetComponent<FruitTrappedBulletScript>()->targetCubeObj =
      board_->CubeAt(4, 4)->gameObject();
  Step(1);
  EXPECT_TRUE(copy->GetComponent<FruitTrappedBulletScript>()->started());
}

// A white jewel flies from the mine's cell to its piece in 0.8 seconds,
// turning as it goes; the count of jewels in the air follows it.
TEST_F(BulletsTest, AWhiteJewelFliesToItsPieceAndTurnsIt) {
  GameObject* tmpl = PieceTemplates::WhiteJewels(Scene());
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(PieceTemplates::WhiteJewels(Scene()), tmpl);
  EXPECT_EQ(tmpl->name(), "whiteJewelBullet");
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_TRUE(platform::ProceduralArt::IsRegistered("WhiteJewelBullet"));

  GameCube* piece = board_->CubeAt(2, 5);
  // The jewel turns its piece to type 6, so the piece must start as something else for the change
  // to show.
  ASSERT_LE(piece->_type, 5);
  GameObject* b = Scene().Instantiate(tmpl, board_->GamePanel());
  EXPECT_EQ(b->name(), "whiteJewelBullet(Clone)");
  b->SetLocalPosition(board_->GetCubePosition(6, 1));
  Ref<WhiteJewelsFlyingScript> jewel = b->GetComponent<WhiteJewelsFlyingScript>();
  jewel->SetTarget(2, 5, piece);
  // Raised by hand, as this launch bypasses the board. The 0 at the end then shows that the
  // landing took one off.
  ++board_->_whiteJewelsFlying;
  Step(1);
  EXPECT_FLOAT_EQ(b->localScale().x, 60);
  // A turn of 240 degrees a second is 4 degrees in one frame of 1/60 s.
  EXPECT_NEAR(b->localEulerAngles().z, 240.0f / 60, 0.01f);
  // A flight of 0.8 s is 48 frames. With the step above this makes 25, and 25 / 48 = 0.52 lies
  // within the 0.05 allowed around one half.
  Step(24);  // half way, on a straight line
  const Vec3 from = board_->GetCubePosition(6, 1), to = piece->gameObject()->localPosition();
  // The share of the way is measured along x and then used to foretell y, which holds on a
  // straight line alone.
  const float t = (b->localPosition().x - from.x) / (to.x - from.x);
  EXPECT_NEAR(t, 0.5f, 0.05f);
  EXPECT_NEAR(b->localPosition().y, from.y + t * (to.y - from.y), 0.5f);
  EXPECT_EQ(piece->_type, board_->_data.Get(2, 5)) << "not yet turned";
  EXPECT_NE(piece->_type, 6);
  // 25 + 30 = 55 steps, past the 48 of the flight.
  Step(30);
  EXPECT_FALSE(jewel);
  EXPECT_EQ(piece->_type, 6);
  EXPECT_EQ(board_->_data.Get(2, 5), 6);
  EXPECT_EQ(board_->_whiteJewelsFlying, 0);
}

TEST_F(BulletsTest, AWhiteJewelTornDownWithItsStageLeavesNoCount) {
  board_->NotifyWhiteJewelsAt(4, 4);
  ASSERT_EQ(board_->_whiteJewelsFlying, 3);
  // Ten of about 48 frames, so the three jewels are still in the air when the stage goes.
  Step(10);
  board_->GameDestroy();
  EXPECT_EQ(board_->_whiteJewelsFlying, 0);
  EXPECT_EQ(board_->GamePanel()->FindChild("whiteJewelBullet(Clone)"), nullptr);
  board_->GameStart();
  Step(1);
  while (board_->InState(GameEngine::GAME_STATE_INIT)) Step(1);
  // Longer than a whole flight: a jewel left over from the old stage would land in this time and
  // push the count below zero.
  Step(60);
  EXPECT_EQ(board_->_whiteJewelsFlying, 0);
  EXPECT_FALSE(board_->WhiteJewelsFlying());
  // One destroyed on its own no longer holds the presses either.
  board_->NotifyWhiteJewelsAt(4, 4);
  ASSERT_EQ(board_->_whiteJewelsFlying, 3);
  // No step follows, so the count has to fall as part of the destruction itself, from 3 to 2.
  platform::DestroyImmediate(board_->GamePanel()->FindChild("whiteJewelBullet(Clone)"));
  EXPECT_EQ(board_->_whiteJewelsFlying, 2);
}

TEST_F(BulletsTest, BulletPicturesHaveDrawingsOfTheirOwn) {
  PieceTemplates::TrappedBullet(Scene());
  std::vector<std::string> names = {"powerLight1", "powerLight2", "powerLight3"};
  // With the three lights this makes 10 names, so 10 * 9 / 2 = 45 pairs are compared below.
  for (int k = 1; k <= 7; ++k) names.push_back("Fruit" + std::to_string(k) + "Gather");
  for (const auto& name : names) EXPECT_TRUE(platform::ProceduralArt::IsRegistered(name)) << name;
  // The three lights differ, and each gathered fruit shows its own kind.
  for (std::size_t a = 0; a < names.size(); ++a)
    for (std::size_t b = a + 1; b < names.size(); ++b)
      EXPECT_NE(platform::ProceduralArt::Render(names[a], 48, 48).pixels,
                platform::ProceduralArt::Render(names[b], 48, 48).pixels)
          << names[a] << " " << names[b];
}

TEST_F(BulletsTest, TwoEggBulletsToTheMarkedEggCountTwoThenNoneAndGrowItOnceAtMost) {
  GameCube* target = Egg(4, 3, 31);
  Egg(4, 4, 31);
  Egg(4, 5, 32);
  // The egg is marked in two places, on the board as the last egg and on the egg itself as due to
  // grow. Both bullets aim at it, so the second arrival must find the growth already spent.
  board_->_lastEggScript = target;
  target->_eggGrowFlag = true;
  Ref<EggBulletScript> a = LaunchEgg(4, 4, target, 31);
  Ref<EggBulletScript> b = LaunchEgg(4, 5, target, 32);
  // A plain piece asked to die waits while eggs fly.
  Ref<GameCube> doomed = Doomed(1, 1);
  EXPECT_EQ(board_->_flyEggNumber, 0);  // nothing counts before the flight starts

  Step(1);
  EXPECT_EQ(board_->_flyEggNumber, 2);
  EXPECT_TRUE(board_->HaveEggFlying());
  EXPECT_EQ(a->_sprite->spriteName, "cubeEgg1");
  EXPECT_EQ(b->_sprite->spriteName, "cubeEgg2");
  EXPECT_EQ(a->gameObject()->name(), "eggBullet");

  // Starts at 1 for the step already taken above.
  int frames = 1;
  while (a || b) {
    ASSERT_LT(frames, 60) << "the egg bullets never land";
    // Holds up to the last frame, so both bullets must land in the same step; if one came earlier,
    // the count would read 1 here.
    EXPECT_EQ(board_->_flyEggNumber, 2);
    // The count of the doomed piece must not even begin while an egg flies, or the piece could die
    // before the landing.
    EXPECT_EQ(doomed->_pendingDestroyFrameCount, 0);
    Step(1);
    ++frames;
  }
  // Half a second of flight.
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(board_->_flyEggNumber, 0);
  EXPECT_FALSE(board_->HaveEggFlying());
  ASSERT_NE(target->gameObject(), nullptr);
  EXPECT_GE(target->_type, 31);
  EXPECT_LE(target->_type, 32);  // one grade, not two
  // With the count back at 0 the countdown resumes, and 20 frames are enough for it to end.
  Step(20);
  EXPECT_FALSE(doomed);  // the held piece went on and died
}

TEST_F(BulletsTest, EggBulletLandsOnTheEggsCell) {
  GameCube* target = Egg(6, 2, 31);
  Ref<EggBulletScript> a = LaunchEgg(3, 5, target, 31);
  const Vec3 goal = target->gameObject()->localPosition();
  Vec3 last;
  // The flight ends on step 30 and takes the bullet with it, so step 29 is the last at which its
  // place can be read.
  for (int i = 0; i < 29; ++i) {
    Step(1);
    ASSERT_TRUE(a);
    last = a->gameObject()->localPosition();
  }
  EXPECT_NEAR(last.x, goal.x, 1.0f);
  EXPECT_NEAR(last.y, goal.y, 1.0f);
  Step(1);
  EXPECT_FALSE(a);
}

TEST_F(BulletsTest, EggBulletWhoseEggIsGoneAtStartEndsUncounted) {
  GameCube* target = Egg(4, 3, 31);
  Ref<EggBulletScript> a = LaunchEgg(4, 5, target, 31);
  // The egg goes after the launch but before the first step, so the flight finds no target when it
  // starts. It was never counted and so must not lower the count either, which would leave -1.
  Remove(4, 3);
  Step(1);
  EXPECT_FALSE(a);
  EXPECT_EQ(board_->_flyEggNumber, 0);
}

TEST_F(BulletsTest, EggBulletWhoseEggGoesMidFlightStillLowersTheCountOnLanding) {
  GameCube* target = Egg(4, 3, 31);
  Ref<EggBulletScript> a = LaunchEgg(4, 5, target, 31);
  Step(5);
  Remove(4, 3);
  // 5 + 10 = 15 steps, half of the 30; the next 20 carry it past the landing.
  Step(10);
  EXPECT_TRUE(a);
  EXPECT_EQ(board_->_flyEggNumber, 1);  // still on its way to where the egg was
  Step(20);
  EXPECT_FALSE(a);
  EXPECT_EQ(board_->_flyEggNumber, 0);
}

// However a flight is cut short, the count follows the bullets that are
// really in the air: the next stage never waits for a bullet of the last
// one, and a later flight still holds the pieces.
TEST_F(BulletsTest, FlightCutShortLeavesNoCountBehind) {
  enum class Cut { Destroy, DestroyImmediate, StageTornDown };
  for (Cut cut : {Cut::Destroy, Cut::DestroyImmediate, Cut::StageTornDown}) {
    // Cast to int because an enum class has no stream output of its own.
    SCOPED_TRACE(static_cast<int>(cut));
    // Opened anew on each pass, so a cut cannot pass its leftovers on to the next one.
    OpenPlain();
    GameCube* target = Egg(4, 3, 31);
    Ref<EggBulletScript> a = LaunchEgg(4, 5, target, 31);
    Step(5);
    ASSERT_EQ(board_->_flyEggNumber, 1);

    switch (cut) {
      case Cut::Destroy:
        // Destroy takes effect at the end of the frame, hence the step after it; DestroyImmediate
        // below needs none.
        platform::Destroy(a->gameObject());
        Step(1);
        break;
      case Cut::DestroyImmediate:
        platform::DestroyImmediate(a->gameObject());
        break;
      case Cut::StageTornDown:
        // The count must survive neither the teardown nor the restart: a bullet of the old stage
        // still counted would hold the pieces of the new one.
        board_->GameDestroy();
        board_->GameStart();
        Step(1);
        while (board_->InState(GameEngine::GAME_STATE_INIT)) Step(1);
        break;
    }
    EXPECT_EQ(board_->_flyEggNumber, 0);
    // Whatever is left of the old flight lands without touching the count.
    Step(40);
    EXPECT_EQ(board_->_flyEggNumber, 0);
    ASSERT_TRUE(Settle());

    // The pieces move: a doomed piece dies, and a new flight holds them.
    Ref<GameCube> doomed = Doomed(2, 2);
    Step(20);
    EXPECT_FALSE(doomed);
    GameCube* egg = Egg(5, 3, 31);
    Ref<EggBulletScript> b = LaunchEgg(5, 5, egg, 31);
    Step(1);
    EXPECT_EQ(board_->_flyEggNumber, 1);
    EXPECT_TRUE(board_->HaveEggFlying());
    // 1 + 30 = 31 steps, one more than the flight takes.
    Step(30);
    EXPECT_FALSE(b);
    EXPECT_EQ(board_->_flyEggNumber, 0);
  }
}

TEST_F(BulletsTest, RescueCreditArrivesAndCountsOnlyOnAStillTrappedFruit) {
  enum class Fruit { Trapped, Freed, Gone };
  struct Case {
    Fruit fruit;
    float startSpeed;
    int credit;  // the fruit's credit after the bullet
  };
  const Case cases[] = {{Fruit::Trapped, 400, 1},
                        {Fruit::Trapped, 0, 1},  // no speed at all still gets there
                        {Fruit::Freed, 400, 0},
                        {Fruit::Gone, 400, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fruit));
    SCOPED_TRACE(c.startSpeed);
    OpenPlain();
    GameCube* fruit = board_->CubeAt(7, 6);
    Ref<GameCube> fruitRef(fruit);
    fruit->SetTrapped(GameCube::TRAPPED_TYPE_1, 3);
    // Clears the flag alone, so that the fruit stays in its cell and its credit can still be read
    // afterwards.
    if (c.fruit == Fruit::Freed) fruit->_trapped = false;
    Ref<FruitTrappedBulletScript> bullet = LaunchCredit(1, 1, fruit);
    bullet->speed = c.startSpeed;
    // Read before the fruit may be removed, as its object cannot be asked afterwards.
    const Vec3 goal = fruit->gameObject()->localPosition();
    // Removed after the launch, so the bullet did have a target and loses it before its first
    // step.
    if (c.fruit == Fruit::Gone) Remove(7, 6);
    GameObject* panel = board_->GamePanel();
    ASSERT_NE(panel->FindChild("cubeTrappedBullet(Clone)"), nullptr);

    // Starting values that let the first frame pass both comparisons.
    float lastDistance = 1e9f, lastStride = 0;
    int frames = 0;
    while (bullet) {
      // A bullet with start speed 0 reaches the fruit only if it gathers speed; the limit makes a
      // failure of the test out of one that never arrives.
      ASSERT_LT(frames, 300) << "the credit never lands";
      const Vec3 before = bullet->gameObject()->localPosition();
      Step(1);
      ++frames;
      // The step may have ended the flight, and then there is no position left to read.
      if (!bullet) break;
      const Vec3 now = bullet->gameObject()->localPosition();
      const float stride = (now - before).Length();
      EXPECT_GE(stride, lastStride);  // it only speeds up
      lastStride = stride;
      const float distance = (goal - now).Length();
      // The small slack takes up rounding; apart from that the bullet may not move away from the
      // fruit.
      EXPECT_LT(distance, lastDistance + 1e-3f);
      lastDistance = distance;
    }
    if (c.fruit == Fruit::Gone) {
      // Without a fruit the first step ends the bullet, so it never travels at all.
      EXPECT_EQ(frames, 1);
    }
    EXPECT_EQ(panel->FindChild("cubeTrappedBullet(Clone)"), nullptr);
    if (c.fruit != Fruit::Gone) {
      ASSERT_TRUE(fruitRef);
      EXPECT_EQ(fruit->_trappedCredit, c.credit);
    }
    // A few frames more, in which a second credit from the same bullet would show.
    Step(5);
    if (fruitRef) {
      EXPECT_EQ(fruit->_trappedCredit, c.credit);  // counted once
    }
  }
}

TEST_F(BulletsTest, RescueCreditLightsTurnByTheirOwnSpeeds) {
  GameCube* fruit = board_->CubeAt(7, 6);
  fruit->SetTrapped(GameCube::TRAPPED_TYPE_1, 3);
  // Launched from a far corner so that the bullet is still flying after the six steps.
  Ref<FruitTrappedBulletScript> bullet = LaunchCredit(0, 1, fruit);
  Step(6);
  ASSERT_TRUE(bullet);
  const float seconds = 6.0f / 60.0f;
  // Degrees a second times 0.1 s: 5, -3 and 0 degrees. The negative turn is expected as -3, not as
  // 357.
  const float turns[] = {50 * seconds, -30 * seconds, 0};
  const Ref<platform::Sprite> lights[] = {bullet->spriteLight1, bullet->spriteLight2,
                                          bullet->spriteLight3};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(lights[k]) << k;
    EXPECT_NEAR(lights[k]->gameObject()->localEulerAngles().z, turns[k], 1e-3f) << k;
    EXPECT_EQ(lights[k]->depth(), 60);
  }
}

TEST_F(BulletsTest, GatherBulletFliesFortyStepsToItsCounterAndCountsOnce) {
  GameTopBannerView* banner = GameTopBannerView::GetInstance();
  ASSERT_NE(banner, nullptr);
  ASSERT_TRUE(banner->_gatherFruit2);
  // The counter is only the place to fly to. What gets counted follows from the type 48, which
  // raises the flower number.
  GameObject* counter = banner->_gatherFruit2->gameObject();
  StageManager* stages = StageManager::GetInstance();
  const int before = stages->FlowerNum();
  Ref<GatherBullet> bullet = LaunchGather(2, 3, counter, 48, "cubeFlower3");
  const Vec3 start = bullet->gameObject()->WorldPosition();
  const Vec3 goal = counter->WorldPosition();

  // Runs from step 1 to 39, the frames in which the bullet is still in the air and nothing may be
  // counted yet.
  for (int step = 1; step < GatherBullet::FLY_FRAMES; ++step) {
    Step(1);
    ASSERT_TRUE(bullet) << step;
    EXPECT_TRUE(board_->HaveGatherBulletFlying()) << step;
    EXPECT_EQ(stages->FlowerNum(), before) << step;
    // Shrinks evenly towards 0.6: step 1 gives 39 * 0.6 / 40 + 0.6 = 1.185, and step 39 gives
    // 0.615.
    const float scale = (40.0f - static_cast<float>(step)) * 0.6f / 40.0f + 0.6f;
    EXPECT_NEAR(bullet->gameObject()->localScale().x, scale, 1e-4f) << step;
    EXPECT_FLOAT_EQ(bullet->gameObject()->WorldPosition().z, start.z) << step;
  }
  // The banner may still be sliding in: aim at where the counter is now.
  const Vec3 last = bullet->gameObject()->WorldPosition();
  const Vec3 now = counter->WorldPosition();
  const float left = std::hypot(now.x - last.x, now.y - last.y);
  // One step before the landing less than a tenth of the way may be left, so the bullet does not
  // jump to its counter at the end.
  EXPECT_LT(left, 0.1f * std::hypot(goal.x - start.x, goal.y - start.y));

  // Step 40 lands, ends the bullet and counts the flower; the ten steps after it must not count
  // again.
  Step(1);
  EXPECT_FALSE(bullet);
  EXPECT_FALSE(board_->HaveGatherBulletFlying());
  EXPECT_EQ(stages->FlowerNum(), before + 1);
  Step(10);
  EXPECT_EQ(stages->FlowerNum(), before + 1);
}

TEST_F(BulletsTest, GatherBulletWithoutItsCounterStaysPutAndStillCounts) {
  StageManager* stages = StageManager::GetInstance();
  const int before = stages->FlowerNum();
  Ref<GatherBullet> bullet = LaunchGather(2, 3, nullptr, 48, "cubeFlower3");
  const Vec3 start = bullet->gameObject()->WorldPosition();
  // The flight lasts its 40 steps even with nowhere to go, so the flower is counted on the last
  // one and is not lost with the missing counter.
  Step(GatherBullet::FLY_FRAMES - 1);
  ASSERT_TRUE(bullet);
  EXPECT_NEAR(bullet->gameObject()->WorldPosition().x, start.x, 1e-3f);
  Step(1);
  EXPECT_EQ(stages->FlowerNum(), before + 1);
}

TEST_F(BulletsTest, FlightsInTheAirGoWithTheirStage) {
  GameTopBannerView* banner = GameTopBannerView::GetInstance();
  ASSERT_TRUE(banner != nullptr && banner->_gatherFruit2);
  StageManager* stages = StageManager::GetInstance();
  GameCube* fruit = board_->CubeAt(7, 6);
  fruit->SetTrapped(GameCube::TRAPPED_TYPE_1, 3);
  Ref<GatherBullet> gather = LaunchGather(2, 3, banner->_gatherFruit2->gameObject(), 48, "s");
  Ref<FruitTrappedBulletScript> credit = LaunchCredit(1, 1, fruit);
  Step(2);
  EXPECT_TRUE(board_->TrapBulletFlying());
  EXPECT_TRUE(board_->HaveGatherBulletFlying());

  board_->GameDestroy();
  // Checked with no step in between: GameDestroy itself has to end the flights, not the end of a
  // later frame.
  EXPECT_FALSE(gather);
  EXPECT_FALSE(credit);
  EXPECT_FALSE(board_->TrapBulletFlying());
  EXPECT_FALSE(board_->HaveGatherBulletFlying());
  board_->GameStart();
  Step(1);
  while (board_->InState(GameEngine::GAME_STATE_INIT)) Step(1);
  // Read after the restart, so the comparison is with the new stage's own number.
  const int flowers = stages->FlowerNum();
  // 45 steps, past the 40 a gather bullet needs, so a survivor would have landed and counted.
  Step(GatherBullet::FLY_FRAMES + 5);
  EXPECT_EQ(stages->FlowerNum(), flowers);  // nothing of the old stage counts here
}

// Objects of the scene that carry the bare behaviours, on an engine alone.
class LooseBulletTest : public ::testing::Test {
 protected:
  void SetUp() override { UserManager::ResetInstance(); }
  void TearDown() override {
    // The engine goes first, so the objects in its scene are gone before the user data is reset.
    // Resetting both before and after keeps coins from passing between tests.
    engine_.reset();
    UserManager::ResetInstance();
  }
  platform::Scene& Scene() { return engine_->scene(); }
  std::unique_ptr<platform::Engine> engine_ = std::make_unique<platform::Engine>();
};

TEST_F(LooseBulletTest, FloatingItemNeverStraysMoreThanTwelveUnits) {
  const Vec3 home{100, 50, 3};
  GameObject* item = Scene().CreateObject("Item");
  item->SetLocalPosition(home);
  item->AddComponent<GatherItemFloat>();
  engine_->Step();  // the first step only sets out
  EXPECT_EQ(item->localPosition(), home);
  float widest = 0;
  // 4000 frames are a little over a minute, enough for a drift that builds up slowly to cross the
  // limit.
  for (int i = 0; i < 4000; ++i) {
    engine_->Step();
    const Vec3 off = item->localPosition() - home;
    ASSERT_LE(std::abs(off.x), 12.0f) << i;
    ASSERT_LE(std::abs(off.y), 12.0f) << i;
    // Compared exactly, since the drift must leave z alone.
    ASSERT_EQ(off.z, 0.0f) << i;
    widest = std::max({widest, std::abs(off.x), std::abs(off.y)});
  }
  EXPECT_GT(widest, 1.0f);  // it does drift
}

TEST_F(LooseBulletTest, CoinScoreBulletRisesHomesAndPaysOnStepHundred) {
  UserManager* user = UserManager::GetInstance();
  const int coins = user->Corns();
  GameObject* o = Scene().CreateObject("CoinScore");
  o->SetLocalPosition({40, -100, 2});
  auto* bullet = o->AddComponent<CubeBuletScript>();
  auto* score = o->AddComponent<ScoreBulet>();
  score->SetScore(25);
  // The label is a child made before the first step, which is when the score is written into it.
  GameObject* labelObject = Scene().CreateObject("ScoreLabel", o);
  auto* label = labelObject->AddComponent<platform::Label>();
  Ref<GameObject> ref(o);

  engine_->Step();
  // Read after the first step. The wait may be anything from 10 to 19 frames, so the numbers below
  // are worked out from it and not fixed.
  const int wait = bullet->WAIT_FRAMES;
  EXPECT_GE(wait, 10);
  EXPECT_LE(wait, 19);
  EXPECT_EQ(label->text, "25");
  EXPECT_FLOAT_EQ(o->localScale().x, 0.99f);
  EXPECT_FLOAT_EQ(o->localPosition().y, -98.0f);
  // Together with the step above this makes wait - 1 steps of rising, 2 units each: a wait of 10
  // gives 9 steps and y = -100 + 18 = -82.
  for (int n = 2; n < wait; ++n) engine_->Step();
  EXPECT_FLOAT_EQ(o->localPosition().y, -100.0f + 2.0f * static_cast<float>(wait - 1));
  EXPECT_FLOAT_EQ(o->localPosition().x, 40.0f);

  // The goal of the flight is the point (-275, 431), so adding 275 and taking off 431 gives the
  // offsets left.
  float lastGap = std::hypot(o->localPosition().x + 275, o->localPosition().y - 431);
  // Goes on from step number wait to the last one before FLY_FRAMES. A longer wait leaves fewer
  // frames for the flight, yet the arrival time stays the same.
  for (int n = wait; n < CubeBuletScript::FLY_FRAMES; ++n) {
    engine_->Step();
    ASSERT_TRUE(ref) << n;
    const float gap = std::hypot(o->localPosition().x + 275, o->localPosition().y - 431);
    EXPECT_LE(gap, lastGap) << n;
    lastGap = gap;
    EXPECT_FLOAT_EQ(o->localPosition().z, 2.0f);
  }
  EXPECT_LT(lastGap, 1.0f);
  // The bullet is already less than a unit from its goal but has not paid: the coins come with the
  // last step, in which the object also ends.
  EXPECT_EQ(user->Corns(), coins);
  engine_->Step();
  EXPECT_EQ(user->Corns(), coins + 25);
  EXPECT_FALSE(ref);
}

}  // namespace

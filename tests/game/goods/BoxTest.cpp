/*
 * Follows a box of eggs through filling, flying to a target, going back to its pool and being
 * carried. Boxes come from the fixture's MakeBox, whose egg displays start hidden, so a stored egg
 * shows up as its slot's display switched on at the egg's level. The pooled tests switch the built
 * box off, use it as a template and work on the copy from GetPoolObj, stepping frames to advance
 * the flight. The follow test plays the carrier itself by handing the box PileStep objects.
 */
#include <gtest/gtest.h>

#include "game/goods/GoodsFixture.h"
#include "goods/StackFollow.h"
#include "platform/math/Math.h"
#include "runtime/pool/PoolMgr.h"

namespace {

using engine::Vec3;

class BoxTest : public farmtest::GoodsFixture {
 protected:
  // Relies on MakeBox's layout: the slots are the root's first children, in order, and the egg is
  // the first child of its slot. A child added ahead of them would shift this lookup.
  static EggBase* Display(Box* box, int slot) {
    return box->transform().GetChild(slot)->GetChild(0)->gameObject().GetComponent<EggBase>();
  }
};

TEST_F(BoxTest, FourSlotsTakeFourEggsAndRefuseTheFifth) {
  Box* box = MakeBox(4);
  box->transform().setPosition({0.f, 1.f, 0.f});
  box->Init();
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_FALSE(box->BoxIsFull());
    // Read before AddEgg, because a successful add moves the free place on to the next slot.
    EXPECT_EQ(box->GetLastPos(), Display(box, slot)->transform().position()) << "the next egg's place";
    EXPECT_TRUE(box->AddEgg(2));
    EggBase* egg = Display(box, slot);
    EXPECT_TRUE(egg->gameObject().activeSelf());
    EXPECT_EQ(egg->EggLevel(), 2);
    // The fixture prices an egg at 10 times its level, so level 2 gives 20.
    EXPECT_EQ(egg->CreateMoenyPrice(), 20);
    EXPECT_TRUE(egg->transform().Find("Level2")->gameObject().activeSelf());
    EXPECT_FALSE(egg->transform().Find("Level1")->gameObject().activeSelf());
  }
  EXPECT_TRUE(box->BoxIsFull());
  // The fifth egg is level 1 while the slots hold level 2, so an overwritten slot would show in
  // the loop below.
  EXPECT_FALSE(box->AddEgg(1));
  EXPECT_TRUE(box->BoxIsFull());
  EXPECT_EQ(box->NowPutCount(), 4);
  ASSERT_EQ(box->eggList.size(), 4u);
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(box->eggList[slot].get(), Display(box, slot));
    EXPECT_EQ(Display(box, slot)->EggLevel(), 2) << "the refused egg changed nothing";
  }
}

TEST_F(BoxTest, ASwallowedBoxShrinksIntoTheTruckThenComesBackEmptyWithItsPricesReadable) {
  Box* templ = MakeBox(3);
  templ->gameObject().SetActive(false);
  PoolMgr* pools = game->poolMgr();
  auto pool = pools->CreatePool(templ, nullptr, 1);
  Box* box = pools->GetPoolObj(templ);
  ASSERT_NE(box, nullptr);
  const Vec3 scale = box->transform().localScale();
  box->AddEgg(1);
  box->AddEgg(2);
  box->transform().setEulerAngles({0.f, 45.f, 0.f});  // turned on the farmer's pile

  box->ResetRotation();
  EXPECT_NEAR(engine::math::Angle(box->transform().forward(), engine::math::Forward), 0.f, 0.01f);
  // Turned once more, so the angle check after the flight cannot pass merely because of the
  // ResetRotation call above.
  box->transform().setEulerAngles({0.f, 45.f, 0.f});
  int arrived = 0;
  box->SetMove({5.f, 2.f, 0.f}, [&] {
    ++arrived;
    box->SetReset();
  }, true);
  Frames(15);  // a quarter of a second into the half-second flight
  EXPECT_LT(box->transform().localScale().x, scale.x);
  EXPECT_GT(box->transform().localScale().x, 0.f);
  // 15 + 30 frames make 0.75 s, past the end of the flight, so the callback has run and its
  // SetReset has returned the box.
  Frames(30);

  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(pool->SleepCount(), 1);
  EXPECT_FALSE(box->gameObject().activeSelf());
  EXPECT_EQ(box->NowPutCount(), 0);
  EXPECT_EQ(box->transform().localScale(), scale);
  EXPECT_NEAR(engine::math::Angle(box->transform().forward(), engine::math::Forward), 0.f, 0.01f);
  for (int slot = 0; slot < 3; ++slot) EXPECT_FALSE(Display(box, slot)->gameObject().activeSelf());
  // The reset zeroes the put count and hides the displays but keeps the two list entries, so the
  // prices of levels 1 and 2 can still be read from a box already back in its pool.
  ASSERT_EQ(box->eggList.size(), 2u);
  EXPECT_EQ(box->eggList[0]->CreateMoenyPrice(), 10);
  EXPECT_EQ(box->eggList[1]->CreateMoenyPrice(), 20);
}

TEST_F(BoxTest, ABoxHandedBackMidFlightDoesNotLandLater) {
  Box* templ = MakeBox(1);
  templ->gameObject().SetActive(false);
  PoolMgr* pools = game->poolMgr();
  pools->CreatePool(templ, nullptr, 1);
  Box* box = pools->GetPoolObj(templ);
  int landed = 0;
  box->SetMove({3.f, 0.f, 0.f}, [&] { ++landed; });
  Frames(10);
  box->SetReset();
  Box* again = pools->GetPoolObj(templ);
  // The checks below mean something only if the pool hands out the same object, since a leftover
  // flight would then move its new user.
  ASSERT_EQ(again, box);
  // Set well away from the old target at x = 3, so a flight still running during the next 60
  // frames would be seen.
  again->transform().setPosition({-1.f, 0.f, 0.f});
  Frames(60);
  EXPECT_EQ(landed, 0);
  EXPECT_EQ(again->transform().position(), Vec3(-1.f, 0.f, 0.f));
}

TEST_F(BoxTest, ABoxWithoutSlotsIsReportedAndWorksWithOne) {
  farmtest::LogCapture log;
  Box* box = MakeBox(1);
  // Zeroed before Init, which reports the bad count once and falls back to one slot; MakeBox(1)
  // supplies the display that slot needs.
  box->m_maxPutCount = 0;
  box->Init();
  EXPECT_TRUE(log.Contains(Box::kBadMaxPutCountMessage));
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  EXPECT_TRUE(box->AddEgg(1));
  EXPECT_FALSE(box->AddEgg(1));
  EXPECT_EQ(box->NowPutCount(), 1);
}

// A box has work only while it follows its anchor: piled or handed back it leaves the frame, and
// being carried again brings it back, following from the first frame.
TEST_F(BoxTest, ABoxNeverUpdatesItselfAndFollowsOnlyWhileCarried) {
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  anchor->transform().setPosition({4.f, 1.f, 0.f});
  Box* box = MakeBox(2);
  // With both bounds at 1 a single step covers the whole way, which allows exact position
  // comparisons.
  box->m_minLerpSpeed = box->m_maxLerpSpeed = 1.f;
  const auto carrierStep = [&] {
    StackFollow::PileStep step(anchor->transform());
    box->StepFollow(step);
  };
  box->SetUpdatePos(&anchor->transform(), 0.f, {10, 0});
  box->SetFollowState(true);
  const Vec3 before = box->transform().position();
  Frames(2);
  EXPECT_EQ(box->transform().position(), before) << "a box is moved by its carrier, never by itself";
  carrierStep();
  EXPECT_EQ(box->transform().position(), anchor->transform().position());

  box->SetFollowState(false);  // put down on a pile
  anchor->transform().setPosition({-3.f, 1.f, 2.f});
  carrierStep();
  EXPECT_NE(box->transform().position(), anchor->transform().position()) << "a piled box stays where it is";

  box->SetFollowState(true);  // picked up again
  carrierStep();
  EXPECT_EQ(box->transform().position(), anchor->transform().position());
}

}  // namespace

/*
 * Checks how a chicken switches between its models, passes its state to the animator of the model
 * shown, and returns to its pool. SetLevelShow has to come before ChangeState, because it selects
 * the animator that receives the integer "State".
 */
#include <gtest/gtest.h>

#include "game/farm/ChickenFixture.h"
#include "runtime/pool/PoolMgr.h"

namespace {

class ChickenBaseTest : public farmtest::ChickenFixture {};

TEST_F(ChickenBaseTest, ATypeShowsItsModelAndDrivesItsAnimatorAndAnUnknownTypeHidesAll) {
  ChickenBase* chicken = MakeChicken({1, 2});
  chicken->Init();
  EXPECT_FALSE(Shown(chicken, 1) || Shown(chicken, 2));

  chicken->SetLevelShow(2);
  EXPECT_TRUE(Shown(chicken, 2));
  EXPECT_FALSE(Shown(chicken, 1));
  EXPECT_EQ(chicken->ChickenLevel(), 2);
  EXPECT_EQ(chicken->m_anim.get(), AnimOf(chicken, 2));

  chicken->ChangeState(EChickenState::Rest);
  // The animator gets the number of the enumerator: 3 for Rest, 1 for Eat.
  EXPECT_EQ(AnimOf(chicken, 2)->GetInteger("State"), 3);
  chicken->ChangeState(EChickenState::Eat);
  EXPECT_EQ(AnimOf(chicken, 2)->GetInteger("State"), 1);

  chicken->SetLevelShow(7);
  EXPECT_FALSE(Shown(chicken, 1) || Shown(chicken, 2));
  EXPECT_EQ(chicken->ChickenLevel(), 2) << "an unknown type keeps the type";
}

TEST_F(ChickenBaseTest, TheSameStateIsLeftAloneUnlessForcedAndNoneNeverTouchesTheAnimator) {
  ChickenBase* chicken = MakeChicken({1});
  chicken->SetLevelShow(1);
  engine::Animator* anim = AnimOf(chicken, 1);
  chicken->ChangeState(EChickenState::Egg);
  EXPECT_EQ(anim->GetInteger("State"), 2);

  anim->SetInteger("State", 9);  // the animator restarted elsewhere
  chicken->ChangeState(EChickenState::Egg);
  // The 9 survives, so a repeat is judged by the state the chicken remembers, not by what the
  // animator holds. Forcing writes it again.
  EXPECT_EQ(anim->GetInteger("State"), 9);
  chicken->ChangeState(EChickenState::Egg, true);
  EXPECT_EQ(anim->GetInteger("State"), 2);

  chicken->ChangeState(EChickenState::None);
  EXPECT_EQ(chicken->m_nowState, EChickenState::None);
  // None is remembered by the chicken, but the animator keeps the 2 of Egg.
  EXPECT_EQ(anim->GetInteger("State"), 2);
}

TEST_F(ChickenBaseTest, AResetChickenGoesBackToItsPoolWithoutAState) {
  ChickenBase* templ = MakeChicken({1});
  templ->gameObject().SetActive(false);
  auto pool = game->poolMgr()->CreatePool(templ, nullptr, 1);
  ChickenBase* chicken = game->poolMgr()->GetPoolObj(templ);
  chicken->SetLevelShow(1);
  chicken->ChangeState(EChickenState::Idle);
  chicken->SetReset();
  EXPECT_EQ(chicken->m_nowState, EChickenState::None);
  // The pool was made with one chicken, which was taken out above; a count of one means that same
  // object came back.
  EXPECT_EQ(pool->SleepCount(), 1);
  EXPECT_FALSE(chicken->gameObject().activeSelf());
}

}  // namespace

/*
 * Checks how an egg display picks one of its per-level models: Init leaves them hidden, and
 * SetLevelShow shows the matching one and takes over that level's coin count and price.
 */
#include <gtest/gtest.h>

#include "game/goods/GoodsFixture.h"

namespace {

class EggBaseTest : public farmtest::GoodsFixture {};

TEST_F(EggBaseTest, ALevelShowsItsModelAndPriceAndALevelWithoutAnEntryHidesEverything) {
  EggBase* egg = MakeEgg(engine::GameObject::Create("Egg"), {1, 2, 3});
  auto shown = [&](int level) { return egg->transform().Find("Level" + std::to_string(level))->gameObject().activeSelf(); };
  egg->Init();
  EXPECT_FALSE(shown(1) || shown(2) || shown(3));

  egg->SetLevelShow(2);
  EXPECT_TRUE(shown(2));
  EXPECT_FALSE(shown(1) || shown(3));
  EXPECT_EQ(egg->CraeteMoneyNumber(), 2);
  EXPECT_EQ(egg->CreateMoenyPrice(), 20);
  EXPECT_EQ(egg->EggLevel(), 0) << "the level shown is not the egg's level";

  // None of the entries 1 to 3 matches 9, so the models hide, but count and price stay at level
  // 2's values.
  egg->SetLevelShow(9);
  EXPECT_FALSE(shown(1) || shown(2) || shown(3));
  EXPECT_EQ(egg->CraeteMoneyNumber(), 2);
  EXPECT_EQ(egg->CreateMoenyPrice(), 20);
}

}  // namespace

// A pile of at most m_maxBoxCount boxes: once it is full the eggs wait at the laying point, a batch
// waiting there keeps the chickens from the next feed, the "full" sign shows over the pile, and a
// box taken lets everything go on. No egg laid is lost on the way.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/FarmFixture.h"
#include "game/farm/rack/RackFixture.h"

namespace {

using racktest::RackFixture;

class RackPileLimitTest : public RackFixture {
 protected:
  // Two boxes of four slots (eight eggs), three chickens laying every 5 s, eggs leaving every 0.3 s.
  void Build() {
    parts = AddRack("Rack");
    rack = parts.rack;
    rack->m_maxBoxCount = 2;
    rack->m_nextEggShowTime = 0.3f;
    sign = Child(&rack->gameObject(), "FullSign");
    sign->SetActive(false);
    rack->m_fullSignObj = sign;
    Open();
  }

  // The farmer's box hand-over: he lowers the offered count, then takes the top box.
  Box* TakeBox() {
    if (rack->IsBoxEmpty()) return nullptr;
    rack->NowBoxCount(rack->NowBoxCount() - 1);
    return rack->GetPlayerBox();
  }

  // Runs `seconds`, counting the eggs laid (every chicken lays one as a countdown ends).
  void Run(double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      const bool eating = rack->m_isEat;
      Frames(1);
      if (eating && !rack->m_isEat) laid += static_cast<int>(rack->m_chickenList.size());
      EXPECT_LE(static_cast<int>(rack->m_arrangeBoxesList.size()), 2) << "the pile never grows past its most boxes";
      EXPECT_LE(static_cast<int>(rack->m_eggStack.size()), 2 * rack->MaxWaitingEggs()) << "at most two batches wait";
    }
  }

  int EggsTaken() const {
    int eggs = 0;
    for (const Box* box : taken) eggs += box->NowPutCount();
    return eggs;
  }

  racktest::RackParts parts;
  AreaRack* rack = nullptr;
  engine::GameObject* sign = nullptr;
  std::vector<Box*> taken;
  int laid = 0;
};

TEST_F(RackPileLimitTest, AFullPileHoldsTheEggsAndTheFeedUntilABoxIsTaken) {
  Build();
  ASSERT_EQ(rack->m_pileEggCapacity, 8);
  HandOver(rack, 5);
  Run(40.0);
  // Batches 1 and 2 filled six slots and batch 3 the last two; its third egg waits, batch 4 joined
  // it (one waiting egg is less than a batch), and batch 5 waits for them: four eggs and a feed.
  EXPECT_EQ(laid, 12);
  EXPECT_EQ(EggsInBoxes(rack), 8);
  EXPECT_EQ(rack->m_arrangeBoxesList.size(), 2u);
  EXPECT_EQ(rack->m_eggStack.size(), 4u);
  EXPECT_EQ(rack->m_nowFeedCount, 1) << "the last feed waits in the store";
  EXPECT_FALSE(rack->m_isEat);
  EXPECT_TRUE(rack->IsBoxFull());
  EXPECT_TRUE(sign->activeSelf()) << "the full sign shows";
  EXPECT_NEAR(sign->transform().position().y, rack->m_createBoxTra->position().y + 2 * 0.6f, 1e-5f) << "over the pile's top";
  EXPECT_EQ(rack->m_nowChickenState, EChickenState::Idle) << "the chickens wait";

  taken.push_back(TakeBox());
  ASSERT_TRUE(taken.back());
  EXPECT_FALSE(rack->IsBoxFull());
  EXPECT_FALSE(sign->activeSelf());
  Run(1.0);
  EXPECT_TRUE(rack->m_isEat) << "the eggs left, so the waiting feed is taken";
  Run(20.0);
  // The four waiting eggs refilled the pile and the fifth batch waits whole.
  EXPECT_EQ(laid, 15);
  EXPECT_EQ(EggsInBoxes(rack), 8);
  EXPECT_EQ(rack->m_eggStack.size(), 3u);
  EXPECT_TRUE(sign->activeSelf());

  // Nothing laid is lost: it is boxed (on the pile or taken) or still waits to leave.
  EXPECT_EQ(laid, EggsInBoxes(rack) + EggsTaken() + static_cast<int>(rack->m_eggStack.size()));
  while (Box* box = TakeBox()) taken.push_back(box);
  Run(10.0);
  EXPECT_TRUE(rack->m_eggStack.empty());
  EXPECT_EQ(laid, 15);
  EXPECT_EQ(laid, EggsInBoxes(rack) + EggsTaken()) << "every egg laid is boxed";
  EXPECT_FALSE(sign->activeSelf());
}

TEST_F(RackPileLimitTest, APileWithRoomForNoBoxIsReportedAndHoldsTheDefault) {
  parts = AddRack("Rack");
  parts.rack->m_maxBoxCount = 0;
  farmtest::LogCapture log;
  Open();
  EXPECT_TRUE(log.Contains(AreaRack::kBadMaxBoxCountMessage));
  EXPECT_EQ(parts.rack->m_maxBoxCount, AreaRack::kDefaultMaxBoxCount);
  EXPECT_EQ(parts.rack->m_pileEggCapacity, AreaRack::kDefaultMaxBoxCount * 4);
}

}  // namespace

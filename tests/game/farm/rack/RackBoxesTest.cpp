// The box pile: eggs landing in the top box, new boxes stacked above the ones already started,
// boxes taken by the farmer, and no egg lost however close together the eggs arrive.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/farm/rack/RackFixture.h"

namespace {

using engine::Vec3;
using racktest::RackFixture;

constexpr float kBoxThickness = 0.6f;  // the box template's

class RackBoxesTest : public RackFixture {
 protected:
  void Build(int boxSlots, float eggInterval = 0.8f) {
    parts = AddRack("Rack", {.boxSlots = boxSlots});
    parts.rack->m_nextEggShowTime = eggInterval;
    Open();
    rack = parts.rack;
  }

  // Feeds `feeds` feeds one after the other and waits until every egg they give lies in a box.
  void LayAndBox(int feeds) {
    const int eggs = EggsInBoxes(rack) + feeds * static_cast<int>(rack->m_chickenList.size());
    HandOver(rack, feeds);
    ASSERT_TRUE(RunUntil([&] { return EggsInBoxes(rack) >= eggs && !rack->m_isEat; }, 10.0 * feeds + 5.0));
    Frames(30);
    ASSERT_EQ(EggsInBoxes(rack), eggs) << "every egg laid lies in a box";
  }

  // The farmer's box hand-over: he lowers the offered count, then takes the top box.
  Box* TakeBox() {
    rack->NowBoxCount(rack->NowBoxCount() - 1);
    return rack->GetPlayerBox();
  }

  Vec3 PileAt(int index) const {
    return rack->m_createBoxTra->position() + Vec3(0.f, kBoxThickness * static_cast<float>(index), 0.f);
  }

  // Each box of the pile, bottom first: its eggs, and that it lies at its place in the pile.
  void ExpectPile(const std::vector<int>& eggs, const std::string& when) {
    ASSERT_EQ(rack->m_arrangeBoxesList.size(), eggs.size()) << when;
    EXPECT_EQ(rack->m_boxesList.size(), eggs.size()) << when << ": every box holding an egg is offered";
    EXPECT_EQ(rack->NowBoxCount(), static_cast<int>(eggs.size())) << when;
    for (std::size_t k = 0; k < eggs.size(); ++k) {
      const Box* box = rack->m_arrangeBoxesList[k].get();
      EXPECT_EQ(box->NowPutCount(), eggs[k]) << when << ", box " << k;
      EXPECT_EQ(box->transform().position(), PileAt(static_cast<int>(k))) << when << ", box " << k;
      EXPECT_EQ(rack->m_boxesList[k].get(), box) << when << ", box " << k;
    }
  }

  racktest::RackParts parts;
  AreaRack* rack = nullptr;
};

TEST_F(RackBoxesTest, AFullTopBoxGetsANewBoxAboveIt) {
  Build(2);
  LayAndBox(1);
  ExpectPile({2, 1}, "three eggs into boxes of two");
  EXPECT_TRUE(rack->m_arrangeBoxesList[0]->BoxIsFull());
  LayAndBox(1);
  ExpectPile({2, 2, 2}, "three more");
  EXPECT_EQ(rack->m_arrangeBoxesList[2]->eggList[1]->EggLevel(), 1) << "eggs of the chickens' type";
}

TEST_F(RackBoxesTest, TheNextEggAfterThePartTopBoxWasTakenStartsANewTopBox) {
  Build(4);
  LayAndBox(1);
  ExpectPile({3}, "one feed");
  Box* taken = TakeBox();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->NowPutCount(), 3) << "a box that is not full can be taken";
  ExpectPile({}, "the only box taken");
  LayAndBox(1);
  ExpectPile({3}, "a new box on the empty pile");
  EXPECT_NE(rack->m_arrangeBoxesList[0].get(), taken);

  LayAndBox(1);
  ExpectPile({4, 2}, "the box filled, the rest above it");
  TakeBox();
  ExpectPile({4}, "the part top box taken");
  LayAndBox(1);
  ExpectPile({4, 3}, "the full box below gets a new box above it");
}

// Eggs that reach the end of the conveyor close together (a short egg interval, a long frame) each
// hold the slot they are aimed at: none aims at a slot another already holds, boxes never share a
// height, and every egg lands in a box.
struct CloseEggsCase {
  const char* name;
  int boxSlots;
  float eggInterval;
  bool longFrameAtArrival;
  friend void PrintTo(const CloseEggsCase& c, std::ostream* os) { *os << c.name; }
};

class RackCloseEggsTest : public RackBoxesTest, public ::testing::WithParamInterface<CloseEggsCase> {};

TEST_P(RackCloseEggsTest, NoEggIsLostAndEveryBoxHasItsOwnPlace) {
  const CloseEggsCase& c = GetParam();
  Build(c.boxSlots, c.eggInterval);
  // The first batch goes in at the usual pace; the close batches come after it, so the last free
  // slot of a part box and a new box are both aimed at by eggs in flight together.
  rack->m_nextEggShowTime = 0.8f;
  LayAndBox(1);
  rack->m_nextEggShowTime = c.eggInterval;

  for (int batch = 0; batch < 3; ++batch) {
    const int eggs = EggsInBoxes(rack) + 3;
    HandOver(rack, 1);
    ASSERT_TRUE(RunUntil([&] { return !rack->m_eggStack.empty(); }, 7.0));
    ASSERT_TRUE(RunUntil([&] { return rack->m_eggStack.empty(); }, 3.0)) << "every egg left";
    if (c.longFrameAtArrival) {
      // Every egg of the batch rides the conveyor for 2 s; one long frame brings them all to its end.
      world().RunFor(1.85);
      world().Step(1.f / 3.f);
    }
    ASSERT_TRUE(RunUntil([&] { return EggsInBoxes(rack) == eggs; }, 4.0)) << "batch " << batch;
    Frames(30);
    EXPECT_EQ(EggsInBoxes(rack), eggs) << "batch " << batch;
  }

  const int eggs = 12;
  std::vector<int> pile;
  for (int left = eggs; left > 0; left -= c.boxSlots) pile.push_back(left < c.boxSlots ? left : c.boxSlots);
  ExpectPile(pile, "four batches of three");
  for (const auto& box : rack->m_arrangeBoxesList) EXPECT_EQ(box->eggList.size(), static_cast<std::size_t>(box->NowPutCount()));
  for (int count : rack->m_boxEggsInFlight) EXPECT_EQ(count, 0) << "nothing is still aimed at a box";
}

INSTANTIATE_TEST_SUITE_P(, RackCloseEggsTest,
                         ::testing::Values(CloseEggsCase{"OneEggPerFrame", 2, 0.001f, false},
                                           CloseEggsCase{"OneEggPerFrameIntoBoxesOfFour", 4, 0.001f, false},
                                           CloseEggsCase{"LongFrameAtTheConveyorEnd", 4, 0.1f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RackBoxesTest, AnEggFlyingIntoABoxTheFarmerTakesStillLandsInIt) {
  Build(4, 0.001f);
  HandOver(rack, 1);
  ASSERT_TRUE(RunUntil([&] { return rack->NowBoxCount() == 1; }, 9.0)) << "the first egg landed";
  ASSERT_LT(EggsInBoxes(rack), 3) << "the others are still on their way";
  Box* taken = TakeBox();
  ExpectPile({}, "taken at once");
  Frames(30);
  EXPECT_EQ(taken->NowPutCount(), 3) << "the eggs aimed at it land in it";
  ExpectPile({}, "no box left behind");
}

}  // namespace
